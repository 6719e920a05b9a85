// The face's tables as one JSON object, for the page's script: the command
// names with their codes, the condition names, and the order of
// the fields the face hands out. Made at build time (tools/tables_js.cpp).
#pragma once

#include <string>

#include "app/face_tables.hpp"
#include "savefile/handover.hpp"
#include "savefile/handover_text.hpp"

namespace rollbook {

namespace tables_json_detail {

// The names are lower-case words of the tables: no character needs escaping.
template <class Names>
std::string list(const Names& names) {
  std::string out = "[";
  for (const char* n : names) out += (out.size() > 1 ? ",\"" : "\"") + std::string(n) + "\"";
  return out + "]";
}

}  // namespace tables_json_detail

inline std::string tables_json() {
  using namespace tables_json_detail;
  std::string cmds = "{";
  for (const CommandRow& r : commands) {
    if (cmds.size() > 1) cmds += ",";
    // Its code alone: the face checks a number's range itself, and every
    // byte here comes before the first frame.
    cmds += "\"" + std::string(r.name) + "\":" + std::to_string(static_cast<int>(r.command));
  }
  return "{\"commands\":" + cmds + "},\"conditions\":" + list(condition_names) +
         ",\"table_numbers\":" + list(table_number_fields) +
         ",\"counter_fields\":" + list(counter_fields) +
         ",\"counter_rows\":" + std::to_string(resource_rows) +
         ",\"refills\":" + list(refill_names) + ",\"roll_modes\":" + list(roll_mode_names) +
         ",\"attack_fields\":" + list(attack_fields) +
         ",\"attack_count\":" + std::to_string(attack_count) +
         ",\"chip_fields\":" + list(chip_fields) +
         ",\"flat_bonus_limit\":" + std::to_string(flat_bonus_limit) +
         // The caster's: the abilities in order (0 is none), the levels.
         ",\"spell_abilities\":" + list(spell_ability_names) +
         ",\"slot_levels\":" + std::to_string(slot_levels) +
         // Handing over and taking in.
         ",\"conflict_fields\":" + list(conflict_fields) + ",\"handover\":{\"start\":\"rb" +
         std::to_string(handover_format) + ".\",\"mark\":\"" + std::string(handover_link_mark) +
         "\",\"most_text\":" + std::to_string(max_handover_text) +
         ",\"most_payload\":" + std::to_string(max_handover_payload) + "}}";
}

}  // namespace rollbook
