// The stats and rolls screens as the screen table sees them.
#pragma once

#include "sheet/sheet_art.hpp"

namespace rollbook {

class Game;

// The eight steppers.
void add_stats_screen(Game& g);
// The 24 check rows, the marks, initiative, the hit die and the death saves.
void add_rolls_screen(Game& g);

}  // namespace rollbook
