// The keys of Save.sav: section "Save" with "profile", and the profile
// sections "Save1" to "Save4", each with 37 character keys, 260 preset keys,
// 30 resource keys, then the table's 17, the table rules' key (critrange),
// the caster's 24 (slot1max ... concentrationspell) and last the attacks' 30
// (attack1name ... attack10damage). Those 72 are added beside the first
// rules' 327 and written only when used. Each group is one table, walked in
// the write order.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "savefile/save_store.hpp"
#include "shell/counts.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

inline constexpr const char* save_section = "Save";
inline constexpr const char* profile_key = "profile";

// "Save1" to "Save4".
std::string profile_section(int n);

// The profile a stored or current number stands for: a whole number from 1
// to 4 is itself; anything else (only a file edited by hand holds one: 7,
// 2.5, -0) counts as profile 1 for every operation, and the next save writes
// a good number back.
int known_profile(double profile);
// The switch's cycle: 1, 2, 3, 4, 1.
int next_profile(int n);
// profilename1 to profilename4; profile 1's for any other n.
std::string& profile_name(GlobalState& g, int n);
const std::string& profile_name(const GlobalState& g, int n);

// One roll preset's definition, as saved.
struct PresetDefinition {
  std::string name;
  std::string totalname;
  std::array<double, preset_slots> value{};        // value1..value8: kind codes 0-13
  std::array<double, preset_slots> valueamount{};  // value1amount..value8amount: 1-10
  std::array<double, preset_slots> usevalue{};     // usevalue1..usevalue8: 0 or 1
};

// One resource counter row, as saved.
struct ResourceRow {
  double rq = 1;   // current
  double rqm = 1;  // maximum
  std::string rn;  // name
};

// The 290 preset and resource values of a profile: what the preset manager
// mirrors every frame and the save writes, key by key.
struct PresetRecord {
  std::array<PresetDefinition, preset_count> make;  // make[P - 1] is preset P
  std::array<ResourceRow, resource_rows> rows;      // rows[R - 1] is resource R
};

// The defaults a read gives where the file, section or key is missing.
PresetRecord default_presets();

// The 37 character keys of profile n (1-4), into or out of global_state; any
// other n reads and writes nothing. The read takes the table's 17 keys
// (hp ... rest10), the table rules' key (critrange) and the caster's keys
// as well, which the whole save writes after the resources.
void read_character_keys(const SaveStore& s, int n, GlobalState& g);
void write_character_keys(SaveStore& s, int n, const GlobalState& g);

// Profile n's own values, walked by its keys (its name, the sheet's numbers,
// the marks, the table rules' keys) and the table's values: copied from one
// state to another, or compared without the name. Any other n copies
// nothing and compares equal.
void copy_profile_values(GlobalState& to, const GlobalState& from, int n);
bool same_profile_numbers(const GlobalState& a, const GlobalState& b, int n);

// The 290 preset and resource keys of profile n (1-4); any other n reads the
// defaults and writes nothing.
void read_preset_keys(const SaveStore& s, int n, PresetRecord& r);
void write_preset_keys(SaveStore& s, int n, const PresetRecord& r);

// One of the 399 keys a section of profile n may hold (profilename<n> its only name key).
bool is_profile_key(int n, std::string_view key);
// Its place among those 399 (0 to 398), or -1 for a key of no profile.
int profile_key_place(int n, std::string_view key);
inline constexpr int profile_key_count = 399;

// Profile n's section, character and preset keys, in a parsed file of our
// own (the recovery copy) rather than Save.sav: read over what g and r hold.
void read_profile_keys(const IniFile& f, int n, GlobalState& g, PresetRecord& r);
void write_profile_keys(IniFile& f, int n, const GlobalState& g, const PresetRecord& r);

// The whole save of profile n: "profile" in "Save", then the profile section
// in the write order (character keys, presets 1-10, resources, the table's
// keys, critrange, the caster's). An added key (the table's, critrange, the
// caster's) is written only when it holds something other than its default
// or the file holds it already; write_profile_keys does the same in a file
// of our own.
void write_profile(SaveStore& s, int n, const GlobalState& g, const PresetRecord& r);

}  // namespace rollbook
