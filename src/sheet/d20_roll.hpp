// The d20 of a check, a saving throw or initiative: one die, or two with
// advantage (the higher kept) or disadvantage (the lower), as the table's
// choice says; the choice is spent by the roll.
#pragma once

#include <string>

#include "shell/table_rules.hpp"

namespace rollbook {

class Game;

struct D20Roll {
  int kept = 0;   // the die that counts: the row's roll
  int other = 0;  // the die set aside, 0 for a normal roll
  RollMode mode = RollMode::normal;
  // What the bonus chips the test took added, and their names: "Guidance 2".
  ChipRoll chips;

  // The dice as said: "15", or "adv 15 / 9" and "dis 9 / 15", the kept one first.
  std::string said() const;
  // "natural 20", "natural 1" or empty, from the kept die.
  std::string natural() const;
  // One die with no chip: said as the rules first had it ("15 +2").
  bool plain() const { return mode == RollMode::normal && chips.said.empty(); }
  // The chips after the numbers: ", Guidance 2"; empty with none.
  std::string chips_said() const { return chips.said.empty() ? "" : ", " + chips.said; }
};

// The choice's d20 alone: no chip is taken.
D20Roll roll_d20(Game& g);
// Every d20 test of the sheet goes through here: the choice, then the
// chips that apply to a test of this kind (a check, a save, an attack).
D20Roll roll_d20(Game& g, D20Test test);

// How a row that rolls a d20 is named while the choice waits: ", roll",
// ", roll with advantage" or ", roll with disadvantage".
const char* d20_roll_words(RollMode waiting);

}  // namespace rollbook
