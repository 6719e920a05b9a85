/*
 * Applies each step to the TableValues it is handed and turns those values into the lines a player
 * reads. A typed text passes parse_amount before a step gets it as a number, and amount_refusal
 * words the failure. A maximum of 0 means "not set" throughout: the setters fill the current value
 * when they leave 0, and the dock's line asks for hit points instead of showing numbers.
 */
#include "table/hit_points.hpp"

#include <algorithm>

#include "shell/global_state.hpp"

namespace rollbook {

namespace {

double at_most(double v, double hi) { return v > hi ? hi : v; }

}  // namespace

std::optional<int> parse_amount(std::string_view typed) {
  while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
  while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
  // Five characters are just enough for "9,999", and they keep v far from overflow.
  if (typed.empty() || typed.size() > 5) return std::nullopt;
  int v = 0;
  int digits = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    // In "9,999" the comma has 4 characters from itself to the end; in "99,99" it has 3 and falls
    // through to the refusal.
    const char c = typed[i];
    // "9,999": a comma only before the last three digits.
    if (c == ',' && i > 0 && typed.size() - i == 4) continue;
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0 || v < 1 || v > amount_limit) return std::nullopt;
  return v;
}

std::string amount_refusal(std::string_view typed) {
  if (typed.find_first_not_of(" \t") == std::string_view::npos)
    return "Type a number of hit points first";
  return "Type a whole number from 1 to 9,999; nothing changed";
}

// 8 damage on 27 with 5 temporary takes 5 from the temporary ones and the other 3 from current,
// leaving 24.
void take_damage(TableValues& t, int amount) {
  const double from_temp = std::min<double>(t.hptemp, amount);
  t.hptemp -= from_temp;
  t.hp = std::max(0.0, t.hp - (amount - from_temp));
}

void heal(TableValues& t, int amount) { t.hp = at_most(t.hp + amount, t.hpmax); }

void give_temp(TableValues& t, int amount) { t.hptemp = std::max<double>(t.hptemp, amount); }

void set_max(TableValues& t, int amount) {
  // Read before hpmax is overwritten. Going back to 0 brings current to 0 too, so the next maximum
  // counts as a first one again.
  const bool first = t.hpmax == 0;
  t.hpmax = std::clamp<double>(amount, 0, hit_points_limit);
  t.hp = first ? t.hpmax : at_most(t.hp, t.hpmax);
}

// As with hit points, the first maximum gives all dice: 5 gives 5 / 5. Lowering it to 3 then
// leaves 3, and raising it adds none.
void set_hit_dice_max(TableValues& t, int amount) {
  const bool first = t.hitdicemax == 0;
  t.hitdicemax = std::clamp<double>(amount, 0, hit_dice_limit);
  t.hitdiceleft = first ? t.hitdicemax : at_most(t.hitdiceleft, t.hitdicemax);
}

std::string hit_points_said(const TableValues& t) {
  return "HP " + format_number(t.hp) + " / " + format_number(t.hpmax);
}

std::string hit_points_line(const TableValues& t) {
  if (t.hpmax <= 0) return "Set hit points";
  std::string line = hit_points_said(t);
  if (t.hptemp > 0) line += " +" + format_number(t.hptemp);
  if (t.hp <= 0) line += " \xE2\x80\x94 death saves";
  return line;
}

std::string condition_title(int k) {
  if (k < 0 || k >= condition_count) return "";
  std::string name = condition_names[static_cast<std::size_t>(k)];
  // Relies on the name starting with a lower-case ASCII letter; the capital goes into the local
  // copy.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::string conditions_line(const TableValues& t) {
  std::string line;
  // Names come out in the order of condition_names, whatever order they were set in.
  for (int k = 0; k < condition_count; ++k) {
    if (!has_condition(t, k)) continue;
    if (!line.empty()) line += ", ";
    line += condition_title(k);
  }
  if (t.exhaustion > 0) {
    if (!line.empty()) line += ", ";
    line += "Exhaustion " + format_number(t.exhaustion);
  }
  return line;
}

std::string conditions_count(const TableValues& t) {
  int n = t.exhaustion > 0 ? 1 : 0;
  for (int k = 0; k < condition_count; ++k) n += has_condition(t, k) ? 1 : 0;
  if (n == 0) return "";
  return std::to_string(n) + (n == 1 ? " condition" : " conditions");
}

}  // namespace rollbook
