// At the table: hit points with temporary ones, hit dice, rests that refill
// what they are marked to, conditions, and the desktop's prompts and panels
// for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/profile_pick.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"
#include "support/table_parts.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using parts::master;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using presses::tab_y;
using presses::undo;
using table_parts::counter;
using table_parts::hp;
using table_parts::table;
using table_parts::values;

// The panel's step, then the frame a front end runs after it.
std::string step(Harness& h, HitPointStep s, std::string_view typed) {
  // The line is taken before the frame runs, so a test can compare what the step returned with the
  // values and announcements as they stand after the frame.
  std::string said = table(h).hit_points(h.game(), s, typed);
  h.frames(1);
  return said;
}

// --- Hit points ---

struct HitPointCase {
  // Printed with a failed check, since the generated test names only number the cases.
  const char* what;
  TableValues start;
  HitPointStep step;
  // Handed to the step as typed text, so it has to be one that parse_amount accepts, 1 to 9999.
  int amount;
  // The three values expected after the step, named as in TableValues.
  double hp, hpmax, hptemp;
};

// Each rule has its edges here. For 27 with 5 temporary, 3 damage leaves 2 temporary and touches
// nothing else, while 8 uses up the 5 and takes 3 from current. The cases for a maximum differ in
// where they start: from 0 it fills the current hit points, from 31 it only caps them.
const HitPointCase hit_point_cases[] = {
    {"damage takes temporary hit points first", hp(27, 31, 5), HitPointStep::damage, 3, 27, 31, 2},
    {"damage past the temporary ones goes on to current", hp(27, 31, 5), HitPointStep::damage, 8,
     24, 31, 0},
    {"damage stops at 0", hp(27, 31, 0), HitPointStep::damage, 9999, 0, 31, 0},
    {"damage equal to what is left gives exactly 0", hp(4, 31, 2), HitPointStep::damage, 6, 0, 31,
     0},
    {"healing is capped at the maximum", hp(27, 31, 5), HitPointStep::heal, 10, 31, 31, 5},
    {"healing from 0", hp(0, 31, 0), HitPointStep::heal, 4, 4, 31, 0},
    {"healing at the maximum changes nothing", hp(31, 31, 0), HitPointStep::heal, 1, 31, 31, 0},
    {"a higher temporary value replaces the lower", hp(20, 31, 3), HitPointStep::temp, 5, 20, 31,
     5},
    {"a lower temporary value never adds", hp(20, 31, 5), HitPointStep::temp, 2, 20, 31, 5},
    {"the first maximum fills current hit points", hp(0, 0, 0), HitPointStep::max, 31, 31, 31, 0},
    {"a lower maximum brings current down to it", hp(27, 31, 0), HitPointStep::max, 20, 20, 20, 0},
    {"a higher maximum leaves current as it was", hp(27, 31, 0), HitPointStep::max, 40, 27, 40, 0},
    {"a higher maximum leaves current at 0", hp(0, 31, 0), HitPointStep::max, 40, 0, 40, 0},
    {"a maximum at the limit", hp(27, 31, 0), HitPointStep::max, 9999, 27, 9999, 0},
};

class HitPoints : public ::testing::TestWithParam<HitPointCase> {};

// All three values are checked in every case, so a step that also moves a value it should leave
// alone fails too.
TEST_P(HitPoints, FollowTheTablesRules) {
  const HitPointCase& c = GetParam();
  Harness h;
  // The start is written straight into the state, past the steps, so a case may begin at values
  // such as 0 / 31 without playing up to them.
  values(h) = c.start;
  step(h, c.step, std::to_string(c.amount));
  EXPECT_EQ(values(h).hp, c.hp) << c.what;
  EXPECT_EQ(values(h).hpmax, c.hpmax) << c.what;
  EXPECT_EQ(values(h).hptemp, c.hptemp) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Steps, HitPoints, ::testing::ValuesIn(hit_point_cases));

// The refusals fail at different points: "10000" fits in five characters but is over the limit,
// "99,99" and ",999" have the comma in the wrong place, "1e3" and "2.5" hold a character that is
// no digit, and the last is made of bytes outside ASCII.
TEST(HitPointAmount, TakesAWholeNumberFromOneTo9999Only) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"5", 5},   {" 12 ", 12},        {"9999", 9999}, {"9,999", 9999}, {"1", 1},
      {"0", {}},  {"10000", {}},       {"-3", {}},     {"2.5", {}},     {"abc", {}},
      {"", {}},   {"1e3", {}},         {"99,99", {}},  {",999", {}},    {"5 5", {}},
      {"+5", {}}, {"\xEF\xBC\x95", {}}};
  for (const auto& [typed, want] : cases) EXPECT_EQ(parse_amount(typed), want) << typed;
}

