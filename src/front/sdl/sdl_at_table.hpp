// The desktop's side of the table: T and P with the panels' keys
// (front/common/table_keys.hpp); over the History (H), Up and Down choose
// an entry and C copies it, with the profile's name and its time, to the
// clipboard.
#pragma once

#include <SDL.h>

#include "front/common/table_panels.hpp"
#include "front/sdl/sdl_prompt.hpp"

namespace rollbook {
class Game;
}

namespace rollbook::sdl {

// T, P and the panels' keys; true when the key was theirs. `acted` becomes
// true when the game changed and wants a frame.
bool at_table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt, TablePanels& panels,
                  bool& acted);
// Up, Down and C over the History; true when the key was one of them.
bool history_key(const SDL_KeyboardEvent& key, Game& g, TablePanels& panels);

}  // namespace rollbook::sdl
