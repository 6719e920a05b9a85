/*
 * Paints the backdrop, box and heading that a panel's content is later drawn into; `p` has to be
 * drawing on `out`.
 */
#include "draw/panel_frame.hpp"

#include "draw/art.hpp"

namespace rollbook {

void draw_panel_frame(const Canvas& under, Canvas& out, Painter& p, std::string_view title,
                      std::string_view closes) {
  constexpr Box box = table_panel_box;
  out.copy_from(under);
  out.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, palette::background, 0.85);
  out.fill(box, palette::border);
  // One pixel in on each side, so the border fill stays visible around it.
  out.fill({box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1}, palette::panel);
  p.set_align(h_left, v_top);
  p.set_font(FontId::font_pixel_16);
  p.set_colour(c_white);
  p.text(box.x1 + 6, box.y1 + 5, title);
  p.set_font(FontId::font_pixel_8);
  if (!closes.empty()) {
    p.set_colour(palette::label);
    p.set_align(h_right, v_top);
    p.text(box.x2 - 6, box.y1 + 8, closes);
    p.set_align(h_left, v_top);
  }
  // The box spans 6 to 249 across, so later texts ink only from 8 to 246.
  p.set_clip({box.x1 + 2, box.y1 + 2, box.x2 - 3, box.y2 - 3});
}

}  // namespace rollbook