TEST(HitPointAmount, AnythingElseSaysWhyAndChangesNothing) {
  Harness h;
  values(h) = hp(27, 31, 5);
  // A copy of the whole TableValues, so a change to any field shows, not only to the hit points.
  const TableValues before = values(h);
  for (const char* typed : {"0", "ten", "10000", "-4", "3.5"}) {
    const std::string said = step(h, HitPointStep::damage, typed);
    EXPECT_EQ(said, "Type a whole number from 1 to 9,999; nothing changed") << typed;
    EXPECT_EQ(values(h), before) << typed;
  }
  // Blanks alone count as nothing typed, which has a line of its own.
  EXPECT_EQ(step(h, HitPointStep::heal, "  "), "Type a number of hit points first");
  EXPECT_EQ(h.announcer.lines.back(), "Type a number of hit points first");
  EXPECT_EQ(values(h), before);
}

// The steps build on each other: the first maximum fills 31, 4 damage leaves 27, and a maximum of
// 0 caps current at 0 and returns the sheet to "not set".
TEST(HitPointAmount, DamageWaitsForAMaximumAndAMaximumMayGoBackToNotSet) {
  Harness h;
  EXPECT_EQ(step(h, HitPointStep::damage, "5"), "Set the maximum hit points first");
  // The refused damage must leave the values exactly as a new sheet has them.
  EXPECT_EQ(values(h), TableValues{});
  EXPECT_EQ(step(h, HitPointStep::max, "31"), "Maximum hit points 31: HP 31 / 31");
  EXPECT_EQ(step(h, HitPointStep::damage, "4"), "Damage 4: HP 27 / 31");
  EXPECT_EQ(step(h, HitPointStep::max, "0"), "Maximum hit points 0: Set hit points");
  EXPECT_EQ(values(h).hp, 0);
  // 21 is a valid amount but above the limit of 20, so the hit dice step refuses it with its own
  // words instead of cutting it down to 20.
  EXPECT_EQ(step(h, HitPointStep::hit_dice, "21"),
            "Hit dice are a level, 1 to 20; nothing changed");
  EXPECT_EQ(step(h, HitPointStep::hit_dice, "5"), "Hit dice 5 / 5");
}

TEST(DockLine, SaysHitPointsAndTheConditionsSet) {
  EXPECT_EQ(hit_points_line(hp(27, 31, 5)), "HP 27 / 31 +5");
  EXPECT_EQ(hit_points_line(hp(27, 31, 0)), "HP 27 / 31");
  EXPECT_EQ(hit_points_line(hp(0, 0, 0)), "Set hit points");
  EXPECT_EQ(hit_points_line(hp(0, 31, 0)), "HP 0 / 31 \u2014 death saves");
  // Temporary hit points do not hide the death saves: those depend on current hit points alone.
  EXPECT_EQ(hit_points_line(hp(0, 31, 4)), "HP 0 / 31 +4 \u2014 death saves");
  TableValues t;
  EXPECT_EQ(conditions_line(t), "");
  // Prone is set first and still read second, because the line follows the fixed order of the
  // names.
  set_condition(t, condition_named("prone"), true);
  set_condition(t, condition_named("poisoned"), true);
  t.exhaustion = 2;
  EXPECT_EQ(conditions_line(t), "Poisoned, Prone, Exhaustion 2");
  set_condition(t, condition_named("prone"), false);
  t.exhaustion = 0;
  EXPECT_EQ(conditions_line(t), "Poisoned");
}

// Where the names do not fit, the dock says how many are set; exhaustion
// counts as one.
TEST(DockLine, CountsTheConditionsSet) {
  TableValues t;
  EXPECT_EQ(conditions_count(t), "");
  t.exhaustion = 1;
  EXPECT_EQ(conditions_count(t), "1 condition");
  set_condition(t, condition_named("poisoned"), true);
  EXPECT_EQ(conditions_count(t), "2 conditions");
  // With exhaustion still at 1, all conditions give condition_count + 1; the next step takes that
  // one away again.
  for (int k = 0; k < condition_count; ++k) set_condition(t, k, true);
  EXPECT_EQ(conditions_count(t), std::to_string(condition_count + 1) + " conditions");
  t.exhaustion = 0;
  EXPECT_EQ(conditions_count(t), std::to_string(condition_count) + " conditions");
}

