#include "dice/dice_art.hpp"

#include "dice/dice_amount.hpp"
#include "dice/dice_controller.hpp"

namespace rollbook {

namespace {

// Pips of a die face in the corner of a die button, so the buttons read as dice.
void corner_pips(ArtPen& pen, const Box& b) {
  for (int i = 0; i < 3; ++i)
    pen.fill({b.x2 - 9 - 3 * i, b.y1 + 4 + 3 * i, b.x2 - 8 - 3 * i, b.y1 + 5 + 3 * i},
             palette::highlight);
}

}  // namespace

void draw_dice_art(ArtPen& pen) {
  pen.label({8, 36, 247, 58}, "Tap a die to roll it", FontId::font_pixel_8);
  for (const DieButton& b : die_buttons) {
    pen.button(b.rect);
    corner_pips(pen, b.rect);
  }
  // The custom die, its stepper to the right: more above, fewer below.
  pen.label({16, 334, 127, 349}, "Custom die", FontId::font_pixel_8);
  pen.button(custom_die);
  pen.button(custom_more);
  pen.button(custom_fewer);
  pen.sign(custom_more, true);
  pen.sign(custom_fewer, false);
  // The amount stepper: the number of dice above its two halves.
  pen.label({160, 334, 239, 349}, "Dice per roll", FontId::font_pixel_8);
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
