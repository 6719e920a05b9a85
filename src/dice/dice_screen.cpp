/*
 * Fills the dice screen, controller first: the overlay keeps a reference to it and must not
 * outlive it.
 */
#include "dice/dice_screen.hpp"

#include "dice/dice_amount.hpp"
#include "dice/dice_controller.hpp"
#include "dice/dice_overlay.hpp"
#include "shell/game.hpp"

namespace rollbook {

void add_dice_screen(Game& g) {
  const ObjectDiceController& roller = g.add<ObjectDiceController>();
  g.add<DiceOverlay>(roller);
  g.add<ObjectDiceAmount>();
}

}  // namespace rollbook
