/*
 * Paints the last roll from the controller's fields on each draw, and nothing unless view is 1.
 */
#include "dice/dice_overlay.hpp"

#include "dice/dice_art.hpp"
#include "dice/wordwrap.hpp"
#include "shell/game.hpp"

namespace rollbook {

void DiceOverlay::draw(Game& g) {
  if (roller_.view != 1) return;
  Painter& p = g.painter();
  p.set_alpha(0.95);
  p.sprite(sprite_viewer(), 0, 0, 0);
  // Only the panel is see-through; the text over it is drawn at full alpha.
  p.set_alpha(1);
  p.set_colour(c_white);
  p.set_align(h_centre, v_middle);
  p.set_font(FontId::font_pixel_64);
  p.text(128, 80, format_number(g.state().diceamount) + "D" + format_number(roller_.dice));
  p.set_colour(c_green);
  p.text(128, 140, format_number(roller_.dicetotal));
  p.set_colour(c_white);
  p.set_font(FontId::font_pixel_32);
  // Top alignment lets a wrapped list grow down from 190, not up over the total at 140.
  p.set_align(h_centre, v_top);
  p.text(128, 190, script_string_wordwrap_width(p, roller_.list, overlay_wrap_width, 0.0, true));
}

}  // namespace rollbook
