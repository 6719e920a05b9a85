#include "front/common/held_frame.hpp"

#include "app/front_end.hpp"
#include "shell/game.hpp"

namespace rollbook {

std::optional<RollMode> held_mode_of(bool shift, bool ctrl) {
  if (shift) return RollMode::advantage;
  if (ctrl) return RollMode::disadvantage;
  return std::nullopt;
}

void frame_with(Game& g, const QueuedPress& q) {
  if (!q.held) {
    GameFace(g).frame(q.pointer);
    return;
  }
  TableRules& rules = g.table_rules();
  const RollMode before = rules.mode();
  rules.set_mode(*q.held);
  const auto given = rules.version();
  GameFace(g).frame(q.pointer);
  // Not spent: the press was no d20 roll, and the choice is as it was.
  if (rules.version() == given) rules.set_mode(before);
}

}  // namespace rollbook