// A counter the player has not touched: its default name (or none) and a
// maximum of 1, refilled by no rest. Any one of them set puts it in use.
TEST(RefillList, ACounterIsInUseOnceNamedGivenAMaximumOrARefill) {
  // Each case differs from an untouched counter in one thing, so a case that fails names the test
  // that was lost.
  struct Case {
    const char* what;
    const char* name;
    double rqm;
    Refill refill;
    bool in_use;
  };
  const Case cases[] = {
      {"as a load leaves it", "Resource 3", 1, Refill::neither, false},
      {"a name taken away", "", 1, Refill::neither, false},
      {"another row's default name", "Resource 4", 1, Refill::neither, true},
      {"named", "Rage", 1, Refill::neither, true},
      {"the default name in other case", "resource 3", 1, Refill::neither, true},
      {"a maximum of 2", "Resource 3", 2, Refill::neither, true},
      {"a refill on a short rest", "Resource 3", 1, Refill::short_rest, true},
      {"a refill on a long rest", "Resource 3", 1, Refill::long_rest, true},
  };
  for (const Case& c : cases) {
    TableValues t;
    // Index 2 is the third counter, here and in the call below; that is why "Resource 3" is its
    // default name and "Resource 4" is not.
    t.rest[2] = static_cast<double>(c.refill);
    const ResourceRow row{1, c.rqm, c.name};
    EXPECT_EQ(counter_in_use(t, row, 2), c.in_use) << c.what;
  }
}

// --- Hit dice ---

TEST(SpendHitDie, RollsTheHitDiePlusConstitutionAndHeals) {
  Harness h;
  // The values are chosen so that each part of the line can be told apart: a 5 on the D8 plus 2
  // for constitution 14 is 7, and 10 + 7 is 17.
  h.state().hitdice = 8;
  h.state().constitution = 14;  // +2
  values(h) = hp(10, 31, 0);
  values(h).hitdicemax = 5;
  values(h).hitdiceleft = 3;
  h.random.push({5});
  EXPECT_EQ(table(h).spend_hit_die(h.game()), "Hit die: 7 (D8 5 +2), HP 17 / 31, hit dice 2 left");
  h.frames(1);
  EXPECT_EQ(h.random.asked.back(), (std::pair<int, int>{1, 8}));
  EXPECT_EQ(values(h).hp, 17);
  EXPECT_EQ(values(h).hitdiceleft, 2);
  ASSERT_FALSE(h.game().history().entries().empty());
  // History and the announcer must carry the same line the call returned, word for word.
  EXPECT_EQ(h.game().history().entries().front().line,
            "Hit die: 7 (D8 5 +2), HP 17 / 31, hit dice 2 left");
  EXPECT_EQ(h.announcer.lines.back(), "Hit die: 7 (D8 5 +2), HP 17 / 31, hit dice 2 left");
}

TEST(SpendHitDie, HealsAtLeastOneAndNeverPastTheMaximum) {
  Harness h;
  h.state().hitdice = 6;
  h.state().constitution = 1;  // -5
  values(h) = hp(30, 31, 0);
  values(h).hitdicemax = values(h).hitdiceleft = 2;
  // One value for each of the two dice spent below, used in this order.
  h.random.push({2, 6});
  // 2 - 5 is -3, raised to the least healing of 1, so 30 becomes 31.
  EXPECT_EQ(table(h).spend_hit_die(h.game()), "Hit die: 1 (D6 2 -5), HP 31 / 31, hit dice 1 left");
  values(h).hp = 25;
  h.state().constitution = 20;
  // 6 + 5 is 11, and 25 + 11 would be 36: the line still says 11 while the hit points stop at 31.
  EXPECT_EQ(table(h).spend_hit_die(h.game()), "Hit die: 11 (D6 6 +5), HP 31 / 31, hit dice 0 left");
  EXPECT_EQ(values(h).hp, 31);
}

