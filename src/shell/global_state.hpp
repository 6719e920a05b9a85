// The one record of values that more than one screen needs.
#pragma once

#include <array>
#include <string>

#include "shell/attack_values.hpp"
#include "shell/caster_values.hpp"
#include "shell/counts.hpp"
#include "shell/table_values.hpp"

namespace rollbook {

// "Profile 1" to "Profile 4": a profile's name until it is renamed.
std::string default_profile_name(int n);

// The start values: what the run begins with, what the clamp gives a NaN and
// what a read gives where a key is missing (but for the hit die, which reads
// as 6: see the character keys in savefile/save_keys.cpp).
struct GlobalState {
  double profile = 1;
  std::string profilename1 = default_profile_name(1);
  std::string profilename2 = default_profile_name(2);
  std::string profilename3 = default_profile_name(3);
  std::string profilename4 = default_profile_name(4);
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
  std::array<double, mark_count> prof{};
  // Hit points, hit dice, conditions, refills: kept after the sheet's own keys.
  TableValues table;
  // The lowest face of a critical hit on an attack's d20: 20, 19 or 18.
  double critrange = 20;
  // The attacks, kept after the table rules' keys.
  Attacks attacks;
  // Spell slots, the pact pool, the spellcasting ability, concentration.
  CasterValues caster;
};

// The name of the profile `profile` stands for (profile 1's for a number
// outside 1-4, as the save file's rules take it), cut to its first 64
// characters: what a History entry keeps of it, however long a name is.
std::string current_profile_name(const GlobalState& g);

// The start values, one record: GlobalState's own initialisers.
const GlobalState& start_values();

// A score's range, -99 to 99.
inline constexpr double score_min = -99;
inline constexpr double score_max = 99;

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
