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

// Brings the bounded fields back into their ranges; run once a frame, last.
void clamp(GlobalState& g);

// floor((score - 10) / 2), rounding toward minus infinity.
double ability_modifier(double score);

// A number as the screens draw it: whole numbers without decimals.
std::string format_number(double v);

// "+" and the number when it is 0 or more, else the number with its minus sign.
std::string format_modifier(double v);

}  // namespace rollbook
