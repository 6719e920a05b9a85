// The sheet's numbers a typed roll may name (`@str`, `@prof`, `@spell`),
// taken from the profile at the moment of the roll.
#pragma once

#include <optional>

namespace rollbook {

struct GlobalState;

struct SheetNumbers {
  int str = 0, dex = 0, con = 0, intel = 0, wis = 0, cha = 0;  // ability modifiers
  int prof = 2;                                                // the proficiency bonus
  // The spell attack bonus: empty while no spellcasting ability is chosen.
  std::optional<int> spell;
};

// The numbers of the profile on screen, whole, whatever the clamp has not
// seen yet.
SheetNumbers sheet_numbers(const GlobalState& g);

}  // namespace rollbook
