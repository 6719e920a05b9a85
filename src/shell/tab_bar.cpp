/*
 * Draws the tab bar and makes the components for the tabs that only change rooms. Faces and
 * behaviour are separate: the drawing covers all the tabs, while components are added here for the
 * navigation tabs alone. Both read the same layout rows, so the box that is drawn is also the box
 * that takes the press.
 */
#include "shell/tab_bar.hpp"

#include "shell/game.hpp"

namespace rollbook {

void NavigationTab::step(Game& g) {
  if (!g.pressed_in(tab.rect, press_left)) return;
  g.flash_persistent(tab.rect);
  g.goto_room(tab.shows);
}

void NavigationTab::controls(const Game&, ControlList& out) const { out.add(tab.label, tab.rect); }

void add_tab_bar(Game& g) {
  for (const TabLayout* t : navigation_tabs) g.add<NavigationTab>(*t);
}

void draw_save_icon(ArtPen& pen, const Box& tab) {
  const int cx = tab.cx(), top = 5;
  // Later fills cover earlier ones, so the body comes first. It takes 12 rows from 5 to 16 and
  // stays clear of the save label, which starts at row 18.
  pen.fill({cx - 6, top, cx + 5, top + 11}, palette::label);
  pen.fill({cx - 3, top, cx + 2, top + 3}, palette::face);
  pen.fill({cx + 1, top + 1, cx + 1, top + 2}, palette::label);
  pen.fill({cx - 4, top + 6, cx + 3, top + 11}, palette::panel);
  pen.fill({cx - 3, top + 8, cx + 2, top + 8}, palette::border);
}

void draw_tab_bar_art(ArtPen& pen, const TabLayout* lit) {
  pen.fill({0, 0, 255, 31}, palette::panel);
  for (const TabLayout* t : tabs) {
    const Box& r = t->rect;
    // The lit tab is found by address, so `lit` must point at one of the rows listed in `tabs`; an
    // equal copy would light nothing, and null lights none.
    pen.button(r, t == lit);
    if (t == lit) pen.fill({r.x1 + 3, 27, r.x2 - 3, 28}, palette::accent);
    if (t->icon) t->icon(pen, r);
    pen.label({r.x1 + 2, t->label_top, r.x2 - 2, t->label_bottom}, t->label, t->font,
              t == lit ? c_white : palette::label);
  }
}

}  // namespace rollbook
