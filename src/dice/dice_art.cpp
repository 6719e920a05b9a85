#include "dice/dice_art.hpp"

#include <utility>

#include "dice/dice_amount.hpp"
#include "dice/dice_controller.hpp"

namespace rollbook {

namespace {

// A die's face as a raised key: rounded corners, light top and left edges and
// a deep lip below, so it reads as something to press.
void die_face(ArtPen& pen, const Box& b) {
  const Box f{b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1};
  pen.fill(f, palette::face);
  pen.frame(f, palette::border);
  pen.fill({f.x1 + 1, f.y1 + 1, f.x2 - 1, f.y1 + 1}, palette::highlight);
  pen.fill({f.x1 + 1, f.y1 + 1, f.x1 + 1, f.y2 - 4}, palette::highlight);
  pen.fill({f.x1 + 1, f.y2 - 3, f.x2 - 1, f.y2 - 1}, palette::panel);
  for (const auto& [x, y] : {std::pair{f.x1, f.y1}, {f.x2, f.y1}, {f.x1, f.y2}, {f.x2, f.y2}})
    pen.fill({x, y, x, y}, palette::background);
}

}  // namespace

void draw_dice_art(ArtPen& pen) {
  pen.label({8, 36, 247, 58}, "Tap a die to roll it", FontId::font_pixel_8);
  for (const DieButton& b : die_buttons) die_face(pen, b.rect);
  // The custom die, its stepper to the right: more above, fewer below. The
  // captions stand below the controls, clear of the overlay.
  die_face(pen, custom_die);
  pen.label(custom_caption, "Custom die", FontId::font_pixel_8);
  pen.button(custom_more);
  pen.button(custom_fewer);
  pen.sign(custom_more, true);
  pen.sign(custom_fewer, false);
  // The amount stepper: the number of dice above its two halves.
  pen.label(amount_caption, "Dice per roll", FontId::font_pixel_8);
  pen.panel({160, 353, 239, 383});
  pen.button(amount_fewer);
  pen.button(amount_more);
  pen.sign(amount_fewer, false);
  pen.sign(amount_more, true);
}

const Sprite& sprite_viewer() {
  // Rows 0-35 stay clear: the tab bar works under the overlay and stays in sight.
  static const Sprite viewer = make_sprite(Canvas::width, 350,
                                           {{
                                               {6, 36, 249, 349, palette::border},
                                               {7, 37, 248, 348, palette::background},
                                               {8, 38, 247, 39, palette::highlight},
                                               {24, 112, 231, 112, palette::face},
                                               {24, 170, 231, 170, palette::face},
                                           }});
  return viewer;
}

}  // namespace rollbook
