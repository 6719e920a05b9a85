/*
 * Carries out what a player does at the table: each step checks its input, changes the game's
 * state, then announces and returns one line saying what happened. A rest reaches furthest, into
 * hit points, counters, hit dice, exhaustion, death saves and the caster's slots, so it copies all
 * of these before and after its work. The copy from before serves Undo. The copy from after lets
 * the next frame's step tell whether anything else moved and, if not, offer the Undo again. Damage
 * also passes through the caster's steps, which may end concentration or ask for a save. The last
 * functions format a History entry for sharing.
 */
#include "table/at_table.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook {

namespace {

const char* rest_name(Rest kind) { return kind == Rest::short_rest ? "Short rest" : "Long rest"; }

// A counter that refills on a short rest refills on a long one too; one set to a long rest waits
// for that.
bool refills(Refill r, Rest kind) {
  return r == Refill::short_rest || (kind == Rest::long_rest && r == Refill::long_rest);
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

// Takes ownership of the counter access, which must not be null: the other methods use it
// unchecked.
AtTable::AtTable(std::unique_ptr<CounterAccess> counters) : counters_(std::move(counters)) {
  set_whole_run();
}

// A full copy, counters included, so later changes to the game do not reach it.
AtTable::Values AtTable::now(Game& g) {
  const GlobalState& s = g.state();
  return {s.table, s.saves, s.failures, counters_->rows(), s.caster};
}

bool AtTable::same(const Values& a, const Values& b) {
  if (!(a.table == b.table) || a.saves != b.saves || a.failures != b.failures ||
      !(a.caster == b.caster))
    return false;
  // Of a counter just its value is compared, as that is all a rest changes in it. A counter
  // renamed or given another maximum since does not count as a change here.
  for (std::size_t r = 0; r < a.counters.size(); ++r)
    if (a.counters[r].rq != b.counters[r].rq) return false;
  return true;
}

// Does its work once, on the first frame after a rest. If a value moved between the rest and this
// frame, the offer is not renewed, since Undo would wipe out that newer change too.
void AtTable::step(Game& g) {
  if (!fresh_) return;
  fresh_ = false;
  // The guard ends any offer when values change, a rest's own change
  // among them: the rest's offer stands again while nothing else moved.
  if (!g.can_undo() && same(now(g), after_)) g.offer_undo(offered_, *this);
}

// The tests run from the input to the state, and the first that fails supplies the line. A refused
// step changes nothing but is still announced.
std::string AtTable::hit_points(Game& g, HitPointStep step, std::string_view typed) {
  const std::optional<int> amount = parse_amount(typed);
  const bool maximum = step == HitPointStep::max || step == HitPointStep::hit_dice;
  // A maximum may be set back to 0 ("not set"); every other step needs 1 or more.
  const bool zero = maximum && typed.find_first_not_of(" \t0") == std::string_view::npos &&
                    typed.find('0') != std::string_view::npos;
  std::string said;
  bool damage = false;
  if (step == HitPointStep::hit_dice && amount && *amount > hit_dice_limit) {
    said = "Hit dice are a level, 1 to 20; nothing changed";
  } else if (!amount && !zero) {
    said = amount_refusal(typed);
  } else if (!maximum && g.state().table.hpmax <= 0) {
    said = "Set the maximum hit points first";
  } else {
    TableValues& t = g.state().table;
    // Without an amount this point is reached just for a typed zero, so the 0 here is what was
    // typed.
    const int n = amount.value_or(0);
    switch (step) {
      case HitPointStep::damage: {
        // Must come before caster_.damaged, which reads the hit points left to decide whether
        // concentration ends.
        take_damage(t, n);
        damage = true;
        said = "Damage " + std::to_string(n) + ": " + hit_points_line(t);
        // Said with the damage: concentration that ends at 0 hit points.
        const std::string ended = caster_.damaged(g);
        if (!ended.empty()) said += ", " + ended;
        break;
      }
      case HitPointStep::heal:
        heal(t, n);
        said = "Heal " + std::to_string(n) + ": " + hit_points_line(t);
        break;
      case HitPointStep::temp:
        give_temp(t, n);
        said = "Temporary hit points " + format_number(t.hptemp) + ": " + hit_points_line(t);
        break;
      case HitPointStep::max:
        set_max(t, n);
        said = "Maximum hit points " + std::to_string(n) + ": " + hit_points_line(t);
        break;
      case HitPointStep::hit_dice:
        set_hit_dice_max(t, n);
        said = "Hit dice " + format_number(t.hitdiceleft) + " / " + format_number(t.hitdicemax);
        break;
    }
  }
  g.announce(said);
  // Asked after the damage line is announced. The save is measured by the amount typed, not by the
  // hit points lost, so temporary hit points do not lower its DC. If the damage already ended
  // concentration, nothing is asked.
  if (damage) caster_.offer_save(g, amount.value_or(0));
  return said;
}

std::string AtTable::spend_hit_die(Game& g) {
  TableValues& t = g.state().table;
  // A die that could heal nothing is kept, and nothing is rolled.
  const char* refused = t.hpmax <= 0        ? "Set the maximum hit points first"
                        : t.hp >= t.hpmax   ? "Hit points are full"
                        : t.hitdiceleft < 1 ? "No hit dice left"
                                            : nullptr;
  if (refused) {
    std::string said = refused;
    g.announce(said);
    return said;
  }
  // The lower bound is 1 because the roll below needs at least one face to choose from.
  const int faces = whole_in(g.state().hitdice, 1, INT_MAX);
  const int roll = g.random().range(1, faces);
  const double mod = ability_modifier(g.state().constitution);
  // A die heals at least 1: a roll of 1 with a modifier of -3 would give -2 and counts as 1.
  const double healed = std::max(1.0, roll + mod);
  t.hitdiceleft -= 1;
  // Limited while still a double, as converting a double too large for an int is undefined.
  heal(t, static_cast<int>(std::min<double>(healed, hit_points_limit)));
  std::string said = "Hit die: " + format_number(healed) + " (D" + std::to_string(faces) + " " +
                     std::to_string(roll) + " " + format_modifier(mod) + "), " +
                     hit_points_said(t) + ", hit dice " + format_number(t.hitdiceleft) + " left";
  g.result(said);
  return said;
}

std::string AtTable::rest(Game& g, Rest kind) {
  // Copied before the first change: this is both what Undo puts back and what the lines below
  // compare with to say just what changed.
  const Values before = now(g);
  GlobalState& s = g.state();
  TableValues& t = s.table;
  std::string said;
  // The first part is led by ": " and later ones by ", ", so the rest's name can be put in front
  // at the end, once it is known whether there were any parts.
  const auto tell = [&said](const std::string& part) {
    said += said.empty() ? ": " : ", ";
    said += part;
  };
  if (kind == Rest::long_rest) {
    t.hp = t.hpmax;
    t.hptemp = 0;
    if (t.hp != before.table.hp || t.hptemp != before.table.hptemp) tell(hit_points_said(t));
  }
  // Worked on as a copy and handed back in one put after the loop and the caster's part.
  CounterRows counters = before.counters;
  for (std::size_t r = 0; r < counters.size(); ++r) {
    ResourceRow& row = counters[r];
    if (!refills(refill_of(t, static_cast<int>(r)), kind)) continue;
    // A refill raises to the maximum and never lowers a value above it.
    if (!(row.rq < row.rqm)) continue;
    row.rq = row.rqm;
    tell(row.rn + " " + format_number(row.rq) + " / " + format_number(row.rqm));
  }
  if (kind == Rest::long_rest) {
    // Half the maximum comes back, rounded down but at least 1, and never past the maximum. With a
    // maximum of 5 and 4 left, floor(2.5) = 2 and min(5, 6) = 5; with a maximum of 1, half rounds
    // to 0 and 1 comes back.
    if (t.hitdicemax > 0) {
      const double back = std::max(1.0, std::floor(t.hitdicemax / 2));
      t.hitdiceleft = std::min(t.hitdicemax, t.hitdiceleft + back);
      if (t.hitdiceleft != before.table.hitdiceleft)
        tell("hit dice " + format_number(t.hitdiceleft) + " / " + format_number(t.hitdicemax));
    }
    if (t.exhaustion > 0) {
      t.exhaustion -= 1;
      tell("exhaustion " + format_number(t.exhaustion));
    }
    // Tested before the two are cleared, or there would be nothing left to tell.
    if (s.saves != 0 || s.failures != 0) tell("death saves cleared");
    s.saves = 0;
    s.failures = 0;
  }
  std::vector<std::string> caster_said;
  // Called for both kinds of rest; the flag decides whether the spell slots come back along with
  // the pact slots.
  caster_rest(s.caster, kind == Rest::long_rest, caster_said);
  for (const std::string& part : caster_said) tell(part);
  counters_->put(counters);
  // Only what changed is said.
  said = rest_name(kind) + (said.empty() ? std::string(": nothing to refill") : said);
  before_ = before;
  // Read after the counters were put back, else the refilled values would be absent and the next
  // step would take them for a later change.
  after_ = now(g);
  offered_ = said;
  undone_ = std::string("Undone: the ") + (kind == Rest::short_rest ? "short" : "long") + " rest";
  // Tells the next step to look at the offer once more. The offer is also made right here, even
  // after a rest that found nothing to refill.
  fresh_ = true;
  g.announce(said);
  g.offer_undo(said, *this);
  return said;
}

// Puts back the whole table, the death saves and the caster from before the rest. Clearing
// `fresh_` first keeps the next step from offering the same Undo again.
void AtTable::undo(Game& g) {
  fresh_ = false;
  GlobalState& s = g.state();
  s.table = before_.table;
  s.saves = before_.saves;
  s.failures = before_.failures;
  s.caster = before_.caster;
  // Starts from the counters as they stand and changes their values alone, so names and maximums
  // keep what they have now.
  CounterRows counters = counters_->rows();
  for (std::size_t r = 0; r < counters.size(); ++r) counters[r].rq = before_.counters[r].rq;
  counters_->put(counters);
  g.set_notice(undone_);
  g.announce(undone_);
}

std::string AtTable::toggle_condition(Game& g, int k) {
  // An index out of range changes nothing, announces nothing and returns an empty line.
  if (k < 0 || k >= condition_count) return "";
  TableValues& t = g.state().table;
  const bool on = !has_condition(t, k);
  set_condition(t, k, on);
  std::string said = condition_title(k) + (on ? " set" : " cleared");
  g.announce(said);
  return said;
}

std::string AtTable::set_exhaustion(Game& g, int level) {
  TableValues& t = g.state().table;
  // A level outside the range is pulled to its nearer end, so -1 becomes 0.
  t.exhaustion = std::clamp<double>(level, 0, exhaustion_limit);
  std::string said = "Exhaustion " + format_number(t.exhaustion);
  g.announce(said);
  return said;
}

std::string AtTable::set_refill(Game& g, int row, Refill r) {
  if (row < 0 || row >= resource_rows) return "";
  // Stored as the enumerator's number, since the table holds its refills as doubles.
  g.state().table.rest[static_cast<std::size_t>(row)] = static_cast<double>(r);
  const std::string& name = counters_->rows()[static_cast<std::size_t>(row)].rn;
  const char* when = r == Refill::short_rest  ? "refills on a short rest"
                     : r == Refill::long_rest ? "refills on a long rest"
                                              : "refills on no rest";
  std::string said = name + " " + when;
  g.announce(said);
  return said;
}

std::string AtTable::set_conditions(Game& g, std::string_view typed) {
  TableValues& t = g.state().table;
  // Replaces the whole set: a condition left out of the typed text is cleared.
  t.conditions = conditions_mask(typed);
  const std::string line = conditions_line(t);
  std::string said = line.empty() ? "No conditions" : line;
  g.announce(said);
  return said;
}

std::string AtTable::set_refills(Game& g, std::string_view typed) {
  read_refills(typed, g.state().table);
  // Written from the table after reading, so the line shows what was taken from the typed text.
  std::string said = "Refills " + refills_text(g.state().table);
  g.announce(said);
  return said;
}

bool counter_in_use(const TableValues& t, const ResourceRow& row, int r) {
  // `r` counts from 0 and the default names from 1, so row 0 is unnamed while it is called
  // "Resource 1". An empty name counts as unnamed too.
  const bool named = !row.rn.empty() && row.rn != "Resource " + std::to_string(r + 1);
  return named || row.rqm > 1 || refill_of(t, r) != Refill::neither;
}

AtTable* at_table(Game& g) { return g.parts().at_table; }

std::string share_text(std::string_view profile_name, const HistoryEntry& e, int minutes_east) {
  constexpr std::int64_t day = 24 * 60;
  std::int64_t minutes = e.unix_ms / 60000 + minutes_east;
  // Brings the minutes into 0 to 1439 even when negative, as % keeps the sign. 00:30 UTC at 300
  // minutes west is -270; adding 1440 gives 1170, which is 19:30.
  minutes = ((minutes % day) + day) % day;
  return (e.who.empty() ? std::string(profile_name) : e.who) + " \xE2\x80\x94 " + e.line + ", " +
         two(static_cast<int>(minutes / 60)) + ":" + two(static_cast<int>(minutes % 60));
}

std::string share_text(std::string_view profile_name, const HistoryEntry& e) {
  const std::time_t at = static_cast<std::time_t>(e.unix_ms / 1000);
  std::tm local{};
  std::tm utc{};
  // The zone's offset at that moment, from the C library's two views of it.
  if (const std::tm* l = std::localtime(&at)) local = *l;
  // The first result was copied before this call because localtime and gmtime may return the same
  // static buffer.
  if (const std::tm* u = std::gmtime(&at)) utc = *u;
  int east = (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
  // The clock times alone miss a date line between the two views. 23:30 UTC and 01:30 local on the
  // next day give -1320 minutes, and adding 1440 makes 120. A difference beyond one day means the
  // year turned: local 1 January against 31 December UTC is below -1, so local is the day ahead.
  const int days = local.tm_yday - utc.tm_yday;
  if (days == 1 || days < -1) east += 24 * 60;
  if (days == -1 || days > 1) east -= 24 * 60;
  return share_text(profile_name, e, east);
}

}  // namespace rollbook
