// The one record of values that more than one screen needs.
#pragma once

#include <array>
#include <string>

namespace rollbook {

struct GlobalState {
  double profile = 1;
  std::string profilename1 = "Profile 1";
  std::string profilename2 = "Profile 2";
  std::string profilename3 = "Profile 3";
  std::string profilename4 = "Profile 4";
  double strength = 10;
  double dexterity = 10;
  double constitution = 10;
  double intelligence = 10;
  double wisdom = 10;
  double charisma = 10;
  double proficiency = 2;
  double hitdice = 1;
  double saves = 0;
  double failures = 0;
  double diceamount = 1;
  double dcustomn = 1;
  // prof[k - 1] is the mark prof<k>: skills 1-18, then the six saving throws.
  std::array<double, 24> prof{};
};

// Upper bounds for what only a save file can bring (the steppers stop far
// below): see the clamp's table.
inline constexpr double max_diceamount = 1000;
inline constexpr double max_hitdice = 1000000;

// Brings the bounded fields back into their ranges, NaN included; run once a
// frame, last.
void clamp(GlobalState& g);

// A count for a roll from a field that the clamp may not have seen yet: the
// whole part of v within lo..hi, lo for NaN.
int whole_in(double v, int lo, int hi);

// floor((score - 10) / 2), rounding toward minus infinity.
double ability_modifier(double score);

// A number as the screens draw it: whole numbers without decimals.
std::string format_number(double v);

// "+" and the number when it is 0 or more, else the number with its minus sign.
std::string format_modifier(double v);

}  // namespace rollbook
