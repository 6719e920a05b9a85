// The table's keys, for a front end with a keyboard; each key is its
// character (lower case letters, digits, Escape as 27), as SDL's key codes
// and a terminal's bytes both give it:
// - A and D set the choice for the next roll (pressed again, back to normal);
// - C steps the profile's critical range of attacks: 20, 19, 18, 20;
// - R opens the prompt for a typed roll ("Roll:"), the last one as its
//   default; a text that is no roll is asked again with what is wrong beside
//   the caption;
// - T shows and hides the hit-point panel; while it shows, 1-5 ask for an
//   amount (damage, heal, temporary, maximum, hit dice), S spends a hit die,
//   Q and L rest, C, X and F ask for the conditions, exhaustion and
//   refills; Escape closes it;
// - P shows the profile list by name; 1-4 pick one, Escape closes it;
// - M shows the caster's panel (caster_keys.hpp).
#pragma once

#include "app/front_end.hpp"
#include "front/common/asking_prompt.hpp"

namespace rollbook {

inline constexpr int key_escape = 27;

// A, D, C and R; true when the key was one of them.
bool table_key(int key, GameFace& face, AskingPrompt& prompt);

// T, P and the panels' keys; true when the key was theirs (a panel that
// shows keeps every key). `acted` becomes true when the game changed and
// wants a frame.
bool at_table_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels, bool& acted);

}  // namespace rollbook
