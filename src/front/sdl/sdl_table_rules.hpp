// The desktop's table rules (front/common/table_keys.hpp has the keys):
// Shift held while pressing rolls that press's d20 with advantage, Ctrl
// with disadvantage; A, D, C and R; the window's title says the choice
// (front/common/table_title.hpp).
#pragma once

#include <SDL.h>

#include <optional>

#include "front/sdl/sdl_prompt.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {
class Game;
}

namespace rollbook::sdl {

// The choice the keyboard's Shift or Ctrl holds now, if any.
std::optional<RollMode> held_mode();

// A, D, C and R with no Ctrl, Alt or GUI held; true when the key was one of them.
bool table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt);

// A key with none of Ctrl, Alt and GUI held, as the table's keys take it.
bool plain_key(const SDL_KeyboardEvent& key);

}  // namespace rollbook::sdl
