// The eight steppers of the stats screen: one kind, one row each.
#pragma once

#include "draw/canvas.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

struct StepperLayout {
  const char* component;
  double GlobalState::*field;
  Box minus;
  Box plus;
  double lowest;   // a minus press is taken while the value is above this
  double highest;  // a plus press is taken while the value is below this
  int anchor_x, anchor_y;
  const char* prefix;   // drawn before the value
  bool shows_modifier;  // the six scores show their ability modifier too
  // The art's words for the row.
  const char* label;
  const char* hint;  // under the label where there is no modifier
};

// Rows 48 apart from y 56; minus and plus share the column x = 190, and the
// value stands 18 below the top of its row, centred on x = 117.
constexpr StepperLayout stepper_row(const char* component, double GlobalState::*field, int row,
                                    double lowest, const char* prefix, bool shows_modifier,
                                    const char* label, const char* hint) {
  const int top = 56 + 48 * row;
  return {component,
          field,
          {141, top, 190, top + 31},
          {190, top, 239, top + 31},
          lowest,
          99,
          117,
          top + 18,
          prefix,
          shows_modifier,
          label,
          hint};
}

inline constexpr StepperLayout steppers[] = {
    stepper_row("object_strength", &GlobalState::strength, 0, -99, "", true, "Strength", ""),
    stepper_row("object_dexterity", &GlobalState::dexterity, 1, -99, "", true, "Dexterity", ""),
    stepper_row("object_constitution", &GlobalState::constitution, 2, -99, "", true, "Constitution",
                ""),
    stepper_row("object_intelligence", &GlobalState::intelligence, 3, -99, "", true, "Intelligence",
                ""),
    stepper_row("object_wisdom", &GlobalState::wisdom, 4, -99, "", true, "Wisdom", ""),
    stepper_row("object_charisma", &GlobalState::charisma, 5, -99, "", true, "Charisma", ""),
    stepper_row("object_proficiency", &GlobalState::proficiency, 6, 0, "+", false, "Proficiency",
                "if proficient"),
    stepper_row("object_hitdice_stat", &GlobalState::hitdice, 7, 1, "D", false, "Hit die",
                "faces of the die"),
};

// Where a row's value stands: a framed field left of its minus button.
constexpr Box value_field(const StepperLayout& s) {
  return {s.anchor_x - 23, s.minus.y1 + 1, s.anchor_x + 22, s.minus.y2 - 1};
}
// Our addition: the modifier of a score, under its label, well left of the
// buttons and of the value's field.
constexpr Box modifier_field(const StepperLayout& s) {
  return {54, s.minus.y1 + 16, 88, s.minus.y1 + 30};
}

}  // namespace rollbook
