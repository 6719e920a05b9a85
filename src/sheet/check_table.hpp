// The 24 check rows: 18 skill checks and 6 saving throws, in mark order. One
// kind of row configured 24 times.
#pragma once

#include <array>

#include "draw/canvas.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

struct CheckLayout {
  int mark;  // the row keeps its mark in prof<mark>
  const char* component;
  const char* name;  // as a result is announced
  const char* art;   // as the screen prints it
  double GlobalState::*ability;
  const char* ability_short;  // printed beside the name; null where the name is the ability
  Box mark_rect;
  Box row;
  std::array<int, 4> text_x;  // roll, modifier, bonus, total
  int text_y;
  int column;  // the screen's column, in reading order: skills, then saves
  // How the art shows the row: its face, its words (left- and right-aligned
  // in their boxes), and where its numbers may reach.
  Box face;
  Box art_box;
  Box ability_box;
  int values_left;
  int values_right;
};

// Where the skills' names begin.
inline constexpr int skill_name_x1 = 30;

// A skill row's component stands at (x, y) = (its row's left edge, its row's
// top + 6); its texts stand at x + 121, + 151, + 181, + 211 and y + 2. So the
// four texts are centred on the row's middle line, right of the skill's name
// and its ability, and the total (up to three digits) ends inside the row's
// right edge. The words stand on the texts' middle line.
constexpr CheckLayout skill(int mark, const char* component, const char* art,
                            double GlobalState::*ability, const char* ability_short) {
  const int top = 48 + 17 * (mark - 1);
  const int x = 28, y = top + 6;
  const Box row{28, top, 251, top + 15};
  return {.mark = mark,
          .component = component,
          .name = art,
          .art = art,
          .ability = ability,
          .ability_short = ability_short,
          .mark_rect = {15, top + 2, 26, top + 13},
          .row = row,
          .text_x = {x + 121, x + 151, x + 181, x + 211},
          .text_y = y + 2,
          .column = 0,
          .face = {row.x1 + 1, row.y1 + 1, row.x2 - 1, row.y2 - 1},
          .art_box = {skill_name_x1, y - 5, 112, y + 9},
          .ability_box = {113, y - 5, 137, y + 9},
          .values_left = 139,
          .values_right = row.x2 - 1};
}

// A saving throw's texts stand at fixed places, 17 apart from x = 70. They
// lie low in its row: the face reaches two rows further down, into the gap,
// to hold them, and one column wider, as a total of three digits centred on
// x = 121 ends on the rectangle's last column.
constexpr CheckLayout saving_throw(int mark, const char* component, const char* name,
                                   const char* art, double GlobalState::*ability) {
  const int top = 355 + 14 * (mark - 19);
  const Box row{30, top, 129, top + 11};
  return {.mark = mark,
          .component = component,
          .name = name,
          .art = art,
          .ability = ability,
          .ability_short = nullptr,
          .mark_rect = {16, top, 27, top + 11},
          .row = row,
          .text_x = {70, 87, 104, 121},
          .text_y = top + 8,
          .column = 1,
          .face = {row.x1, row.y1 + 1, row.x2 + 1, row.y2 + 2},
          .art_box = {31, top + 1, 60, top + 15},
          .ability_box = {},
          .values_left = 48,
          .values_right = row.x2};
}

inline constexpr CheckLayout check_rows[] = {
    skill(1, "object_acrobatics", "Acrobatics", &GlobalState::dexterity, "Dex"),
    skill(2, "object_animalhandling", "Animal Handling", &GlobalState::wisdom, "Wis"),
    skill(3, "object_arcana", "Arcana", &GlobalState::intelligence, "Int"),
    skill(4, "object_athletics", "Athletics", &GlobalState::strength, "Str"),
    skill(5, "object_deception", "Deception", &GlobalState::charisma, "Cha"),
    skill(6, "object_history", "History", &GlobalState::intelligence, "Int"),
    skill(7, "object_insight", "Insight", &GlobalState::wisdom, "Wis"),
    skill(8, "object_intimidation", "Intimidation", &GlobalState::charisma, "Cha"),
    skill(9, "object_investigation", "Investigation", &GlobalState::intelligence, "Int"),
    skill(10, "object_medicine", "Medicine", &GlobalState::wisdom, "Wis"),
    skill(11, "object_nature", "Nature", &GlobalState::intelligence, "Int"),
    skill(12, "object_perception", "Perception", &GlobalState::wisdom, "Wis"),
    skill(13, "object_performace", "Performance", &GlobalState::charisma, "Cha"),
    skill(14, "object_persuasion", "Persuasion", &GlobalState::charisma, "Cha"),
    skill(15, "object_religion", "Religion", &GlobalState::intelligence, "Int"),
    skill(16, "object_sleightofhand", "Sleight of Hand", &GlobalState::dexterity, "Dex"),
    skill(17, "object_stealth", "Stealth", &GlobalState::dexterity, "Dex"),
    skill(18, "object_survival", "Survival", &GlobalState::wisdom, "Wis"),
    saving_throw(19, "object_save_strength", "Strength save", "Str", &GlobalState::strength),
    saving_throw(20, "object_save_dexterity", "Dexterity save", "Dex", &GlobalState::dexterity),
    saving_throw(21, "object_save_constitution", "Constitution save", "Con",
                 &GlobalState::constitution),
    saving_throw(22, "object_save_intelligence", "Intelligence save", "Int",
                 &GlobalState::intelligence),
    saving_throw(23, "object_save_wisdom", "Wisdom save", "Wis", &GlobalState::wisdom),
    saving_throw(24, "object_save_charisma", "Charisma save", "Cha", &GlobalState::charisma),
};

static_assert(std::size(check_rows) == mark_count, "one row a mark");

}  // namespace rollbook
