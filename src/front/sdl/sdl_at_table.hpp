// The desktop's side of the table:
// - T shows and hides the hit-point panel over the canvas; while it shows,
//   1-5 ask for an amount (damage, heal, temporary, maximum, hit dice), S
//   spends a hit die, Q and L rest, C, X and F ask for the conditions,
//   exhaustion and refills; Escape or a press closes it and acts on nothing;
// - P shows the profile list by name; 1-4 pick one, Escape or a press closes it;
// - over the History (H), Up and Down choose an entry and C copies it, with
//   the profile's name and its time, to the clipboard.
#pragma once

#include <SDL.h>

#include <string>

#include "draw/canvas.hpp"
#include "front/sdl/sdl_prompt.hpp"

namespace rollbook {
class Game;
}

namespace rollbook::sdl {

struct TablePanels {
  bool table = false;     // the hit-point panel shows
  bool profiles = false;  // the profile list shows
  int history_pick = 0;   // the History entry C copies, 0 the newest
  std::string said;       // the panel's last step
  Canvas picture;         // what shows while one of them does

  bool shown() const { return table || profiles; }
};

// The keys above; true when the key was theirs. `acted` becomes true when
// the game changed and wants a frame.
bool at_table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt, TablePanels& panels,
                  bool& acted);
// Up, Down and C over the History; true when the key was one of them.
bool history_key(const SDL_KeyboardEvent& key, Game& g, TablePanels& panels);

// The panel or list over `under`, in panels.picture.
const Canvas& draw_panels(Game& g, const Canvas& under, TablePanels& panels);

}  // namespace rollbook::sdl
