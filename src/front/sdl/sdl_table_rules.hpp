// The desktop's table rules:
// - Shift held while pressing rolls that press's d20 with advantage, Ctrl
//   with disadvantage (a check, a save or initiative; any other press leaves
//   the choice as it was);
// - A and D set the choice for the next roll (pressed again, back to normal);
// - C steps the profile's critical range of attacks: 20, 19, 18, 20;
// - R opens the prompt for a typed roll ("Roll:"), the last one as its default;
//   a text that is no roll is asked again with what is wrong beside the caption;
// - the window's title says the choice, a critical range below 20 and the
//   newest result after the profile ("Rollbook — Profile 1 — advantage
//   next — critical 19–20 — Stealth: 17 (…)").
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "front/sdl/sdl_prompt.hpp"
#include "platform/services.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {
class Game;
}

namespace rollbook::sdl {

// A press waiting for its frame, with the choice held down as it began.
struct QueuedPress {
  Pointer pointer;
  std::optional<RollMode> held;
};

// The choice the keyboard's Shift or Ctrl holds now, if any.
std::optional<RollMode> held_mode();

// The press's frame, its held choice given to that press alone.
void frame_with(Game& g, const QueuedPress& q);

// A, D, C and R; true when the key was one of them.
bool table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt);

// What the title says after the profile: the choice when it is not
// normal, then the newest result; empty before both.
std::string table_title(const Game& g);

}  // namespace rollbook::sdl
