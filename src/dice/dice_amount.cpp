#include "dice/dice_amount.hpp"

#include "shell/game.hpp"

namespace rollbook {

void ObjectDiceAmount::step(Game& g) {
  // Works under the overlay too; the same press then closes it.
  double& amount = g.state().diceamount;
  if (amount > 1 && g.tapped(amount_fewer, press_left)) amount -= 1;
  if (amount < 40 && g.tapped(amount_more, press_left)) amount += 1;
}

void ObjectDiceAmount::draw(Game& g) {
  Painter& p = g.painter();
  p.set_colour(c_white);
  p.set_font(FontId::font_pixel_32);
  p.set_align(h_centre, v_middle);
  p.text(199, 370, "D" + format_number(g.state().diceamount));
}

}  // namespace rollbook
