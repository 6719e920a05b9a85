// A frame whose press carries the choice a held key gives (Shift rolls that
// press's d20 with advantage, Ctrl with disadvantage): the front end says
// which key is held, the face sets the table's rule for that press alone.
#pragma once

#include <optional>

#include "app/front_end.hpp"
#include "front/common/press_queue.hpp"

namespace rollbook {

// The choice of the held keys: Shift before Ctrl, none when neither is held.
std::optional<RollMode> held_mode_of(bool shift, bool ctrl);

// The press's frame, its held choice given to that press alone: a press that
// rolls no d20 leaves the choice as it was.
void frame_with(GameFace& face, const QueuedPress& q);

}  // namespace rollbook
