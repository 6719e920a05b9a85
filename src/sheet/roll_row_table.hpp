// object_initiative and object_hitdice: one kind of roll row (a die plus an
// ability modifier, never a bonus), one row each.
#pragma once

#include <array>

#include "draw/canvas.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

// The rolls screen's third column: initiative, hit die, death saves.
inline constexpr int roll_row_column = 2;

struct RollRowLayout {
  const char* component;
  const char* name;  // as a result is announced and printed
  Box rect;
  double GlobalState::*ability;
  bool hit_die;               // rolls 1..hitdice, else 1..20
  std::array<int, 3> text_x;  // roll, modifier, total
  int text_y;
  int column;  // read after the skills and the saves, with the death saves
};

inline constexpr RollRowLayout roll_rows[] = {
    {.component = "object_initiative",
     .name = "Initiative",
     .rect = {134, 355, 251, 372},
     .ability = &GlobalState::dexterity,
     .hit_die = false,
     .text_x = {203, 222, 241},
     .text_y = 366,
     .column = roll_row_column},
    {.component = "object_hitdice",
     .name = "Hit die",
     .rect = {134, 376, 251, 393},
     .ability = &GlobalState::constitution,
     .hit_die = true,
     .text_x = {203, 222, 241},
     .text_y = 387,
     .column = roll_row_column},
};

// Where the numbers may reach: right of the row's name, inside its rectangle.
inline constexpr int roll_row_values_left = 194;

// The faces of the hit die as a roll can use them: whole, at least 1 and
// within an int whatever a save file brought.
int hit_die_faces(double hitdice);

}  // namespace rollbook
