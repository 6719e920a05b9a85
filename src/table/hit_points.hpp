// The hit-point rules of the table: what damage, healing and temporary hit
// points do, what a typed amount may be, and the dock's lines. Plain values
// in, plain values out: the panel and the rests call these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/table_values.hpp"

namespace rollbook {

inline constexpr int amount_limit = 9999;

// A typed amount: a whole number from 1 to 9,999 (blanks around it and a
// thousands comma allowed), or nullopt.
std::optional<int> parse_amount(std::string_view typed);
// Why a typed amount is refused.
std::string amount_refusal(std::string_view typed);

// Temporary hit points go first, then current, down to 0.
void take_damage(TableValues& t, int amount);
// Up to the maximum, never past it.
void heal(TableValues& t, int amount);
// A new temporary value replaces a lower one and never adds.
void give_temp(TableValues& t, int amount);
// A maximum of 0 to 9,999; the first one set fills the current hit points.
void set_max(TableValues& t, int amount);
// The hit dice a player has: their level, 0 to 20; hit dice left stay within it.
void set_hit_dice_max(TableValues& t, int amount);

// "HP 27 / 31 +5", "HP 0 / 31 — death saves", "Set hit points".
std::string hit_points_line(const TableValues& t);
// "HP 27 / 31": the numbers a rest or a step says.
std::string hit_points_said(const TableValues& t);
// "Poisoned, Prone, Exhaustion 2"; empty with none set.
std::string conditions_line(const TableValues& t);
// "3 conditions": how many are set, exhaustion among them; empty with none.
std::string conditions_count(const TableValues& t);
// "Poisoned": a condition's name as the player reads it.
std::string condition_title(int k);

}  // namespace rollbook
