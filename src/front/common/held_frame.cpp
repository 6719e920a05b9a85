/*
 * Maps held keys to a roll choice and runs a queued press through the frame call that fits its
 * choice.
 */
#include "front/common/held_frame.hpp"

namespace rollbook {

std::optional<RollMode> held_mode_of(bool shift, bool ctrl) {
  if (shift) return RollMode::advantage;
  if (ctrl) return RollMode::disadvantage;
  return std::nullopt;
}

void frame_with(GameFace& face, const QueuedPress& q) {
  if (q.held)
    face.frame_holding(q.pointer, *q.held);
  else
    face.frame(q.pointer);
}

}  // namespace rollbook
