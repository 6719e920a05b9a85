/*
 * Keeps a caster's spell slots, pact slots, spellcasting ability and concentration. Slots are
 * stored as a maximum and a number used, so what is left is worked out when a line is written. The
 * steps read and change the game's state directly, and most announce the line they return.
 * Concentration takes a longer path: damage may end it outright, else a save is offered, and a
 * failed save leads to a second question. Which question is open is remembered between the calls,
 * as the answer arrives later through choose.
 */
#include "table/caster.hpp"

#include <algorithm>
#include <cmath>

#include "draw/utf8.hpp"

namespace rollbook {

namespace {

// Returns a view into the text passed in, so that text must outlive the result.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole number from 0 to hi, blanks around it allowed.
std::optional<int> whole_number(std::string_view typed, int hi) {
  typed = trimmed(typed);
  // Three characters at most keep the sum below within 999, so it cannot overflow. "007" is read
  // as 7, "0007" is refused.
  if (typed.empty() || typed.size() > 3) return std::nullopt;
  int v = 0;
  for (const char c : typed) {
    // Digits alone are taken, so "-1", "+2" and "2.5" are refused rather than read in part.
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > hi) return std::nullopt;
  return v;
}

std::string n(double v) { return format_number(v); }

bool is_level(int level) { return level >= 1 && level <= slot_levels; }
// Level 1 is at index 0. The level must have passed is_level first, as level 0 would wrap to a
// huge index.
std::size_t at(int level) { return static_cast<std::size_t>(level - 1); }

std::string level_name(int level) { return "level " + std::to_string(level); }
std::string capital(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

std::string left_of(double used, double max) { return n(max - used) + " of " + n(max) + " left"; }

std::string slots_said(const CasterValues& c, int level) {
  const double max = c.slotmax[at(level)];
  return capital(level_name(level)) +
         " slots: " + (max > 0 ? left_of(c.slotused[at(level)], max) : std::string("none"));
}

std::string pact_said(const CasterValues& c) {
  if (c.pactmax <= 0) return "Pact slots: none";
  return "Pact slots: " + left_of(c.pactused, c.pactmax) + " (level " + n(c.pactlevel) + ")";
}

// Announces the line and hands it back, so a step can end in one return.
std::string said(Game& g, std::string line) {
  g.announce(line);
  return line;
}

}  // namespace

// Levels without slots are left out, so the numbers do not tell their level. With maximums 4 and 3
// and one first-level slot used the line is "Slots 3 3"; two pact slots left add ", pact 2", or
// make "Pact 2" alone.
std::string slots_line(const CasterValues& c) {
  std::string line;
  for (int level = 1; level <= slot_levels; ++level) {
    const double max = c.slotmax[at(level)];
    if (max > 0) line += " " + n(std::max(0.0, max - c.slotused[at(level)]));
  }
  if (!line.empty()) line = "Slots" + line;
  if (c.pactmax > 0)
    line += (line.empty() ? "Pact " : ", pact ") + n(std::max(0.0, c.pactmax - c.pactused));
  return line;
}

std::string concentration_line(const CasterValues& c) {
  if (c.concentration == 0) return "";
  return c.concentrationspell.empty() ? "Concentrating" : "Concentrating: " + c.concentrationspell;
}

// Half the damage, rounded down, but at least 10: 21 gives 10, 25 gives 12.
int concentration_dc(int damage) { return std::max(10, damage / 2); }

std::string spell_numbers_line(const GlobalState& g) {
  const std::optional<double> dc = caster_save_dc(g);
  if (!dc) return "Set a spellcasting ability";
  // The attack bonus is used without a test of its own, so it must have a value whenever the save
  // DC has one.
  return "Spell save DC " + n(*dc) + ", spell attack " + format_modifier(*caster_attack_bonus(g));
}

// `k` counts from 1 here, with 0 for no ability, hence the step back by one for the list of names.
std::string spell_ability_title(int k) {
  if (k < 1 || k > spell_ability_count) return "None";
  return capital(spell_ability_names[static_cast<std::size_t>(k - 1)]);
}

// Adds a part to `said` for what was really restored, so a rest with nothing spent stays silent.
// It announces nothing itself: the rest joins the parts into its own line.
void caster_rest(CasterValues& c, bool long_rest, std::vector<std::string>& said) {
  if (long_rest) {
    bool any = false;
    for (double& used : c.slotused) {
      // Noted before the count is cleared on the next line, or no spent slot would be seen.
      any = any || used > 0;
      used = 0;
    }
    if (any) said.emplace_back("spell slots restored");
  }
  // Outside the long-rest branch: pact slots come back on a short rest too.
  if (c.pactused > 0) {
    c.pactused = 0;
    said.push_back("pact slots " + n(c.pactmax) + " / " + n(c.pactmax));
  }
}

std::string CasterSteps::spend_slot(Game& g, int level) {
  if (!is_level(level)) return "";
  CasterValues& c = g.state().caster;
  // A reference into the state, so the change below is stored at once and the line counts it: with
  // 1 of 4 used, spending makes it 2 and says "2 of 4 left".
  double& used = c.slotused[at(level)];
  const double max = c.slotmax[at(level)];
  if (max <= 0) return said(g, "No " + level_name(level) + " slots; set a maximum first");
  if (used >= max) return said(g, "No " + level_name(level) + " slots left");
  used += 1;
  return said(g, capital(level_name(level)) + " slot spent: " + left_of(used, max));
}

std::string CasterSteps::restore_slot(Game& g, int level) {
  if (!is_level(level)) return "";
  CasterValues& c = g.state().caster;
  double& used = c.slotused[at(level)];
  const double max = c.slotmax[at(level)];
  if (max <= 0) return said(g, "No " + level_name(level) + " slots; set a maximum first");
  // Stops at 0 used, so restoring cannot leave more slots than the maximum.
  if (used <= 0) return said(g, capital(level_name(level)) + " slots are full");
  used -= 1;
  return said(g, capital(level_name(level)) + " slot restored: " + left_of(used, max));
}

std::string CasterSteps::set_slot_max(Game& g, int level, std::string_view typed) {
  if (!is_level(level)) return "";
  const std::optional<int> max = whole_number(typed, static_cast<int>(slot_limit));
  if (!max) return said(g, "Slots are a whole number from 0 to 20; nothing changed");
  CasterValues& c = g.state().caster;
  c.slotmax[at(level)] = *max;
  // Keeps used within the new maximum. Lowering 4 to 2 with 3 used leaves 2 used and none left;
  // raising the maximum leaves the used count alone.
  c.slotused[at(level)] = std::min<double>(c.slotused[at(level)], *max);
  return said(g, slots_said(c, level));
}

std::string CasterSteps::set_slot_maxes(Game& g, std::string_view typed) {
  // The typed text is read in full into this array before the state is touched, so a bad part
  // anywhere changes nothing. Levels not typed stay 0: "4 3" also takes away the slots of levels 3
  // to 9.
  std::array<double, slot_levels> maxes{};
  std::size_t count = 0;
  std::string_view rest = typed;
  while (true) {
    const std::size_t end = rest.find_first_of(" ,\t");
    const std::string_view part = rest.substr(0, end);
    // Separators side by side, as in "4, 3", give an empty part, which is passed over and does not
    // count as a level.
    if (!part.empty()) {
      const std::optional<int> v = whole_number(part, static_cast<int>(slot_limit));
      // A tenth number is refused here, before it could be written past the array's end.
      if (!v || count == maxes.size())
        return said(g, "Type up to 9 maximums from 0 to 20, level 1 first; nothing changed");
      maxes[count++] = *v;
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  CasterValues& c = g.state().caster;
  for (std::size_t k = 0; k < maxes.size(); ++k) {
    c.slotmax[k] = maxes[k];
    c.slotused[k] = std::min(c.slotused[k], maxes[k]);
  }
  const std::string line = slots_line(c);
  // With no spell slots the line is empty or begins with "Pact", and neither would answer what was
  // typed.
  return said(g, line.rfind("Slots", 0) == 0 ? line : "No spell slots");
}

std::string CasterSteps::spend_pact(Game& g) {
  CasterValues& c = g.state().caster;
  if (c.pactmax <= 0) return said(g, "No pact slots; set a maximum first");
  if (c.pactused >= c.pactmax) return said(g, "No pact slots left");
  c.pactused += 1;
  return said(
      g, "Pact slot spent: " + left_of(c.pactused, c.pactmax) + " (level " + n(c.pactlevel) + ")");
}

std::string CasterSteps::restore_pact(Game& g) {
  CasterValues& c = g.state().caster;
  if (c.pactmax <= 0) return said(g, "No pact slots; set a maximum first");
  if (c.pactused <= 0) return said(g, "Pact slots are full");
  c.pactused -= 1;
  return said(g, "Pact slot restored: " + left_of(c.pactused, c.pactmax) + " (level " +
                     n(c.pactlevel) + ")");
}

// The pact slots' counterpart of set_slot_max: one pool with one level for all of it, so there is
// a single count to bring within the new maximum.
std::string CasterSteps::set_pact_max(Game& g, std::string_view typed) {
  const std::optional<int> max = whole_number(typed, static_cast<int>(pact_limit));
  if (!max) return said(g, "Pact slots are a whole number from 0 to 9; nothing changed");
  CasterValues& c = g.state().caster;
  c.pactmax = *max;
  c.pactused = std::min<double>(c.pactused, *max);
  return said(g, pact_said(c));
}

std::string CasterSteps::set_pact_level(Game& g, int level) {
  if (!is_level(level)) return "";
  g.state().caster.pactlevel = level;
  return said(g, "Pact slot level " + std::to_string(level));
}

std::string CasterSteps::set_ability(Game& g, int k) {
  // 0 is accepted and clears the ability; numbers outside the list are ignored without a line.
  if (k < 0 || k > spell_ability_count) return "";
  g.state().caster.spellability = k;
  if (k == 0) return said(g, "No spellcasting ability");
  return said(
      g, "Spellcasting ability " + spell_ability_title(k) + ": " + spell_numbers_line(g.state()));
}

std::string CasterSteps::spell_attack(Game& g) {
  const std::optional<double> bonus = caster_attack_bonus(g.state());
  if (!bonus) return said(g, "Set a spellcasting ability");
  // A game may have no roller attached, so the pointer is tested before each use.
  if (!rolls_) return said(g, "No dice in this game");
  return rolls_->spell_attack(g, *bonus);
}

std::string CasterSteps::concentrate(Game& g, std::string_view spell) {
  CasterValues& c = g.state().caster;
  // Bad bytes are dealt with before the cut, so the limit counts code points of valid text.
  const std::string name = first_code_points(valid_utf8(trimmed(spell)), spell_name_limit);
  const bool had = c.concentration != 0;
  // Copied before it is overwritten, as the line names the spell that ends. Going from Haste to
  // Bless says "Concentrating: Bless, Haste ends"; the same name again mentions no ending.
  const std::string old = c.concentrationspell;
  c.concentration = 1;
  c.concentrationspell = name;
  std::string line = concentration_line(c);
  if (had && old != name) line += ", " + (old.empty() ? std::string("the old one") : old) + " ends";
  return said(g, line);
}

std::string CasterSteps::end_concentration(Game& g) {
  CasterValues& c = g.state().caster;
  if (c.concentration == 0) return said(g, "Not concentrating");
  const std::string old = c.concentrationspell;
  c.concentration = 0;
  c.concentrationspell.clear();
  return said(g, old.empty() ? "Concentration ends" : "Concentration on " + old + " ends");
}

// Expects the damage to have been taken already. At 0 hit points concentration ends with no save.
// The part is returned unannounced and in lower case, as the damage line carries it after a comma.
std::string CasterSteps::damaged(Game& g) {
  CasterValues& c = g.state().caster;
  if (c.concentration == 0 || g.state().table.hp > 0) return "";
  const std::string old = c.concentrationspell;
  c.concentration = 0;
  c.concentrationspell.clear();
  return old.empty() ? "concentration ends" : "concentration on " + old + " ends";
}

void CasterSteps::offer_save(Game& g, int amount) {
  if (g.state().caster.concentration == 0) return;
  // Kept until the answer comes. Damage taken before then replaces it, so the roll uses the latest
  // DC.
  dc_ = concentration_dc(amount);
  asked_ = Asked::save;
  g.offer_choices("Concentration: Constitution save, DC " + std::to_string(dc_), {"Roll the save"},
                  *this);
}

void CasterSteps::choose(Game& g, std::size_t index) {
  const Asked asked = asked_;
  // Cleared before acting, so one question takes one answer and a second call does nothing. A
  // failed save sets it again below for the follow-up question.
  asked_ = Asked::none;
  if (asked == Asked::end) {
    // The index follows the order in which the choices were offered: 0 ends concentration, and the
    // other choice leaves it as it is.
    if (index == 0) end_concentration(g);
    return;
  }
  // Nothing to save for once concentration ended meanwhile (another
  // profile shown, or ended by hand).
  if (asked != Asked::save || index != 0 || !rolls_ || g.state().caster.concentration == 0) return;
  const CasterRolls::Save save = rolls_->concentration_save(g, dc_);
  const CasterValues& c = g.state().caster;
  // Concentration is looked at again after the roll, so the second question is not asked when
  // there is nothing left to end.
  if (save.held || c.concentration == 0) return;
  asked_ = Asked::end;
  const std::string spell = c.concentrationspell.empty() ? "" : " on " + c.concentrationspell;
  g.offer_choices("Save failed: end concentration" + spell + "?", {"End concentration", "Keep it"},
                  *this);
}

}  // namespace rollbook
