// The caster's keys, for a front end with a keyboard (each key its
// character, as table_keys.hpp takes them): M shows and hides the caster's
// panel; while it shows, 1-9 spend a slot of that level, R restores one (it
// asks the level), S asks every level's maximum ("4 3 2"), P and O spend and
// restore a pact slot, K and J ask the pool's count and level, B asks the
// spellcasting ability, V rolls a spell attack, N asks the spell to
// concentrate on and E ends concentration; Escape closes it. A and D set
// the choice for the next roll there too, so a spell attack may take it.
#pragma once

#include "app/front_end.hpp"
#include "front/common/asking_prompt.hpp"

namespace rollbook {

// M and the panel's keys; true when the key was theirs (the panel keeps
// every key while it shows). `acted` becomes true when the game
// changed and wants a frame.
bool caster_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels, bool& acted);

}  // namespace rollbook
