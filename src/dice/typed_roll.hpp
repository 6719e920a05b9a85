// A roll typed as text: "2d6+1d4+3", "4d6kh3", "d20-1". Terms NdF (N 1 to
// 100, 1 when left out; F 1 to 1000), NdFkhK and NdFklK (keep the K highest
// or lowest), whole constants up to 1000000, joined by + and -, a leading -
// allowed; at most 20 terms and 100 characters. Blanks between tokens are
// ignored, case too. Positions in messages count characters from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rollbook {

class Game;
struct Random;

inline constexpr int typed_max_chars = 100;
inline constexpr int typed_max_terms = 20;
inline constexpr int typed_max_dice = 100;
inline constexpr int typed_max_faces = 1000;
inline constexpr int typed_max_constant = 1000000;

struct TypedTerm {
  bool minus = false;
  int count = 0;  // dice; 0 for a constant
  int faces = 0;
  int keep = 0;  // how many are kept; all of them unless kh or kl
  bool keep_low = false;
  int constant = 0;  // a constant term's value
};

struct TypedRoll {
  std::vector<TypedTerm> terms;
  std::string text;   // as typed, lower case, without blanks
  std::string error;  // what is wrong and where; empty for a roll
  bool ok() const { return error.empty(); }
};

TypedRoll parse_typed_roll(std::string_view text);

struct TypedResult {
  int total = 0;  // within 20 times 1000000 either way
  // "2d6+1d4+3: 15 (6, 4; 2; +3)": every die, each term's largest first.
  std::string line;
  int twenties = 0, ones = 0;  // naturals among kept 20-faced dice
};

// Rolls a parsed roll's dice from the generator, terms in order.
TypedResult roll_typed(const TypedRoll& roll, Random& random);

// What a front end calls with the player's text: a roll goes to the History
// and is offered again; any other text rolls nothing and gives its error
// as the notice. Returns "" for a roll, else the error.
std::string typed_roll(Game& g, std::string_view text);

}  // namespace rollbook
