/*
 * Keeps the table record within its ranges and turns the conditions between a bit mask and a list
 * of names. The values are stored as doubles, so they pass through one bounding helper before they
 * are used as a mask or a refill code. The text form goes through the same name table in both
 * directions, which lets written conditions be read back to the same mask.
 */
#include "shell/table_values.hpp"

#include <cmath>

namespace rollbook {

namespace {

// NaN is tested by name because it fails both comparisons and would otherwise come out of floor
// unchanged. `hi` is returned as it is, so it has to be whole already.
double bounded(double v, double hi) {
  if (std::isnan(v) || v < 0) return 0;
  if (v > hi) return hi;
  return std::floor(v);
}

// The lowest 14 bits set, 16383: one bit for each condition.
constexpr double all_conditions = (1 << condition_count) - 1;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Only `a` is lowered, so `b` must be lower case already, as the names in condition_names are.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != b[i]) return false;
  return true;
}

}  // namespace

// Each maximum is bounded before the value that depends on it. With hpmax 24.7 and hp 30, hpmax
// becomes 24 and then hp becomes 24; in the other order hp could stay above its maximum.
void clamp(TableValues& t) {
  t.hpmax = bounded(t.hpmax, hit_points_limit);
  t.hp = bounded(t.hp, t.hpmax);
  t.hptemp = bounded(t.hptemp, hit_points_limit);
  t.hitdicemax = bounded(t.hitdicemax, hit_dice_limit);
  t.hitdiceleft = bounded(t.hitdiceleft, t.hitdicemax);
  t.conditions = bounded(t.conditions, all_conditions);
  t.exhaustion = bounded(t.exhaustion, exhaustion_limit);
  for (double& r : t.rest) r = bounded(r, static_cast<double>(Refill::long_rest));
}

bool has_condition(const TableValues& t, int k) {
  if (k < 0 || k >= condition_count) return false;
  // The shift binds tighter than the `&`, so this moves bit k to the bottom and then tests it.
  return (static_cast<int>(t.conditions) >> k & 1) != 0;
}

void set_condition(TableValues& t, int k, bool on) {
  if (k < 0 || k >= condition_count) return;
  int mask = static_cast<int>(bounded(t.conditions, all_conditions));
  mask = on ? mask | 1 << k : mask & ~(1 << k);
  t.conditions = mask;
}

Refill refill_of(const TableValues& t, int row) {
  if (row < 0 || row >= resource_rows) return Refill::neither;
  return static_cast<Refill>(bounded(t.rest[static_cast<std::size_t>(row)], 2));
}

std::string conditions_text(double mask) {
  const int m = static_cast<int>(bounded(mask, all_conditions));
  std::string out;
  for (int k = 0; k < condition_count; ++k) {
    if ((m >> k & 1) == 0) continue;
    if (!out.empty()) out += ',';
    out += condition_names[static_cast<std::size_t>(k)];
  }
  return out;
}

// Repeated names set the same bit again, and order does not matter: "Prone, poisoned" gives bits
// 10 and 9, 1024 + 512 = 1536. Empty text makes one pass, matches no name and gives 0.
double conditions_mask(std::string_view text) {
  int mask = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma left, `comma` is npos and substr takes all the remaining text, so the last
    // name is read before the loop ends.
    const std::string_view name = trimmed(text.substr(0, comma));
    for (int k = 0; k < condition_count; ++k)
      if (same_name(name, condition_names[static_cast<std::size_t>(k)])) mask |= 1 << k;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return mask;
}

}  // namespace rollbook
