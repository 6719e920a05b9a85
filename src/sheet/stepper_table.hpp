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

// What sets one stepper apart from the others; the rest follows from its row.
struct StepperRow {
  const char* component;
  double GlobalState::*field;
  int row;                    // from 0, top to bottom
  double lowest = score_min;  // a minus press is taken while the value is above this
  const char* prefix = "";    // drawn before the value
  bool shows_modifier = false;
  const char* label;
  const char* hint = "";
};

// Rows 48 apart from y 56; minus and plus share the column x = 190, and the
// value stands 18 below the top of its row, centred on x = 117.
constexpr StepperLayout stepper_row(const StepperRow& r) {
  const int top = 56 + 48 * r.row;
  return {.component = r.component,
          .field = r.field,
          .minus = {141, top, 190, top + 31},
          .plus = {190, top, 239, top + 31},
          .lowest = r.lowest,
          .highest = 99,  // every stepper stops at 99
          .anchor_x = 117,
          .anchor_y = top + 18,
          .prefix = r.prefix,
          .shows_modifier = r.shows_modifier,
          .label = r.label,
          .hint = r.hint};
}

// A score: from -99 to 99, its modifier shown under its label.
constexpr StepperLayout score_row(const char* component, double GlobalState::*field, int row,
                                  const char* label) {
  return stepper_row(
      {.component = component, .field = field, .row = row, .shows_modifier = true, .label = label});
}

inline constexpr StepperLayout steppers[] = {
    score_row("object_strength", &GlobalState::strength, 0, "Strength"),
    score_row("object_dexterity", &GlobalState::dexterity, 1, "Dexterity"),
    score_row("object_constitution", &GlobalState::constitution, 2, "Constitution"),
    score_row("object_intelligence", &GlobalState::intelligence, 3, "Intelligence"),
    score_row("object_wisdom", &GlobalState::wisdom, 4, "Wisdom"),
    score_row("object_charisma", &GlobalState::charisma, 5, "Charisma"),
    stepper_row({.component = "object_proficiency",
                 .field = &GlobalState::proficiency,
                 .row = 6,
                 .lowest = 0,
                 .prefix = "+",
                 .label = "Proficiency",
                 .hint = "if proficient"}),
    stepper_row({.component = "object_hitdice_stat",
                 .field = &GlobalState::hitdice,
                 .row = 7,
                 .lowest = 1,
                 .prefix = "D",
                 .label = "Hit die",
                 .hint = "faces of the die"}),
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
