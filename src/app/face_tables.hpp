// What goes through the door besides presses, as tables: every command a
// front end may give (its name, its argument's range, its duty), and the
// names and order of the data the face hands out. Plain constexpr data, so
// a host tool prints it for the page's script (tools/tables_js.cpp) and no
// name or code is typed twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/duties.hpp"
#include "shell/counts.hpp"
#include "shell/table_values.hpp"

namespace rollbook {

enum class Command : std::uint8_t {
  hp_damage,
  hp_heal,
  hp_temp,
  hp_max,
  hit_dice,
  spend_hit_die,
  short_rest,
  long_rest,
  toggle_condition,
  set_conditions,
  exhaustion,
  refill_neither,
  refill_short,
  refill_long,
  set_refills,
  typed_roll,
  critical_range,
  next_critical_range,
  roll_mode,
  pick_profile,
  choose,
  undo,
  save_current,
  import_save,
  export_save,
  keep_now,
  autosave,
  clear_history,
  // Handing a profile over and taking one in.
  hand_over,
  take_in,
  take_pick_here,
  take_pick_there,
  take_all_here,
  take_all_there,
  take_target,
  take_apply,
  take_cancel,
  device_name,
  take_copy,
};
inline constexpr std::size_t command_count = 39;

// The most keys a profile has, with room for those added later: a bound
// for a conflict's number.
inline constexpr int profile_key_limit = 1000;

// What a command reads: nothing, its number, or its text (the number then 0).
enum class Takes : std::uint8_t { nothing, number, text };

// The most answers a notice's question has.
inline constexpr int most_choices = 4;

struct CommandRow {
  Command command;
  const char* name;  // lower_snake, stable: the page calls commands by it
  Takes takes;
  int lo, hi;  // the number's range, edges included
  Duty duty;
};

// Every command, in the order of the enum; its code is its place here.
inline constexpr std::array<CommandRow, command_count> commands{{
    {Command::hp_damage, "hp_damage", Takes::text, 0, 0, Duty::at_table},
    {Command::hp_heal, "hp_heal", Takes::text, 0, 0, Duty::at_table},
    {Command::hp_temp, "hp_temp", Takes::text, 0, 0, Duty::at_table},
    {Command::hp_max, "hp_max", Takes::text, 0, 0, Duty::at_table},
    {Command::hit_dice, "hit_dice", Takes::text, 0, 0, Duty::at_table},
    {Command::spend_hit_die, "spend_hit_die", Takes::nothing, 0, 0, Duty::at_table},
    {Command::short_rest, "short_rest", Takes::nothing, 0, 0, Duty::at_table},
    {Command::long_rest, "long_rest", Takes::nothing, 0, 0, Duty::at_table},
    {Command::toggle_condition, "toggle_condition", Takes::number, 0, condition_count - 1,
     Duty::at_table},
    {Command::set_conditions, "set_conditions", Takes::text, 0, 0, Duty::at_table},
    {Command::exhaustion, "exhaustion", Takes::number, 0, static_cast<int>(exhaustion_limit),
     Duty::at_table},
    {Command::refill_neither, "refill_neither", Takes::number, 0, resource_rows - 1,
     Duty::at_table},
    {Command::refill_short, "refill_short", Takes::number, 0, resource_rows - 1, Duty::at_table},
    {Command::refill_long, "refill_long", Takes::number, 0, resource_rows - 1, Duty::at_table},
    {Command::set_refills, "set_refills", Takes::text, 0, 0, Duty::at_table},
    {Command::typed_roll, "typed_roll", Takes::text, 0, 0, Duty::typed_roll},
    {Command::critical_range, "critical_range", Takes::number, 18, 20, Duty::table_rules},
    {Command::next_critical_range, "next_critical_range", Takes::nothing, 0, 0, Duty::table_rules},
    {Command::roll_mode, "roll_mode", Takes::number, 0, 2, Duty::table_rules},
    {Command::pick_profile, "pick_profile", Takes::number, 1, profile_count, Duty::at_table},
    {Command::choose, "choose", Takes::number, 0, most_choices - 1, Duty::notice_choices},
    {Command::undo, "undo", Takes::nothing, 0, 0, Duty::notice_undo},
    {Command::save_current, "save_current", Takes::nothing, 0, 0, Duty::save_current},
    {Command::import_save, "import_save", Takes::text, 0, 0, Duty::import_export},
    {Command::export_save, "export_save", Takes::nothing, 0, 0, Duty::import_export},
    {Command::keep_now, "keep_now", Takes::nothing, 0, 0, Duty::recovery},
    {Command::autosave, "autosave", Takes::number, 0, 1, Duty::autosave},
    {Command::clear_history, "clear_history", Takes::nothing, 0, 0, Duty::history},
    // A conflict's number is its place in the list; a handover holds at
    // most every key of a profile.
    {Command::hand_over, "hand_over", Takes::nothing, 0, 0, Duty::import_export},
    {Command::take_in, "take_in", Takes::text, 0, 0, Duty::import_export},
    {Command::take_pick_here, "take_pick_here", Takes::number, 0, profile_key_limit - 1,
     Duty::import_export},
    {Command::take_pick_there, "take_pick_there", Takes::number, 0, profile_key_limit - 1,
     Duty::import_export},
    {Command::take_all_here, "take_all_here", Takes::nothing, 0, 0, Duty::import_export},
    {Command::take_all_there, "take_all_there", Takes::nothing, 0, 0, Duty::import_export},
    {Command::take_target, "take_target", Takes::number, 1, profile_count, Duty::import_export},
    {Command::take_apply, "take_apply", Takes::nothing, 0, 0, Duty::import_export},
    {Command::take_cancel, "take_cancel", Takes::nothing, 0, 0, Duty::import_export},
    {Command::device_name, "device_name", Takes::text, 0, 0, Duty::import_export},
    // A sync tool's copy of Save.sav: its bytes, and its file's name.
    {Command::take_copy, "take_copy", Takes::text, 0, 0, Duty::import_export},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < command_count; ++i)
        if (static_cast<std::size_t>(commands[i].command) != i) return false;
      return true;
    }(),
    "the command table follows the enum, one row each");

// The command of that name; nullptr for none.
constexpr const CommandRow* command_named(std::string_view name) {
  for (const CommandRow& row : commands)
    if (name == row.name) return &row;
  return nullptr;
}

// The order the face hands the hit-point panel's numbers out in (Shown's
// TableNumbers), and each counter's fields; the page reads them by these.
inline constexpr std::array<const char*, 6> table_number_fields = {
    "hp", "hpmax", "hptemp", "hitdiceleft", "hitdicemax", "exhaustion"};
inline constexpr std::array<const char*, 5> counter_fields = {"name", "value", "max", "refill",
                                                              "in_use"};
// The refill codes by name: neither, short, long.
inline constexpr std::array<const char*, 3> refill_names = {"neither", "short", "long"};
// The roll modes by name, the roll_mode command's numbers.
inline constexpr std::array<const char*, 3> roll_mode_names = {"normal", "advantage",
                                                               "disadvantage"};

// A handover's conflict as the face hands it out (Shown's handover).
inline constexpr std::array<const char*, 4> conflict_fields = {"label", "here", "there",
                                                               "there_picked"};

}  // namespace rollbook
