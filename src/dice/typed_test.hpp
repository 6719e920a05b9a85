// A typed roll as a d20 test: where its only d20 is a single "1d20", it
// takes the waiting choice (rolled as 2d20kh1 or 2d20kl1, said "adv 14 / 9")
// and the chips of an attack. Any other typed roll rolls as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dice/typed_roll.hpp"
#include "shell/bonus_chips.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {

// The place of the one 20-faced term when it is a lone plain "1d20" added
// to the roll (no operator, no other d20 term); -1 otherwise.
int single_d20_term(const TypedRoll& roll);

struct TypedTest {
  TypedResult res;
  std::int64_t total = 0;          // with the chips
  std::vector<std::string> parts;  // what each term rolled, in the order written
  std::string head;                // what the line says before its total: "1d20+5: "
  std::string tail;                // what the line says after its brackets
  ChipRoll chips;
  bool d20 = false;   // a single 1d20: the choice and the chips were taken
  bool took = false;  // advantage, disadvantage or a chip changed the roll
};

// Rolls `roll`; with `d20_test` false the choice and the chips are left waiting.
TypedTest roll_typed_test(Game& g, const TypedRoll& roll, bool d20_test = true);

// "17 (adv 14 / 9; +5, Bless 2)" or "no total (...)": the total and its brackets.
std::string typed_test_said(const TypedTest& t);

// The typed roll's line: as the roller said it, or with what was taken.
std::string typed_test_line(const TypedTest& t);

// The terms' parts, each dice term named: "1d8: 6; +3".
std::string named_parts(const TypedRoll& roll, const TypedTest& t);

}  // namespace rollbook
