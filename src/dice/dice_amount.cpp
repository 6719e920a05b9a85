/*
 * Steps the shared dice count by one per tap, offers both halves of the stepper as named controls
 * and draws the number above them.
 */
#include "dice/dice_amount.hpp"

#include "shell/game.hpp"

namespace rollbook {

void ObjectDiceAmount::step(Game& g) {
  // Works under the overlay too; the same press then closes it.
  double& amount = g.state().diceamount;
  bool changed = false;
  // The bound is tested before the tap: at 1 a tap on fewer changes nothing and announces nothing,
  // as at 40 for more.
  if (amount > 1 && g.tapped(amount_fewer, press_left)) amount -= 1, changed = true;
  if (amount < 40 && g.tapped(amount_more, press_left)) amount += 1, changed = true;
  if (changed) g.announce("Dice per roll " + format_number(amount));
}

void ObjectDiceAmount::controls(const Game& g, ControlList& out) const {
  const std::string amount = format_number(g.state().diceamount);
  out.add("Dice per roll, " + amount + ", fewer", amount_fewer);
  out.add("Dice per roll, " + amount + ", more", amount_more);
}

void ObjectDiceAmount::draw(Game& g) {
  Painter& p = g.painter();
  p.set_colour(c_white);
  p.set_font(FontId::font_pixel_32);
  p.set_align(h_centre, v_middle);
  p.text(199, 370, "D" + format_number(g.state().diceamount));
}

}  // namespace rollbook
