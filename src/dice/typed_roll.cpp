#include "dice/typed_roll.hpp"

#include "dice/typed_test.hpp"
#include "shell/game.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {

namespace {

// Also the mark by which typed_roll recognises its own earlier notice, so both uses must share
// this text.
constexpr std::string_view not_a_roll = "Not a roll: ";

}  // namespace

// Faces are consecutive, so testing one end is enough for an inequality; "equal" holds for all
// only when there is a single face, as with "d1!".
bool TypedCondition::meets_all(int lo, int hi) const {
  switch (compare) {
    case TypedCompare::equal:
      return lo == n && hi == n;
    case TypedCompare::less:
      return hi < n;
    case TypedCompare::greater:
      return lo > n;
    case TypedCompare::at_most:
      return hi <= n;
    default:
      return lo >= n;
  }
}

std::string typed_roll(Game& g, std::string_view text) {
  const TypedRoll r = parse_typed_roll(text, sheet_numbers(g.state()));
  if (!r.ok()) {
    g.set_notice(std::string(not_a_roll) + r.error, false, true);
    return r.error;
  }
  // The error of the last try is mended.
  if (g.notice().is_error && g.notice().text.starts_with(not_a_roll)) g.clear_notice();
  // A lone 1d20 is an attack's d20: it takes the choice and the chips.
  const TypedTest test = roll_typed_test(g, r);
  const TypedResult& res = test.res;
  g.table_rules().remember_typed(typed_again(r));
  // A typed roll is an attack's: the profile's critical range counts.
  g.result(typed_test_line(test), attack_call(res.twenties, res.nineteens, res.eighteens, res.ones,
                                              critical_range(g.state())));
  return {};
}

}  // namespace rollbook
