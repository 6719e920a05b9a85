// What a player keeps at the table beside the sheet: hit points, hit dice,
// conditions, exhaustion and which counters a rest refills. One record in
// global_state, so it goes where the character values go (saved, switched,
// reset, undone); the rules that change it live in src/table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/counts.hpp"

namespace rollbook {

inline constexpr double hit_points_limit = 9999;  // maximum, temporary
inline constexpr double hit_dice_limit = 20;      // a level
inline constexpr double exhaustion_limit = 6;

// What a rest refills of a counter (rest1..rest10).
enum class Refill : std::uint8_t { neither = 0, short_rest = 1, long_rest = 2 };

// The conditions of the game's rules, in the order a list shows them; a
// new one is a name here, and its count follows.
inline constexpr std::array condition_names = {
    "blinded",       "charmed",    "deafened",  "frightened", "grappled",
    "incapacitated", "invisible",  "paralyzed", "petrified",  "poisoned",
    "prone",         "restrained", "stunned",   "unconscious"};
inline constexpr int condition_count = static_cast<int>(condition_names.size());

// The place in the list of the condition of that name ("prone"); -1 for none.
constexpr int condition_named(std::string_view name) {
  for (int k = 0; k < condition_count; ++k)
    if (name == condition_names[static_cast<std::size_t>(k)]) return k;
  return -1;
}

struct TableValues {
  double hp = 0;     // current, 0 to hpmax
  double hpmax = 0;  // 0: not set yet
  double hptemp = 0;
  double hitdicemax = 0;  // 0: not set yet
  double hitdiceleft = 0;
  double conditions = 0;  // bit k set: condition_names[k]
  double exhaustion = 0;
  std::array<double, resource_rows> rest{};  // Refill codes
  bool operator==(const TableValues&) const = default;
};

// Brings every value into its range, whole, NaN to its start value.
void clamp(TableValues& t);

bool has_condition(const TableValues& t, int k);
void set_condition(TableValues& t, int k, bool on);
Refill refill_of(const TableValues& t, int row);

// The file's form of the conditions: the set names, comma-separated, in the
// list's order ("poisoned,prone"); and back, any case, blanks and unknown
// names passed over.
std::string conditions_text(double mask);
double conditions_mask(std::string_view text);

}  // namespace rollbook
