/*
 * Turns the profile's scores into the whole numbers a typed roll can name, each held to a range.
 */
#include "dice/sheet_numbers.hpp"

#include "shell/caster_values.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

namespace {

int modifier(double score) {
  // The score is limited before the modifier is taken, not after.
  return static_cast<int>(
      ability_modifier(whole_in(score, static_cast<int>(score_min), static_cast<int>(score_max))));
}

// The caster's spell attack bonus, whole; empty until the profile keeps a
// spellcasting ability.
std::optional<int> spell_attack_bonus(const GlobalState& g) {
  const std::optional<double> bonus = caster_attack_bonus(g);
  // Empty is kept apart from 0, so the parser can refuse @spell with a message instead of adding
  // nothing.
  if (!bonus) return std::nullopt;
  return whole_in(*bonus, -999, 999);
}

}  // namespace

SheetNumbers sheet_numbers(const GlobalState& g) {
  SheetNumbers n;
  n.str = modifier(g.strength);
  n.dex = modifier(g.dexterity);
  n.con = modifier(g.constitution);
  n.intel = modifier(g.intelligence);
  n.wis = modifier(g.wisdom);
  n.cha = modifier(g.charisma);
  n.prof = whole_in(g.proficiency, 0, 99);
  n.spell = spell_attack_bonus(g);
  return n;
}

}  // namespace rollbook
