/*
 * Edits and draws ten named counters, each a current value and a maximum held in rows. step()
 * changes them on presses and announces the outcome, report_controls() puts the same boxes into
 * words, and draw() shows the values. The component starts inactive, and step() and draw() do
 * nothing until active is set.
 */
#include "presets/resources.hpp"

#include <string>

#include "draw/utf8.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectResources::create(Game&) { active = 0; }

void ObjectResources::step(Game& g) {
  if (active == 0) return;
  // No control ends the step: a press on a shared line works both, minus first.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ResourceRowControls& c = resource_row_controls[r];
    ResourceRow& row = rows[r];
    if (g.tapped(c.name, press_any)) {
      const std::string caption = "Resource Name " + std::to_string(r + 1);
      // The first row keeps 13 code points of a name, the others 12.
      row.rn =
          first_code_points(g.prompt().ask(caption, row.rn), static_cast<std::size_t>(c.name_cut));
      g.announce("Resource " + std::to_string(r + 1) + " name, " + row.rn);
    }
    // A loaded value is taken as it is; the controls only keep their bounds.
    bool changed = false;
    // A press on the shared column x = 150 takes 5 of 10 to 4 and back to 5, but 0 of 10 to 1. A
    // loaded 12 of 10 drops to 10 on plus.
    if (g.tapped(c.current_minus, press_any))
      row.rq = row.rq - 1 < 0 ? 0 : row.rq - 1, changed = true;
    if (g.tapped(c.current_plus, press_any))
      row.rq = row.rq + 1 > row.rqm ? row.rqm : row.rq + 1, changed = true;
    // The maximum moves between 1 and 9999 and leaves the current value alone.
    if (g.tapped(c.max_minus, press_any))
      row.rqm = row.rqm - 1 < 1 ? 1 : row.rqm - 1, changed = true;
    if (g.tapped(c.max_plus, press_any))
      row.rqm = row.rqm + 1 > resource_max_limit ? resource_max_limit : row.rqm + 1, changed = true;
    if (changed)
      g.announce(spoken_name(r) + " " + format_number(row.rq) + " of " + format_number(row.rqm));
  }
}

// Falls back to the row's number, counted from 1, so an unnamed counter can still be told apart.
std::string ObjectResources::spoken_name(std::size_t r) const {
  return rows[r].rn.empty() ? "Resource " + std::to_string(r + 1) : rows[r].rn;
}

void ObjectResources::report_controls(ControlList& out) const {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ResourceRowControls& c = resource_row_controls[r];
    const std::string name = spoken_name(r);
    const std::string now =
        name + " " + format_number(rows[r].rq) + " of " + format_number(rows[r].rqm);
    const std::string most = name + " maximum " + format_number(rows[r].rqm);
    out.add("Resource " + std::to_string(r + 1) + " name, " + rows[r].rn + ", rename", c.name);
    out.add(now + ", minus", c.current_minus);
    out.add(now + ", plus", c.current_plus);
    out.add(most + ", minus", c.max_minus);
    out.add(most + ", plus", c.max_plus);
  }
}

void ObjectResources::draw(Game& g) {
  if (active == 0) return;
  Painter& p = g.painter();
  p.set_font(FontId::font_pixel_16);
  p.set_colour(c_white);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ResourceRowControls& c = resource_row_controls[r];
    const ResourceRow& row = rows[r];
    const int y = c.line_y;
    // A name or number from the file may be wider than its place: clipped there.
    p.set_align(h_left, v_middle);
    p.set_clip({c.name.x1 + 1, c.name.y1 + 1, c.name.x2 - 1, c.name.y2 - 1});
    p.text(4, y, row.rn);
    p.set_align(h_centre, v_middle);
    // The number is centred on the column its two controls share and may spread over both, but not
    // past their outer borders.
    p.set_clip({c.current_minus.x1 + 1, y - 10, c.current_plus.x2 - 1, y + 10});
    p.text(resource_current_x, y, format_number(row.rq));
    p.set_clip({c.max_minus.x1 + 1, y - 10, c.max_plus.x2 - 1, y + 10});
    p.text(resource_max_x, y, format_number(row.rqm));
  }
  // Without this, later drawing would be cut to the last row's maximum.
  p.clear_clip();
}

}  // namespace rollbook
