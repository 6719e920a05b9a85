/*
 * Pins the values a fresh game starts with, the bounds `clamp` holds its numbers to, and the
 * helpers that turn numbers into whole counts, modifiers and text. Two tests start a headless
 * harness and read its live state; the others work on a bare `GlobalState` or on plain numbers.
 * The bounds are checked one field at a time from a table, and a harness test then shows the same
 * bounding at work within a frame, ahead of the text drawn from it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "front/headless/headless.hpp"
#include "shell/global_state.hpp"

namespace rollbook {
namespace {

TEST(GlobalState, FirstStartHasTheStartValues) {
  headless::Harness h;
  const GlobalState& g = h.state();
  // Exactly one seeding by the end of start-up: a count of 0 or 2 fails here.
  EXPECT_EQ(h.random.seeded, 1);
  EXPECT_EQ(h.room(), Room::room_dice);
  EXPECT_EQ(g.profile, 1);
  EXPECT_EQ(g.profilename1, "Profile 1");
  EXPECT_EQ(g.profilename4, "Profile 4");
  for (double score :
       {g.strength, g.dexterity, g.constitution, g.intelligence, g.wisdom, g.charisma})
    EXPECT_EQ(score, 10);
  EXPECT_EQ(g.proficiency, 2);
  EXPECT_EQ(g.hitdice, 1);
  EXPECT_EQ(g.diceamount, 1);
  EXPECT_EQ(g.dcustomn, 1);
  EXPECT_EQ(g.saves, 0);
  EXPECT_EQ(g.failures, 0);
  for (double mark : g.prof) EXPECT_EQ(mark, 0);
}

constexpr double inf = std::numeric_limits<double>::infinity();
// NaN compares false with everything, itself included, so a plain test against a low and a high
// bound would let it through. It also means a row may use it as input but never as the expected
// result.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct ClampCase {
  // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
  // underscores and needs each name to be unique; hence "m150" for -150 and "2_5" for 2.5.
  const char* name;
  // A pointer to member lets one test body set and read whichever field a row names, provided that
  // field is a double.
  double GlobalState::*field;
  double in;
  double out;
};

class Clamp : public testing::TestWithParam<ClampCase> {};

TEST_P(Clamp, BringsTheFieldIntoItsBounds) {
  GlobalState g;
  g.*GetParam().field = GetParam().in;
  clamp(g);
  EXPECT_EQ(g.*GetParam().field, GetParam().out);
}

// The bounds differ by field. Dice counts lose their fraction (2.5 gives 2) and are then at least
// 1, so 0.5 gives 1, while hitdice keeps a fraction from 1 up (1.5 stays). Infinity lands on the
// nearer bound, but NaN gives the field's start value: 10 for strength, 2 for proficiency, 0 for
// saves. A profile of 7 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, Clamp,
    testing::Values(ClampCase{"dcustomn_0", &GlobalState::dcustomn, 0, 1},
                    ClampCase{"dcustomn_55", &GlobalState::dcustomn, 55, 40},
                    ClampCase{"dcustomn_40", &GlobalState::dcustomn, 40, 40},
                    ClampCase{"diceamount_0", &GlobalState::diceamount, 0, 1},
                    ClampCase{"diceamount_100", &GlobalState::diceamount, 100, 100},
                    ClampCase{"strength_150", &GlobalState::strength, 150, 99},
                    ClampCase{"strength_m150", &GlobalState::strength, -150, -99},
                    ClampCase{"dexterity_m100", &GlobalState::dexterity, -100, -99},
                    ClampCase{"constitution_100", &GlobalState::constitution, 100, 99},
                    ClampCase{"intelligence_m99", &GlobalState::intelligence, -99, -99},
                    ClampCase{"wisdom_120", &GlobalState::wisdom, 120, 99},
                    ClampCase{"charisma_m120", &GlobalState::charisma, -120, -99},
                    ClampCase{"proficiency_m3", &GlobalState::proficiency, -3, 0},
                    ClampCase{"proficiency_120", &GlobalState::proficiency, 120, 99},
                    ClampCase{"hitdice_0", &GlobalState::hitdice, 0, 1},
                    ClampCase{"hitdice_m4", &GlobalState::hitdice, -4, 1},
                    ClampCase{"hitdice_250", &GlobalState::hitdice, 250, 250},
                    ClampCase{"saves_m1", &GlobalState::saves, -1, 0},
                    ClampCase{"saves_5", &GlobalState::saves, 5, 3},
                    ClampCase{"failures_m1", &GlobalState::failures, -1, 0},
                    ClampCase{"failures_4", &GlobalState::failures, 4, 3},
                    ClampCase{"profile_7", &GlobalState::profile, 7, 7},
                    // Beyond the game's own bounds: what a hand-made file may bring.
                    ClampCase{"diceamount_1000", &GlobalState::diceamount, 1000, 1000},
                    ClampCase{"diceamount_1001", &GlobalState::diceamount, 1001, 1000},
                    ClampCase{"diceamount_1e9", &GlobalState::diceamount, 1e9, 1000},
                    ClampCase{"diceamount_inf", &GlobalState::diceamount, inf, 1000},
                    ClampCase{"diceamount_minus_inf", &GlobalState::diceamount, -inf, 1},
                    ClampCase{"diceamount_nan", &GlobalState::diceamount, nan, 1},
                    ClampCase{"diceamount_2_5", &GlobalState::diceamount, 2.5, 2},
                    ClampCase{"diceamount_0_5", &GlobalState::diceamount, 0.5, 1},
                    ClampCase{"hitdice_150", &GlobalState::hitdice, 150, 150},
                    ClampCase{"hitdice_1e6", &GlobalState::hitdice, 1e6, 1e6},
                    ClampCase{"hitdice_1e300", &GlobalState::hitdice, 1e300, 1e6},
                    ClampCase{"hitdice_inf", &GlobalState::hitdice, inf, 1e6},
                    ClampCase{"hitdice_nan", &GlobalState::hitdice, nan, 1},
                    // "Keeps hitdice at 1 or more": a file's 0.5 would draw "D0.5".
                    ClampCase{"hitdice_0_5", &GlobalState::hitdice, 0.5, 1},
                    ClampCase{"hitdice_0_999", &GlobalState::hitdice, 0.999, 1},
                    ClampCase{"hitdice_1e_minus_300", &GlobalState::hitdice, 1e-300, 1},
                    ClampCase{"hitdice_1_5_stays", &GlobalState::hitdice, 1.5, 1.5},
                    ClampCase{"hitdice_minus_0", &GlobalState::hitdice, -0.0, 1},
                    ClampCase{"dcustomn_2_5", &GlobalState::dcustomn, 2.5, 2},
                    ClampCase{"dcustomn_39_9", &GlobalState::dcustomn, 39.9, 39},
                    ClampCase{"dcustomn_0_5", &GlobalState::dcustomn, 0.5, 1},
                    ClampCase{"dcustomn_nan", &GlobalState::dcustomn, nan, 1},
                    ClampCase{"dcustomn_inf", &GlobalState::dcustomn, inf, 40},
                    ClampCase{"strength_nan", &GlobalState::strength, nan, 10},
                    ClampCase{"charisma_minus_inf", &GlobalState::charisma, -inf, -99},
                    ClampCase{"proficiency_nan", &GlobalState::proficiency, nan, 2},
                    ClampCase{"saves_nan", &GlobalState::saves, nan, 0},
                    ClampCase{"failures_nan", &GlobalState::failures, nan, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clamp, LeavesMarksAndNamesAlone) {
  GlobalState g;
  g.prof[3] = 2;
  g.profilename2 = "";
  clamp(g);
  EXPECT_EQ(g.prof[3], 2);
  EXPECT_EQ(g.profilename2, "");
}

TEST(Clamp, RunsEveryFrameBeforeDrawing) {
  headless::Harness h;
  // Written straight into the live state, so only the frame that follows can bring it down to 40.
  h.state().dcustomn = 55;  // as a load could bring
  h.frames(1);
  EXPECT_EQ(h.state().dcustomn, 40);
  // Must be an ASSERT: it ends the test when no text is found there, before the next line
  // dereferences the result.
  ASSERT_TRUE(h.text_at(48, 386));
  EXPECT_EQ(h.text_at(48, 386)->text, "D40");
}

TEST(WholeIn, GivesARollableCountForAnyNumber) {
  // Converting a double beyond int's range is undefined in C++, so 1e300 and the infinities have
  // to meet the bounds before the conversion. NaN takes the low bound.
  const std::tuple<double, int> cases[] = {{2.5, 2},  {0, 1},    {-3, 1},     {nan, 1},
                                           {inf, 40}, {-inf, 1}, {1e300, 40}, {40, 40}};
  for (auto [v, want] : cases) EXPECT_EQ(whole_in(v, 1, 40), want) << v;
}

TEST(AbilityModifier, WorkedValues) {
  // Half the distance from 10, rounded down and not toward zero: 7 gives -1.5 and so -2, and -99
  // gives -54.5 and so -55. Odd scores below 10 are the rows that would catch a plain integer
  // division.
  const std::pair<double, double> cases[] = {{99, 44}, {11, 0}, {10, 0},    {9, -1}, {8, -1},
                                             {7, -2},  {1, -5}, {-99, -55}, {0, -5}, {-1, -6}};
  for (auto [score, modifier] : cases) EXPECT_EQ(ability_modifier(score), modifier) << score;
}

TEST(NumberText, NumbersAndModifiers) {
  EXPECT_EQ(format_number(12), "12");
  EXPECT_EQ(format_number(-3), "-3");
  // Negative zero equals zero yet would print as "-0" through the usual formatting, so its sign
  // has to be dropped.
  EXPECT_EQ(format_number(-0.0), "0");
  EXPECT_EQ(format_number(2.5), "2.5");
  EXPECT_EQ(format_modifier(0), "+0");
  EXPECT_EQ(format_modifier(4), "+4");
  EXPECT_EQ(format_modifier(-1), "-1");
}

}  // namespace
}  // namespace rollbook
