// A roll typed as text, in the notation players know from other rollers:
// "2d6+1d4+3", "4d6kh3", "(1d8+2)*2", "4d6rr1kh3", "8d6!kh5", "10d6>=5".
// The text is read into a tree (sums, products, unary minus, parentheses)
// whose leaves are terms: whole numbers, or dice with their operators in
// the order written. Every bound is checked before a die is rolled; blanks
// between tokens and case are ignored; positions in messages count
// characters from 1. Text after the first '#' is the roll's label, never
// read as notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dice/sheet_numbers.hpp"

namespace rollbook {

class Game;
struct Random;

inline constexpr int typed_max_chars = 200;         // before the label
inline constexpr int typed_max_label_chars = 1000;  // after the '#'
inline constexpr int typed_min_repeats = 2;         // a leading count, then a blank
inline constexpr int typed_max_repeats = 20;        // the bounds hold over all of them
inline constexpr int typed_max_terms = 50;
inline constexpr int typed_max_dice = 1000;  // written, over all terms
inline constexpr int typed_max_faces = 10000;
inline constexpr int typed_max_constant = 1000000;
inline constexpr int typed_max_depth = 10;      // parentheses inside each other
inline constexpr int typed_max_steps = 8;       // operators on one term
inline constexpr int typed_max_exploded = 100;  // extra dice of one term's explosions
inline constexpr int typed_max_added = 1000;    // rerolls and explosions, over all terms
inline constexpr int typed_shown_dice = 50;     // listed per term
inline constexpr std::int64_t typed_max_total = 1000000000000000;  // either way

// A die's condition: "=3", "<3", ">3", "<=3", ">=3"; a bare number is "=".
enum class TypedCompare : std::uint8_t { equal, less, greater, at_most, at_least };
struct TypedCondition {
  TypedCompare compare = TypedCompare::equal;
  int n = 0;
  bool meets_all(int lo, int hi) const;  // every face from lo to hi
  bool meets(int face) const { return meets_all(face, face); }
};

enum class TypedStepKind : std::uint8_t {
  keep_high,    // khK, kK
  keep_low,     // klK
  drop_high,    // dhK
  drop_low,     // dlK, dK
  reroll,       // rX, rrX: while it shows X, the last one kept
  reroll_once,  // roX
  explode,      // !, e, !X, eX: another die, which may explode again
  minimum,      // miN: a die below N counts as N
  maximum,      // maN: a die above N counts as N
  successes,    // >=X and the like: the term counts the dice that meet it
  failures,     // fX after a count: the dice that meet it are taken off
};

struct TypedStep {
  TypedStepKind kind = TypedStepKind::keep_high;
  int n = 0;  // K of keep and drop, N of a minimum or maximum
  TypedCondition when;
};

// A leaf of the tree: a whole number, or dice with their operators.
struct TypedTerm {
  bool dice = false;
  bool minus = false;      // taken off the total: shown with its sign
  char joined = '+';       // '*' or '/' when a number multiplies or divides
  bool negated = false;    // right under a unary minus
  int count = 0;           // dice
  int faces = 0;           // 1 to 10000; 3 for Fate dice
  bool fate = false;       // faces -1, 0 and +1
  int constant = 0;        // a sheet's number may be below 0
  std::string_view sheet;  // the sheet's name it stands for ("str"), or none
  std::vector<TypedStep> steps;
  int lowest() const { return fate ? -1 : 1; }
  int highest() const { return fate ? 1 : faces; }
};

enum class TypedOp : std::uint8_t { term, negate, add, subtract, multiply, divide };
struct TypedNode {
  TypedOp op = TypedOp::term;
  int a = 0, b = 0;  // the operands' nodes; a term's index for a leaf
  int at = 0;        // a division's place, in characters from 1
};

struct TypedRoll {
  std::vector<TypedTerm> terms;  // in the order written
  std::vector<TypedNode> nodes;
  int root = 0;
  std::string text;   // as typed, lower case, without blanks, without the label
  std::string label;  // after the first '#': one line, its blanks at the ends trimmed
  int repeats = 1;    // rolled this many times, each said, no sum of them
  std::string error;  // what is wrong and where; empty for a roll
  bool ok() const { return error.empty(); }
};

// Without the sheet, a sheet's name ("@str") is refused.
TypedRoll parse_typed_roll(std::string_view text);
// `@str`, `@dex`, `@con`, `@int`, `@wis`, `@cha`, `@prof` and `@spell` stand
// for the sheet's numbers as they are now; the line names them ("+3 str").
TypedRoll parse_typed_roll(std::string_view text, const SheetNumbers& sheet);

// The text to offer again: the roll as read, with its label.
std::string typed_again(const TypedRoll& roll);

struct TypedTotal {
  std::int64_t total = 0;  // within 10^15 either way
  bool has_total = true;   // false after a division by zero or a total too big
};

struct TypedResult {
  std::int64_t total = 0;  // within 10^15 either way
  // False after a division by zero or a total too big, and for several
  // rolls, which have no sum.
  bool has_total = true;
  std::vector<TypedTotal> each;  // one a roll, in order
  // "2d6+1d4+3: 15 (6, 4; 2; +3)": every die, each term's largest first;
  // "4d6kh3, 2 times: 13 (6, 4, 3, dropped 1); 9 (4, 3, 2, dropped 1)".
  std::string line;
  // The faces of kept 20-faced dice.
  int twenties = 0, nineteens = 0, eighteens = 0, ones = 0;
  int added = 0;  // dice rolled by rerolls and explosions
};

// Rolls a parsed roll's dice from the generator, terms in the order written.
TypedResult roll_typed(const TypedRoll& roll, Random& random);

// What a front end calls with the player's text, read with the sheet of the
// moment: a roll goes to the History
// and is offered again; any other text rolls nothing and gives its error
// as the notice. Returns "" for a roll, else the error.
std::string typed_roll(Game& g, std::string_view text);

}  // namespace rollbook
