/*
 * Draws the caster's values top down through one Painter on `out`. The running y is shared by
 * every section: each draws at y and then moves it on, so the order of the statements is the
 * layout, and a level without slots takes no row. The words come from the caster's rules, the
 * marks from the helpers here, and the state is only read.
 */
#include "table/caster_panel.hpp"

#include "draw/art.hpp"
#include "draw/painter.hpp"
#include "table/caster.hpp"

namespace rollbook {

namespace {

constexpr int left = table_panel_box.x1 + 6;
constexpr int marks_x = left + 52;
constexpr int gap = 11;

// A slot's mark: filled while unspent, an outline once spent.
void mark(Canvas& out, int x, int y, bool spent) {
  // Marks sit 8 apart, so a box reaching x + 5 leaves a gap before the next one.
  const Box b{x, y + 1, x + 5, y + 6};
  out.fill(b, spent ? palette::border : palette::accent);
  // The outline is the border fill with its inside painted over in the panel's colour.
  if (spent) out.fill({b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1}, palette::panel);
}

// Spent marks come last: with a maximum of 4 and 1 used, marks 0 to 2 are filled and mark 3 is an
// outline. No more than 20 are drawn, whatever the maximum.
void marks(Canvas& out, int y, double max, double used) {
  for (int i = 0; i < static_cast<int>(max) && i < 20; ++i)
    mark(out, marks_x + i * 8, y, i >= static_cast<int>(max - used));
}

}  // namespace

void draw_caster_panel(const Canvas& under, const GlobalState& g, std::string_view said,
                       Canvas& out) {
  Painter p(out);
  draw_panel_frame(under, out, p, "Caster", "M closes");
  const CasterValues& c = g.caster;
  int y = table_panel_box.y1 + 28;
  p.set_colour(c_white);
  p.line(left, y, "Ability " + spell_ability_title(whole_in(c.spellability, 0, 6)));
  y += gap;
  p.line(left, y, spell_numbers_line(g));
  y += gap + 4;
  bool any = false;
  for (int level = 1; level <= slot_levels; ++level) {
    const auto k = static_cast<std::size_t>(level - 1);
    if (c.slotmax[k] <= 0) continue;
    any = true;
    p.set_colour(c_white);
    p.line(left, y, "Level " + std::to_string(level));
    marks(out, y, c.slotmax[k], c.slotused[k]);
    y += gap;
  }
  // y moves on first and the text is drawn at its old value: from 100 the line is at 100 and y
  // becomes 111.
  if (!any) p.line(left, (y += gap) - gap, "No spell slots");
  if (c.pactmax > 0) {
    p.line(left, y, "Pact " + format_number(c.pactlevel));
    marks(out, y, c.pactmax, c.pactused);
    y += gap;
  }
  y += 4;
  const std::string concentrating = concentration_line(c);
  p.line(left, y, concentrating.empty() ? "Not concentrating" : concentrating);
  y += gap + 4;
  for (const PanelKey& key : caster_panel_keys) {
    p.set_colour(palette::accent);
    p.text(left, y, key.key);
    p.set_colour(c_white);
    p.text(left + 24, y, key.what);
    y += gap;
  }
  draw_panel_said(p, y + 4, said);
  p.clear_clip();
}

}  // namespace rollbook