// A die spent at full hit points would heal nothing: none is spent, nothing
// rolled. One hit point short, it is spent as ever.
TEST(SpendHitDie, AtFullHitPointsSaysSoAndSpendsNone) {
  struct Case {
    const char* what;
    TableValues start;
    const char* said;
    double left;
  };
  // The temporary ones do not count towards being full, and an unset maximum gets its own line
  // although 0 / 0 is also equal. Only the case one short of the maximum spends a die.
  const Case cases[] = {
      {"at the maximum", hp(31, 31, 0), "Hit points are full", 3},
      {"at the maximum with temporary ones", hp(31, 31, 5), "Hit points are full", 3},
      {"one short of it", hp(30, 31, 0), "Hit die: 1 (D6 1 +0), HP 31 / 31, hit dice 2 left", 2},
      {"with no maximum set", hp(0, 0, 0), "Set the maximum hit points first", 3},
  };
  for (const Case& c : cases) {
    Harness h;
    h.state().hitdice = 6;
    values(h) = c.start;
    values(h).hitdicemax = 5;
    values(h).hitdiceleft = 3;
    h.random.push({1});
    // Counted just before the call, so the checks measure what this call adds and not what setting
    // up the harness did.
    const std::size_t asked = h.random.asked.size();
    const std::size_t kept = h.game().history().entries().size();
    EXPECT_EQ(table(h).spend_hit_die(h.game()), c.said) << c.what;
    EXPECT_EQ(h.announcer.lines.back(), c.said) << c.what;
    EXPECT_EQ(values(h).hitdiceleft, c.left) << c.what;
    // Three dice were left at the start, so an expected count below 3 marks the case that rolls
    // and is written to the history once.
    const bool spent = c.left < 3;
    EXPECT_EQ(h.random.asked.size(), asked + (spent ? 1 : 0)) << c.what;
    EXPECT_EQ(h.game().history().entries().size(), kept + (spent ? 1 : 0)) << c.what;
  }
}

TEST(SpendHitDie, WithNoneLeftSaysSoAndRollsNothing) {
  Harness h;
  values(h) = hp(10, 31, 0);
  // Only the maximum is set; the dice left stay at their starting 0. Hit points are below the
  // maximum, so it is the lack of dice that stops the step.
  values(h).hitdicemax = 5;
  const std::size_t asked = h.random.asked.size();
  const std::size_t kept = h.game().history().entries().size();
  EXPECT_EQ(table(h).spend_hit_die(h.game()), "No hit dice left");
  EXPECT_EQ(h.random.asked.size(), asked);
  EXPECT_EQ(h.game().history().entries().size(), kept);
  EXPECT_EQ(values(h).hp, 10);
}

// --- Rests ---

// Rage (1) refills on a short rest, Ki (2) on a long one, Luck (3) on
// neither, Song (4) on a short rest but stands above its maximum.
void set_counters(Harness& h) {
  // The rows cover what a rest can meet: an empty counter, a partly used one, one that no rest
  // refills, and one above its maximum, 6 of 4, which a refill must not bring down.
  const struct {
    const char* name;
    double rq, rqm;
    Refill refill;
  } rows[] = {{"Rage", 0, 3, Refill::short_rest},
              {"Ki points", 2, 5, Refill::long_rest},
              {"Luck", 1, 3, Refill::neither},
              {"Song", 6, 4, Refill::short_rest}};
  // counter() takes rows from 1, while rows and rest are indexed from 0.
  for (int r = 1; r <= 4; ++r) {
    const auto& row = rows[r - 1];
    counter(h, r).rn = row.name;
    counter(h, r).rq = row.rq;
    counter(h, r).rqm = row.rqm;
    values(h).rest[static_cast<std::size_t>(r - 1)] = static_cast<double>(row.refill);
  }
  // Every value a long rest touches starts away from its rested state, so each has something to
  // change and to be put back.
  values(h).hp = 12;
  values(h).hpmax = 31;
  values(h).hptemp = 4;
  values(h).hitdicemax = 5;
  values(h).hitdiceleft = 1;
  values(h).exhaustion = 2;
  h.state().saves = 2;
  h.state().failures = 1;
  h.frames(1);
}

// The values a rest leaves on the counters above, and the one line it says about them.
struct RestCase {
  Rest kind;
  std::vector<double> rq;  // rows 1-4 after
  double hp, hptemp, hitdiceleft, exhaustion, saves;
  const char* said;
};

