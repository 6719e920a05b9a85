// The kinds a preset slot can hold: codes 0 to 13, what each shows and what
// one count of it adds to the slot's values.
#pragma once

#include <array>

#include "shell/global_state.hpp"

namespace rollbook {

enum class SlotAdds { nothing, die, proficiency, ability };

struct SlotKind {
  const char* label;
  SlotAdds adds;
  int faces = 0;                         // for a die
  double GlobalState::*score = nullptr;  // for an ability modifier
};

inline constexpr std::array<SlotKind, 14> slot_kinds{{
    {.label = "---", .adds = SlotAdds::nothing},
    {.label = "D4", .adds = SlotAdds::die, .faces = 4},
    {.label = "D6", .adds = SlotAdds::die, .faces = 6},
    {.label = "D8", .adds = SlotAdds::die, .faces = 8},
    {.label = "D10", .adds = SlotAdds::die, .faces = 10},
    {.label = "D12", .adds = SlotAdds::die, .faces = 12},
    {.label = "D20", .adds = SlotAdds::die, .faces = 20},
    {.label = "PRO", .adds = SlotAdds::proficiency},
    {.label = "STR", .adds = SlotAdds::ability, .score = &GlobalState::strength},
    {.label = "DEX", .adds = SlotAdds::ability, .score = &GlobalState::dexterity},
    {.label = "CON", .adds = SlotAdds::ability, .score = &GlobalState::constitution},
    {.label = "INT", .adds = SlotAdds::ability, .score = &GlobalState::intelligence},
    {.label = "WIS", .adds = SlotAdds::ability, .score = &GlobalState::wisdom},
    {.label = "CHA", .adds = SlotAdds::ability, .score = &GlobalState::charisma},
}};

// The count's plus stops here.
inline constexpr int max_slot_count = 10;
// A file's count past 10 is drawn and rolled as it is, up to this bound: a
// roll keeps every value, so a count of 1e9 would exhaust memory and time.
// Like the dice per roll's 1000, it lies far beyond what people keep.
inline constexpr int max_file_slot_count = 1000;

// A hand-edited file can hold any number in a slot. A kind code that is not
// a whole number from 0 to 13 shows and rolls as "---"; a count is taken as
// its floor, bounded 0 to 1000 (no number: 0). The controls step from these
// values: plus brings a count past 10 back to 10, minus takes one off.
int slot_kind_code(double value);
int slot_count(double amount);

inline const SlotKind& slot_kind(double value) {
  return slot_kinds[static_cast<std::size_t>(slot_kind_code(value))];
}

}  // namespace rollbook
