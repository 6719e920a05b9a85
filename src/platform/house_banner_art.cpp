/*
 * Layers border, panel, icon and text in that order, because the panel fill covers all but a
 * one-cell rim.
 */
#include "platform/house_banner_art.hpp"

#include "draw/app_icon.hpp"
#include "draw/art.hpp"

namespace rollbook {

void draw_house_banner_art(Canvas& canvas) {
  const Box whole{0, 0, house_banner_art_w - 1, house_banner_art_h - 1};
  canvas.fill(whole, palette::border);
  canvas.fill({1, 1, whole.x2 - 1, whole.y2 - 1}, palette::panel);
  draw_app_icon(canvas, 4, (house_banner_art_h - app_icon_cells) / 2, 1);
  Painter p(canvas);
  p.set_font(FontId::font_pixel_8);
  p.set_align(h_left, v_middle);
  p.set_colour(c_white);
  p.text(24, whole.cy(), "Rollbook");
  p.set_colour(palette::label);
  // Measuring the name with its trailing space starts this run one space after it.
  p.text(24 + p.text_width("Rollbook "), whole.cy(), "\xC2\xB7 roll on");
}

}  // namespace rollbook
