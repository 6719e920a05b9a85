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
#include "shell/attack_values.hpp"
#include "shell/bonus_chips.hpp"
#include "shell/caster_values.hpp"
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
  // The attacks (numbered 1 to 10) and the bonus chips.
  attack_add,
  attack_hit,
  attack_damage,
  attack_rename,
  attack_delete,
  attack_roll,
  bonus_bless,
  bonus_guidance,
  bonus_bane,
  bonus_flat,
  // The caster's.
  slot_spend,
  slot_restore,
  slot_max,
  slot_maxes,
  pact_spend,
  pact_restore,
  pact_max,
  pact_level,
  spell_ability,
  spell_attack,
  concentrate,
  end_concentration,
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
inline constexpr std::size_t command_count = 61;

// The most keys a profile has, with room for those added later: a bound
// for a conflict's number.
inline constexpr int profile_key_limit = 1000;

// What a command reads: nothing, its number, or its text (the number then
// 0), or both: a number in its range and a text (a level and its maximum).
enum class Takes : std::uint8_t { nothing, number, text, number_text };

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
    {Command::attack_add, "attack_add", Takes::text, 0, 0, Duty::at_table},
    {Command::attack_hit, "attack_hit", Takes::text, 1, attack_count, Duty::at_table},
    {Command::attack_damage, "attack_damage", Takes::text, 1, attack_count, Duty::at_table},
    {Command::attack_rename, "attack_rename", Takes::text, 1, attack_count, Duty::at_table},
    {Command::attack_delete, "attack_delete", Takes::number, 1, attack_count, Duty::at_table},
    {Command::attack_roll, "attack_roll", Takes::number, 1, attack_count, Duty::at_table},
    {Command::bonus_bless, "bonus_bless", Takes::number, 0, 1, Duty::table_rules},
    {Command::bonus_guidance, "bonus_guidance", Takes::number, 0, 1, Duty::table_rules},
    {Command::bonus_bane, "bonus_bane", Takes::number, 0, 1, Duty::table_rules},
    {Command::bonus_flat, "bonus_flat", Takes::number, -flat_bonus_limit, flat_bonus_limit,
     Duty::table_rules},
    // The caster's: a level is 1 to 9, an ability 0 (none) to 6.
    {Command::slot_spend, "slot_spend", Takes::number, 1, slot_levels, Duty::at_table},
    {Command::slot_restore, "slot_restore", Takes::number, 1, slot_levels, Duty::at_table},
    {Command::slot_max, "slot_max", Takes::number_text, 1, slot_levels, Duty::at_table},
    {Command::slot_maxes, "slot_maxes", Takes::text, 0, 0, Duty::at_table},
    {Command::pact_spend, "pact_spend", Takes::nothing, 0, 0, Duty::at_table},
    {Command::pact_restore, "pact_restore", Takes::nothing, 0, 0, Duty::at_table},
    {Command::pact_max, "pact_max", Takes::text, 0, 0, Duty::at_table},
    {Command::pact_level, "pact_level", Takes::number, 1, slot_levels, Duty::at_table},
    {Command::spell_ability, "spell_ability", Takes::number, 0, spell_ability_count,
     Duty::at_table},
    {Command::spell_attack, "spell_attack", Takes::nothing, 0, 0, Duty::at_table},
    {Command::concentrate, "concentrate", Takes::text, 0, 0, Duty::at_table},
    {Command::end_concentration, "end_concentration", Takes::nothing, 0, 0, Duty::at_table},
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
// Each attack's fields as the face hands them out, and the chips by name.
inline constexpr std::array<const char*, 3> attack_fields = {"name", "hit", "damage"};
inline constexpr std::array<const char*, 4> chip_fields = {"bless", "guidance", "bane", "flat"};

// A handover's conflict as the face hands it out (Shown's handover).
inline constexpr std::array<const char*, 4> conflict_fields = {"label", "here", "there",
                                                               "there_picked"};

}  // namespace rollbook
