/*
 * Rolls an attack from its two texts and reports it as one line. Both texts are checked before any
 * die is thrown, so a faulty damage cannot leave a to-hit rolled alone. The to-hit's natural faces
 * then decide whether damage is rolled and whether its dice are doubled.
 */
#include "dice/attack_roll.hpp"

#include "dice/sheet_numbers.hpp"
#include "dice/typed_critical.hpp"
#include "dice/typed_test.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// A 20 is critical at any range. With range 19 a 19 counts as well but an 18 does not; with 18 all
// three do.
bool is_critical(const TypedResult& r, int range) {
  return r.twenties > 0 || (range <= 19 && r.nineteens > 0) || (range <= 18 && r.eighteens > 0);
}

std::string damage_said(Game& g, const TypedRoll& damage, bool critical) {
  const TypedRoll rolled = critical ? doubled_dice(damage) : damage;
  // The damage is no d20 test: it leaves the choice and the chips waiting.
  const TypedTest t = roll_typed_test(g, rolled, false);
  const std::string total = t.res.has_total ? std::to_string(t.total) : "no total";
  return std::string(critical ? "critical, " : "") + "damage " + total + " (" +
         named_parts(rolled, t) + ")" + t.tail;
}

}  // namespace

TypedRoll parse_attack_part(std::string_view text, const GlobalState& g) {
  TypedRoll r = parse_typed_roll(text, sheet_numbers(g));
  // The parser's own error is kept, and the two checks below see only text that parsed.
  if (!r.ok()) return r;
  if (r.repeats != 1)
    r.error = "one roll only: no repeat count in an attack";
  else if (!r.label.empty())
    r.error = "no label in an attack: its name says what it is";
  return r;
}

// The to-hit is looked at first, so its error is the one told when both are wrong. One empty part
// is fine as long as the other is given.
std::string attack_refusal(const Attack& a, const GlobalState& g) {
  if (a.hit.empty() && a.damage.empty()) return "An attack needs a to-hit or a damage";
  if (!a.hit.empty())
    if (const TypedRoll r = parse_attack_part(a.hit, g); !r.ok()) return "To hit: " + r.error;
  if (!a.damage.empty())
    if (const TypedRoll r = parse_attack_part(a.damage, g); !r.ok()) return "Damage: " + r.error;
  return {};
}

std::string roll_attack(Game& g, const Attack& a) {
  if (std::string why = attack_refusal(a, g.state()); !why.empty()) {
    why = a.name + ": " + why;
    g.set_notice(why, false, true);
    return why;
  }
  const int range = critical_range(g.state());
  std::string line = a.name + ": ";
  std::string mark;
  // Stays false without a to-hit, so an attack of damage alone rolls its plain dice.
  bool critical = false;
  if (!a.hit.empty()) {
    const TypedRoll hit = parse_attack_part(a.hit, g.state());
    const TypedTest t = roll_typed_test(g, hit);
    const TypedResult& r = t.res;
    line += "to hit " + typed_test_said(t) + t.tail;
    mark = attack_call(r.twenties, r.nineteens, r.eighteens, r.ones, range);
    // Settled before the ones are looked at: when the result counts both a 20 and a 1, the
    // critical wins and damage is rolled.
    critical = is_critical(r, range);
    // A natural 1 misses: no damage is rolled.
    if (!critical && r.ones > 0) {
      g.result(line, mark);
      return line + ", " + mark;
    }
  }
  if (!a.damage.empty()) {
    if (!a.hit.empty()) line += ", ";
    line += damage_said(g, parse_attack_part(a.damage, g.state()), critical);
  }
  // The mark goes to the History as a separate argument; only the returned line has it appended.
  g.result(line, mark);
  return mark.empty() ? line : line + ", " + mark;
}

}  // namespace rollbook
