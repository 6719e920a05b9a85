#include "dice/dice_screen.hpp"

#include "dice/dice_amount.hpp"
#include "dice/dice_controller.hpp"
#include "shell/game.hpp"

namespace rollbook {

void add_dice_screen(Game& g) {
  g.add<ObjectDiceController>();
  g.add<ObjectDiceAmount>();
}

}  // namespace rollbook
