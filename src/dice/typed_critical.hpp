// A typed roll's damage on a critical: every dice term rolls twice its
// dice, a keep or drop count doubling with it ("4d6kh3" as "8d6kh6"), and
// the numbers count once. And each term as written, to name its dice.
#pragma once

#include <string>

#include "dice/typed_roll.hpp"

namespace rollbook {

TypedRoll doubled_dice(const TypedRoll& roll);

// A dice term in the notation: "4d8", "8d6kh6", "4d6r1!"; a number as its digits.
std::string term_notation(const TypedTerm& t);

}  // namespace rollbook
