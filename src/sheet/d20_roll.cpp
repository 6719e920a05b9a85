/*
 * Rolls one or two d20s by the table's waiting choice and words the outcome; chips stay apart from
 * the kept die, so callers add chips.total themselves.
 */
#include "sheet/d20_roll.hpp"

#include <algorithm>

#include "shell/game.hpp"

namespace rollbook {

D20Roll roll_d20(Game& g) {
  D20Roll r;
  r.mode = g.table_rules().take_mode();
  // Both dice from the one generator, in the order rolled.
  const int first = g.random().range(1, 20);
  // A normal roll draws a single number and leaves other at 0, which said() then skips.
  if (r.mode == RollMode::normal) {
    r.kept = first;
    return r;
  }
  const int second = g.random().range(1, 20);
  const bool high = r.mode == RollMode::advantage;
  // With 9 then 15, advantage keeps 15 and sets 9 aside, disadvantage the reverse; equal dice fill
  // both fields alike.
  r.kept = high ? std::max(first, second) : std::min(first, second);
  r.other = high ? std::min(first, second) : std::max(first, second);
  return r;
}

D20Roll roll_d20(Game& g, D20Test test) {
  D20Roll r = roll_d20(g);
  // The chips get the same generator after the dice, so swapping these steps could change both
  // results.
  r.chips = take_chips(g.table_rules().chips(), test, g.random());
  return r;
}

const char* d20_roll_words(RollMode waiting) {
  switch (waiting) {
    case RollMode::advantage:
      return ", roll with advantage";
    case RollMode::disadvantage:
      return ", roll with disadvantage";
    default:
      return ", roll";
  }
}

std::string D20Roll::said() const {
  if (mode == RollMode::normal) return std::to_string(kept);
  return std::string(mode == RollMode::advantage ? "adv " : "dis ") + std::to_string(kept) + " / " +
         std::to_string(other);
}

std::string D20Roll::natural() const { return natural_call(kept == 20 ? 1 : 0, kept == 1 ? 1 : 0); }

}  // namespace rollbook
