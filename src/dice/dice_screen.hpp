// The dice screen as the screen table sees it: its components and its art.
#pragma once

#include "dice/dice_art.hpp"

namespace rollbook {

class Game;

// The dice roller and the amount stepper.
void add_dice_screen(Game& g);

}  // namespace rollbook
