#include "shell/tab_bar.hpp"

#include "shell/game.hpp"

namespace rollbook {

void NavigationTab::step(Game& g) {
  if (!g.pressed_in(tab.rect, press_left)) return;
  g.flash_persistent(tab.rect);
  g.goto_room(tab.shows);
}

void add_navigation_tabs(Game& g) {
  for (const TabSpec* t : {&tab_rolls, &tab_stats, &tab_dice}) g.add<NavigationTab>(*t);
}

namespace {

// A tiny floppy disk for the save tab.
void draw_disk(ArtPen& pen, int cx, int top) {
  pen.fill({cx - 6, top, cx + 5, top + 11}, palette::label);
  pen.fill({cx - 3, top, cx + 2, top + 3}, palette::face);
  pen.fill({cx + 1, top + 1, cx + 1, top + 2}, palette::label);
  pen.fill({cx - 4, top + 6, cx + 3, top + 11}, palette::panel);
  pen.fill({cx - 3, top + 8, cx + 2, top + 8}, palette::border);
}

}  // namespace

void draw_tab_bar_art(ArtPen& pen, Room shown) {
  pen.fill({0, 0, 255, 31}, palette::panel);
  for (const TabSpec* t : {&tab_save, &tab_profile, &tab_make, &tab_rolls, &tab_stats, &tab_dice}) {
    const bool lit = t->shows == shown && shown != Room::room_start;
    const bool lit_make =
        t == &tab_make && (shown == Room::room_make || shown == Room::room_resources);
    pen.button(t->rect, lit || lit_make);
    if (lit || lit_make) pen.fill({t->rect.x1 + 3, 27, t->rect.x2 - 3, 28}, palette::accent);
  }
  draw_disk(pen, tab_save.rect.cx(), 5);
  pen.label({tab_save.rect.x1 + 2, 18, tab_save.rect.x2 - 2, 28}, tab_save.label,
            FontId::font_pixel_8);
  // The profile tab's number is drawn above this by the profile tab itself.
  pen.label({tab_profile.rect.x1 + 2, 18, tab_profile.rect.x2 - 2, 28}, tab_profile.label,
            FontId::font_pixel_8);
  for (const TabSpec* t : {&tab_make, &tab_rolls, &tab_stats, &tab_dice}) {
    const bool lit = t->shows == shown || (t == &tab_make && shown == Room::room_resources);
    pen.label({t->rect.x1 + 2, 3, t->rect.x2 - 2, 26}, t->label, FontId::font_pixel_16,
              lit ? c_white : palette::label);
  }
}

}  // namespace rollbook