// Song is marked for a short rest but stays at 6 and goes unsaid in both cases. The long rest
// refills Rage as well as Ki points. Half of 5 hit dice is 2, so 1 left becomes 3, and exhaustion
// drops by one, from 2 to 1.
const RestCase rest_cases[] = {
    {Rest::short_rest, {3, 2, 1, 6}, 12, 4, 1, 2, 2, "Short rest: Rage 3 / 3"},
    {Rest::long_rest,
     {3, 5, 1, 6},
     31,
     0,
     3,
     1,
     0,
     "Long rest: HP 31 / 31, Rage 3 / 3, Ki points 5 / 5, hit dice 3 / 5, exhaustion 1, "
     "death saves cleared"},
};

class Rests : public ::testing::TestWithParam<RestCase> {};

// One test for both halves of the rule, since an exact undo can only be judged against a rest that
// did change something.
TEST_P(Rests, RefillWhatTheyAreMarkedForAndUndoPutsBackTheExactValues) {
  const RestCase& c = GetParam();
  Harness h;
  set_counters(h);
  // Taken before the rest, as the undo is compared with it field by field.
  const TableValues before = values(h);
  EXPECT_EQ(table(h).rest(h.game(), c.kind), c.said);
  // More than one frame runs on purpose: the rest's own changes, seen by a later frame, must not
  // count as the change that ends the offer.
  h.frames(2);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(counter(h, r).rq, c.rq[r - 1]) << "row " << r;
  EXPECT_EQ(values(h).hp, c.hp);
  EXPECT_EQ(values(h).hptemp, c.hptemp);
  EXPECT_EQ(values(h).hitdiceleft, c.hitdiceleft);
  EXPECT_EQ(values(h).exhaustion, c.exhaustion);
  EXPECT_EQ(h.state().saves, c.saves);
  EXPECT_EQ(h.announcer.lines.back(), c.said);
  EXPECT_EQ(h.game().notice().text, c.said);
  ASSERT_TRUE(h.game().can_undo()) << "the offer outlives the frames after the rest";

  EXPECT_TRUE(undo(h));
  // The exact values return, not maximums or zeros: the 4 temporary hit points, the single hit die
  // and the exhaustion of 2 are back.
  EXPECT_EQ(values(h), before);
  // The starting amounts from set_counters, with Song above its maximum again.
  const double rq[] = {0, 2, 1, 6};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(counter(h, r).rq, rq[r - 1]) << "row " << r;
  EXPECT_EQ(h.state().saves, 2);
  EXPECT_EQ(h.state().failures, 1);
  // The undo is used up once taken; it does not leave another behind.
  EXPECT_FALSE(h.game().can_undo());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Rests, ::testing::ValuesIn(rest_cases));

TEST(Rest, AChangeAfterItEndsItsUndo) {
  Harness h;
  set_counters(h);
  table(h).rest(h.game(), Rest::long_rest);
  h.frames(1);
  // Shows that the offer was there before the damage, so the check after it cannot pass for want
  // of one.
  ASSERT_TRUE(h.game().can_undo());
  step(h, HitPointStep::damage, "3");
  EXPECT_FALSE(h.game().can_undo()) << "an Undo never throws away later work";
}

TEST(Rest, HalfTheHitDiceComeBackAtLeastOne) {
  // Each row is maximum, left before, left after. Half of 1 rounds down to 0 and is raised to 1;
  // half of 5 is 2; 4 + 2 stops at the maximum of 5; 3 + 10 is 13; and with no hit dice at all the
  // least of one does not apply.
  const double cases[][3] = {{1, 0, 1}, {5, 0, 2}, {5, 4, 5}, {20, 3, 13}, {0, 0, 0}};
  for (const auto& c : cases) {
    Harness h;
    values(h).hitdicemax = c[0];
    values(h).hitdiceleft = c[1];
    table(h).rest(h.game(), Rest::long_rest);
    EXPECT_EQ(values(h).hitdiceleft, c[2]) << c[0] << " " << c[1];
  }
}

TEST(Rest, SaysOnlyWhatChanged) {
  Harness h;
  EXPECT_EQ(table(h).rest(h.game(), Rest::short_rest), "Short rest: nothing to refill");
  // Full hit points and no temporary ones, so the long rest has nothing to say about them.
  values(h) = hp(31, 31, 0);
  values(h).rest[0] = static_cast<double>(Refill::long_rest);  // Resource 1, already full
  values(h).rest[1] = static_cast<double>(Refill::short_rest);
  // An untouched counter has a maximum of 1, so emptying the second gives the one thing to refill,
  // and a long rest does so though it is marked for a short one.
  counter(h, 2).rq = 0;
  EXPECT_EQ(table(h).rest(h.game(), Rest::long_rest), "Long rest: Resource 2 1 / 1");
  // The first rest filled everything, so a second straight after it finds nothing.
  EXPECT_EQ(table(h).rest(h.game(), Rest::long_rest), "Long rest: nothing to refill");
}

