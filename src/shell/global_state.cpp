#include "shell/global_state.hpp"

#include <cmath>
#include <cstdio>

namespace rollbook {

namespace {

struct Bound {
  double GlobalState::*field;
  double below;   // a value under this...
  double lo;      // ...becomes this
  double hi;      // a value over this becomes it
  double if_nan;  // NaN compares with nothing, so it gets the start value
  bool whole;     // the fraction goes, so label and roll agree
};

// One row a field, in the order of the game's rules. The upper bounds of
// diceamount and hitdice are ours, for values only a save file can bring:
// a roll keeps one value per die, so 1e9 dice would exhaust memory, and a
// hit die of 1e300 faces overflows the int it is rolled in. 1000 dice and a
// million faces lie far beyond what the steppers reach (40 dice) and beyond
// the files people keep (100 dice and hit dice of 150 or 250 stay as read),
// while a roll stays a few thousand values and every total fits an int.
constexpr Bound bounds[] = {
    {&GlobalState::dcustomn, 1, 1, 40, 1, true},
    {&GlobalState::diceamount, 1, 1, max_diceamount, 1, true},
    {&GlobalState::strength, -99, -99, 99, 10, false},
    {&GlobalState::dexterity, -99, -99, 99, 10, false},
    {&GlobalState::constitution, -99, -99, 99, 10, false},
    {&GlobalState::intelligence, -99, -99, 99, 10, false},
    {&GlobalState::wisdom, -99, -99, 99, 10, false},
    {&GlobalState::charisma, -99, -99, 99, 10, false},
    {&GlobalState::proficiency, 0, 0, 99, 2, false},
    // At 1 or more: a value between 0 and 1, which only a file brings, is 1 too.
    {&GlobalState::hitdice, 1, 1, max_hitdice, 1, false},
    {&GlobalState::saves, 0, 0, 3, 0, false},
    {&GlobalState::failures, 0, 0, 3, 0, false},
};

}  // namespace

void clamp(GlobalState& g) {
  for (const Bound& b : bounds) {
    double& v = g.*b.field;
    if (std::isnan(v)) v = b.if_nan;
    if (v < b.below) v = b.lo;
    if (v > b.hi) v = b.hi;
    if (b.whole) v = std::floor(v);
  }
}

int whole_in(double v, int lo, int hi) {
  if (std::isnan(v) || v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<int>(std::floor(v));
}

double ability_modifier(double score) { return std::floor((score - 10) / 2); }

std::string format_number(double v) {
  char buf[64];
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18) {
    std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);  // no "-0"
  } else {
    std::snprintf(buf, sizeof buf, "%.15g", v);
  }
  return buf;
}

std::string format_modifier(double v) { return (v >= 0 ? "+" : "") + format_number(v); }

}  // namespace rollbook
