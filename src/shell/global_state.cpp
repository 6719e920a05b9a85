#include "shell/global_state.hpp"

#include <cmath>
#include <cstdio>

#include "draw/utf8.hpp"
#include "shell/decimal.hpp"

namespace rollbook {

namespace {

struct Bound {
  double GlobalState::*field;
  double below;        // a value under this...
  double lo;           // ...becomes this
  double hi;           // a value over this becomes it
  bool whole = false;  // the fraction goes, so label and roll agree
};

// One row a field, in the order of the game's rules. The upper bounds of
// diceamount and hitdice are ours, for values only a save file can bring:
// a roll keeps one value per die, so 1e9 dice would exhaust memory, and a
// hit die of 1e300 faces overflows the int it is rolled in. 1000 dice and a
// million faces lie far beyond what the steppers reach (40 dice) and beyond
// the files people keep (100 dice and hit dice of 150 or 250 stay as read),
// while a roll stays a few thousand values and every total fits an int.
constexpr Bound bounds[] = {
    {.field = &GlobalState::dcustomn, .below = 1, .lo = 1, .hi = 40, .whole = true},
    {.field = &GlobalState::diceamount, .below = 1, .lo = 1, .hi = max_diceamount, .whole = true},
    {.field = &GlobalState::strength, .below = score_min, .lo = score_min, .hi = score_max},
    {.field = &GlobalState::dexterity, .below = score_min, .lo = score_min, .hi = score_max},
    {.field = &GlobalState::constitution, .below = score_min, .lo = score_min, .hi = score_max},
    {.field = &GlobalState::intelligence, .below = score_min, .lo = score_min, .hi = score_max},
    {.field = &GlobalState::wisdom, .below = score_min, .lo = score_min, .hi = score_max},
    {.field = &GlobalState::charisma, .below = score_min, .lo = score_min, .hi = score_max},
    {.field = &GlobalState::proficiency, .below = 0, .lo = 0, .hi = 99},
    // At 1 or more: a value between 0 and 1, which only a file brings, is 1 too.
    {.field = &GlobalState::hitdice, .below = 1, .lo = 1, .hi = max_hitdice},
    {.field = &GlobalState::saves, .below = 0, .lo = 0, .hi = 3},
    {.field = &GlobalState::failures, .below = 0, .lo = 0, .hi = 3},
    // Only 18, 19 or 20: anything else a file holds gives the usual 20, so a
    // broken value never widens the range.
    {.field = &GlobalState::critrange, .below = 18, .lo = 20, .hi = 20, .whole = true},
};

}  // namespace

void clamp(GlobalState& g) {
  for (const Bound& b : bounds) {
    double& v = g.*b.field;
    // NaN compares with nothing, so it gets the start value.
    if (std::isnan(v)) v = start_values().*b.field;
    if (v < b.below) v = b.lo;
    if (v > b.hi) v = b.hi;
    if (b.whole) v = std::floor(v);
  }
  clamp(g.table);
  clamp(g.caster);
}

std::string current_profile_name(const GlobalState& g) {
  const std::string& name = g.profile == 2   ? g.profilename2
                            : g.profile == 3 ? g.profilename3
                            : g.profile == 4 ? g.profilename4
                                             : g.profilename1;
  return first_code_points(name, 64);
}

std::string default_profile_name(int n) { return "Profile " + std::to_string(n); }

const GlobalState& start_values() {
  static const GlobalState start;
  return start;
}

int whole_in(double v, int lo, int hi) {
  if (std::isnan(v) || v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int>(std::floor(v));
}

double ability_modifier(double score) { return std::floor((score - 10) / 2); }

std::string format_number(double v) {
  // printf's "%.0f" and "%.15g", without printf (shell/decimal.hpp).
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18)
    return format_whole(v == 0 ? 0.0 : v);  // no "-0"
  return format_g(v, 15);
}

std::string format_modifier(double v) { return (v >= 0 ? "+" : "") + format_number(v); }

}  // namespace rollbook
