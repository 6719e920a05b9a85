#include "sheet/caster_rolls.hpp"

#include <algorithm>

#include "sheet/check_table.hpp"
#include "sheet/d20_roll.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// The rolls screen's row of the Constitution save.
const CheckLayout& constitution_save() {
  const auto* row = std::find_if(
      std::begin(check_rows), std::end(check_rows),
      [](const CheckLayout& r) { return r.mark > 18 && r.ability == &GlobalState::constitution; });
  return *row;
}

std::string joined(const D20Roll& d) { return d.said() + (d.plain() ? " " : ", "); }

}  // namespace

std::string SheetCasterRolls::spell_attack(Game& g, double bonus) {
  // An attack: Bless, Bane and a flat bonus that wait apply to it.
  const D20Roll d = roll_d20(g, D20Test::attack);
  const std::string line = "Spell attack: " + format_number(d.kept + bonus + d.chips.total) + " (" +
                           joined(d) + format_modifier(bonus) + d.chips_said() + ")";
  const int k = d.kept;
  const std::string mark =
      attack_call(k == 20, k == 19, k == 18, k == 1, critical_range(g.state()));
  g.result(line, mark);
  return mark.empty() ? line : line + ", " + mark;
}

CasterRolls::Save SheetCasterRolls::concentration_save(Game& g, int dc) {
  const CheckLayout& row = constitution_save();
  const GlobalState& s = g.state();
  const double mod = ability_modifier(s.*row.ability);
  // Any mark but 0 counts, as on the rolls screen.
  const double bonus = s.prof[static_cast<std::size_t>(row.mark - 1)] != 0 ? s.proficiency : 0;
  // A saving throw: Bless, Bane and a flat bonus that wait apply to it.
  const D20Roll d = roll_d20(g, D20Test::save);
  const double total = d.kept + mod + bonus + d.chips.total;
  const bool held = total >= dc;
  const std::string line = std::string(row.name) + ": " + format_number(total) + " (" + joined(d) +
                           format_modifier(mod) + " +" + format_number(bonus) + d.chips_said() +
                           "), DC " + std::to_string(dc) + (held ? ", held" : ", failed");
  const std::string mark = d.natural();
  g.result(line, mark);
  return {mark.empty() ? line : line + ", " + mark, held};
}

}  // namespace rollbook
