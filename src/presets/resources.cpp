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
      row.rn =
          first_code_points(g.prompt().ask(caption, row.rn), static_cast<std::size_t>(c.name_cut));
    }
    // A loaded value is taken as it is; the controls only keep their bounds.
    if (g.tapped(c.current_minus, press_any)) row.rq = row.rq - 1 < 0 ? 0 : row.rq - 1;
    if (g.tapped(c.current_plus, press_any)) row.rq = row.rq + 1 > row.rqm ? row.rqm : row.rq + 1;
    if (g.tapped(c.max_minus, press_any)) row.rqm = row.rqm - 1 < 1 ? 1 : row.rqm - 1;
    if (g.tapped(c.max_plus, press_any))
      row.rqm = row.rqm + 1 > resource_max_limit ? resource_max_limit : row.rqm + 1;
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
    p.set_clip({c.current_minus.x1 + 1, y - 10, c.current_plus.x2 - 1, y + 10});
    p.text(resource_current_x, y, format_number(row.rq));
    p.set_clip({c.max_minus.x1 + 1, y - 10, c.max_plus.x2 - 1, y + 10});
    p.text(resource_max_x, y, format_number(row.rqm));
  }
  p.clear_clip();
}

}  // namespace rollbook