// --- Conditions ---

TEST(Conditions, ToggleAndExhaustionStayInRange) {
  Harness h;
  EXPECT_EQ(table(h).toggle_condition(h.game(), condition_named("poisoned")), "Poisoned set");
  EXPECT_EQ(table(h).toggle_condition(h.game(), condition_named("blinded")), "Blinded set");
  EXPECT_EQ(table(h).toggle_condition(h.game(), condition_named("blinded")), "Blinded cleared");
  // condition_count is one past the last index: nothing is toggled and nothing said.
  EXPECT_EQ(table(h).toggle_condition(h.game(), condition_count), "");
  // Exhaustion is brought into 0 to 6, not refused: 9 gives 6 and -1 gives 0.
  EXPECT_EQ(table(h).set_exhaustion(h.game(), 9), "Exhaustion 6");
  EXPECT_EQ(table(h).set_exhaustion(h.game(), -1), "Exhaustion 0");
  EXPECT_EQ(conditions_text(values(h).conditions), "poisoned");
  // Reading names ignores case and blanks, and drops the unknown "flying", the empty part between
  // two commas and the repeated prone.
  EXPECT_EQ(conditions_mask("Poisoned, PRONE,flying,,prone"), conditions_mask("poisoned,prone"));
  // Written out in the fixed order of the conditions, not the order typed.
  EXPECT_EQ(conditions_text(conditions_mask("unconscious,blinded")), "blinded,unconscious");
}

// --- The desktop's prompts and panels ---

TEST(DesktopPrompts, RefillsAreALetterACounterAndConditionsAreTyped) {
  Harness h;
  // Either case of a letter is read, and the answer comes back in small letters with a "-" for
  // each counter the text did not reach.
  EXPECT_EQ(table(h).set_refills(h.game(), "sL-x"), "Refills sl--------");
  EXPECT_EQ(refill_of(values(h), 0), Refill::short_rest);
  EXPECT_EQ(refill_of(values(h), 1), Refill::long_rest);
  EXPECT_EQ(refill_of(values(h), 3), Refill::neither) << "an unknown letter is neither";
  // The text is longer than the row of counters; only the first ten letters are used.
  EXPECT_EQ(table(h).set_refills(h.game(), "lllllllllllllllllll"), "Refills llllllllll");
  // The typed list replaces the whole set, so the empty text in the next call clears it.
  EXPECT_EQ(table(h).set_conditions(h.game(), "Prone, poisoned, flying"), "Poisoned, Prone");
  EXPECT_EQ(table(h).set_conditions(h.game(), ""), "No conditions");
}

TEST(DesktopPanels, DrawOverACopyAndLeaveTheCanvasAsItIs) {
  Harness h;
  h.frames(1);
  // Extreme values on purpose: all conditions at once, a name of 5000 letters, a count of 1e300
  // and names that are empty or a line break. Drawing has to cope with them and still write to
  // `out` alone.
  values(h) = hp(9999, 9999, 9999);
  values(h).conditions = (1 << condition_count) - 1;
  values(h).exhaustion = 6;
  counter(h, 1).rn = std::string(5000, 'W');
  counter(h, 2).rq = 1e300;
  // A copy of the pixels, not a reference, or the comparison below would set the canvas against
  // itself.
  const Canvas before = h.face().canvas();
  Canvas out;
  // These commas have no blank after them, so draw_panel_said finds no place to break and treats
  // the 3000 as a single part.
  draw_table_panel(h.face().canvas(), values(h), table(h).counters(), std::string(3000, ','), out);
  draw_profile_list(h.face().canvas(), {std::string(4000, 'x'), "", "\n", "Wren"}, 4, out);
  // Four bytes a pixel over the full size, so one changed byte anywhere in the game's canvas fails
  // the test.
  EXPECT_TRUE(std::equal(before.data(), before.data() + Canvas::width * Canvas::height * 4,
                         h.face().canvas().data()));
}

}  // namespace
}  // namespace rollbook
