/*
 * Derives the spell attack bonus and save DC from the global state, reads typed ability names and
 * bounds the stored caster values. The DC builds on the attack bonus, so both are empty when no
 * ability is chosen. Score lookup and typed names share one numbering, 1 to 6 in the order of
 * spell_ability_names.
 */
#include "shell/caster_values.hpp"

#include <cmath>

#include "draw/utf8.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

namespace {

double bounded(double v, double lo, double hi, double start) {
  // NaN fails both comparisons below and would pass through floor unchanged, so it is caught
  // first.
  if (std::isnan(v)) return start;
  if (v < lo) return lo;
  if (v > hi) return hi;
  return std::floor(v);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

double ability_score(const GlobalState& g, int k) {
  constexpr double GlobalState::*scores[] = {&GlobalState::strength,     &GlobalState::dexterity,
                                             &GlobalState::constitution, &GlobalState::intelligence,
                                             &GlobalState::wisdom,       &GlobalState::charisma};
  static_assert(std::size(scores) == spell_ability_names.size());
  // k must be 1 to 6; caster_attack_bonus returns on 0 before it gets here.
  return g.*scores[static_cast<std::size_t>(k - 1)];
}

int chosen_ability(const GlobalState& g) {
  return whole_in(g.caster.spellability, 0, spell_ability_count);
}

}  // namespace

std::optional<double> caster_attack_bonus(const GlobalState& g) {
  const int k = chosen_ability(g);
  if (k == 0) return std::nullopt;
  return g.proficiency + ability_modifier(ability_score(g, k));
}

std::optional<double> caster_save_dc(const GlobalState& g) {
  const std::optional<double> bonus = caster_attack_bonus(g);
  if (!bonus) return std::nullopt;
  // With proficiency 3 and a modifier of 2 the bonus is 5 and the DC 13.
  return 8 + *bonus;
}

std::optional<int> spell_ability_named(std::string_view typed) {
  std::string t(trimmed(typed));
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (t.empty() || t == "none") return 0;
  for (int k = 1; k <= spell_ability_count; ++k) {
    const std::string_view name = spell_ability_names[static_cast<std::size_t>(k - 1)];
    // Only the full name or exactly three letters match: "wis" gives 5, "wisd" gives nullopt.
    if (t == name || (t.size() == 3 && name.substr(0, 3) == t)) return k;
  }
  return std::nullopt;
}

void clamp(CasterValues& c) {
  for (std::size_t k = 0; k < c.slotmax.size(); ++k) {
    // The maximum is bounded first because it limits the used count: 25 slots with 22 used become
    // 20 and 20.
    c.slotmax[k] = bounded(c.slotmax[k], 0, slot_limit, 0);
    c.slotused[k] = bounded(c.slotused[k], 0, c.slotmax[k], 0);
  }
  c.pactmax = bounded(c.pactmax, 0, pact_limit, 0);
  c.pactlevel = bounded(c.pactlevel, 1, slot_levels, 1);
  c.pactused = bounded(c.pactused, 0, c.pactmax, 0);
  c.spellability = bounded(c.spellability, 0, spell_ability_count, 0);
  c.concentration = bounded(c.concentration, 0, 1, 0);
  // Cut only when long: a frame's clamp leaves a short name as it is.
  if (c.concentrationspell.size() > spell_name_limit)
    c.concentrationspell = first_code_points(c.concentrationspell, spell_name_limit);
}

}  // namespace rollbook
