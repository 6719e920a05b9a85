// The attacks' and the bonus chips' keys, for a front end with a keyboard:
// - K shows and hides the attacks panel; while it shows, 1-9 and 0 roll
//   attack 1 to 10, N asks for a new one (name, to-hit, damage), E for an
//   attack's to-hit and damage, W for its name, X which to delete; Escape
//   closes it;
// - B shows and hides the bonuses; while they show, 1, 2 and 3 set Bless,
//   Guidance and Bane waiting or take them back, F asks for a flat bonus
//   (-10 to 10), 0 takes every one back; Escape closes them.
#pragma once

#include "app/front_end.hpp"
#include "front/common/asking_prompt.hpp"

namespace rollbook {

// K, B and their panels' keys; true when the key was theirs (a panel that
// shows keeps every key). `acted` becomes true when the game changed.
bool attack_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels, bool& acted);

}  // namespace rollbook
