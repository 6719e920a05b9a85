// The typed roll: what it accepts and rolls with scripted dice, what it
// refuses and says, and how the game takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dice/sheet_numbers.hpp"
#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"
#include "shell/global_state.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::ScriptedRandom;

struct Rolled {
  const char* text;
  std::vector<int> dice;  // handed out in order
  std::vector<std::pair<int, int>> asked;
  const char* line;
  std::int64_t total;
};

// Every die a generator is asked for, ranges checked, and the line it makes.
const Rolled rolled[] = {
    {"2d6+1d4+3", {4, 6, 2}, {{1, 6}, {1, 6}, {1, 4}}, "2d6+1d4+3: 15 (6, 4; 2; +3)", 15},
    {"d20", {13}, {{1, 20}}, "d20: 13 (13)", 13},
    {"1d20+5", {12}, {{1, 20}}, "1d20+5: 17 (12; +5)", 17},
    {"7", {}, {}, "7: 7 (+7)", 7},
    {"-3", {}, {}, "-3: -3 (-3)", -3},
    {"0", {}, {}, "0: 0 (+0)", 0},
    {"-d4", {3}, {{1, 4}}, "-d4: -3 (-3)", -3},
    {"1d20-1d4-2", {15, 3}, {{1, 20}, {1, 4}}, "1d20-1d4-2: 10 (15; -3; -2)", 10},
    {"2d8-2d4", {1, 8, 2, 4}, {{1, 8}, {1, 8}, {1, 4}, {1, 4}}, "2d8-2d4: 3 (8, 1; -4, -2)", 3},
    // Keep the highest, keep the lowest: the kept dice first, largest first.
    {"4d6kh3",
     {3, 6, 1, 4},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "4d6kh3: 13 (6, 4, 3, dropped 1)",
     13},
    {"4d6kl2", {3, 6, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "4d6kl2: 4 (3, 1, dropped 6, 4)", 4},
    {"2d20kh1", {7, 18}, {{1, 20}, {1, 20}}, "2d20kh1: 18 (18, dropped 7)", 18},
    {"2d20kl1", {7, 18}, {{1, 20}, {1, 20}}, "2d20kl1: 7 (7, dropped 18)", 7},
    {"3d4kh3", {1, 2, 3}, {{1, 4}, {1, 4}, {1, 4}}, "3d4kh3: 6 (3, 2, 1)", 6},
    {"-2d6kh1+1", {2, 5}, {{1, 6}, {1, 6}}, "-2d6kh1+1: -4 (-5, dropped -2; +1)", -4},
    // Blanks between tokens, any case.
    {"  2D6 + 1d4 +  3 ", {4, 6, 2}, {{1, 6}, {1, 6}, {1, 4}}, "2d6+1d4+3: 15 (6, 4; 2; +3)", 15},
    {"2d6 KL 1", {5, 2}, {{1, 6}, {1, 6}}, "2d6kl1: 2 (2, dropped 5)", 2},
    {"\t1d8\t-\t1", {8}, {{1, 8}}, "1d8-1: 7 (8; -1)", 7},
    {"007+d006", {6}, {{1, 6}}, "007+d006: 13 (+7; 6)", 13},
    // Bounds: 1 and 100 dice, 1 and 1000 faces, the largest constant.
    {"1d1", {1}, {{1, 1}}, "1d1: 1 (1)", 1},
    {"1d1000", {1000}, {{1, 1000}}, "1d1000: 1000 (1000)", 1000},
    {"1000000-1000000", {}, {}, "1000000-1000000: 0 (+1000000; -1000000)", 0},
};

TEST(TypedRoll, ExpressionsRollTheirDiceAndSayEveryOne) {
  for (const Rolled& c : rolled) {
    const TypedRoll r = parse_typed_roll(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ScriptedRandom random;
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(res.total, c.total) << c.text;
    EXPECT_EQ(random.asked, c.asked) << c.text;
  }
}

// Each operator and comparison of the notation, with its dice scripted. A
// rerolled die shows its first and last face, a raised or lowered one what it
// counts as, an exploded one "!", a counted one its mark.
const Rolled notation[] = {
    // Arithmetic: precedence, parentheses, division toward zero, unary minus.
    {"1+3*6", {}, {}, "1+3*6: 19 (+1; +3; *6)", 19},
    {"(1+3)*6", {}, {}, "(1+3)*6: 24 (+1; +3; *6)", 24},
    {"7/2", {}, {}, "7/2: 3 (+7; /2)", 3},
    {"-7/2", {}, {}, "-7/2: -3 (-7; /2)", -3},
    {"7/-2", {}, {}, "7/-2: -3 (+7; /-2)", -3},
    {"2*-3", {}, {}, "2*-3: -6 (+2; *-3)", -6},
    {"10-2*3", {}, {}, "10-2*3: 4 (+10; -2; *3)", 4},
    {"2-(3-4)", {}, {}, "2-(3-4): 3 (+2; -3; +4)", 3},
    {"((((((((((1))))))))))", {}, {}, "((((((((((1)))))))))): 1 (+1)", 1},
    {"2d6*2", {3, 5}, {{1, 6}, {1, 6}}, "2d6*2: 16 (5, 3; *2)", 16},
    {"( 1d8 + 2 ) * 2", {5}, {{1, 8}}, "(1d8+2)*2: 14 (5; +2; *2)", 14},
    {"-(2d6)", {3, 4}, {{1, 6}, {1, 6}}, "-(2d6): -7 (-4, -3)", -7},
    {"1d6/2", {5}, {{1, 6}}, "1d6/2: 2 (5; /2)", 2},
    // Dice: none, many faces, percentile, Fate.
    {"0d6", {}, {}, "0d6: 0 (no dice)", 0},
    {"0d6+1", {}, {}, "0d6+1: 1 (no dice; +1)", 1},
    {"1d1001", {1001}, {{1, 1001}}, "1d1001: 1001 (1001)", 1001},
    {"1d10000", {9999}, {{1, 10000}}, "1d10000: 9999 (9999)", 9999},
    {"d%", {57}, {{1, 100}}, "d%: 57 (57)", 57},
    {"2D%", {100, 1}, {{1, 100}, {1, 100}}, "2d%: 101 (100, 1)", 101},
    {"4dF", {-1, 0, 1, 1}, {{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}}, "4df: 1 (1, 1, 0, -1)", 1},
    {"-dF", {1}, {{-1, 1}}, "-df: -1 (-1)", -1},
    // Keep and drop.
    {"4d6k3", {3, 6, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "4d6k3: 13 (6, 4, 3, dropped 1)", 13},
    {"4d6dh1", {3, 6, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "4d6dh1: 8 (4, 3, 1, dropped 6)", 8},
    {"4d6dl1",
     {3, 6, 1, 4},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "4d6dl1: 13 (6, 4, 3, dropped 1)",
     13},
    {"4d6d2", {3, 6, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "4d6d2: 10 (6, 4, dropped 3, 1)", 10},
    {"4d6kh0", {3, 6, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "4d6kh0: 0 (dropped 6, 4, 3, 1)", 0},
    {"4d6dl4", {3, 6, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "4d6dl4: 0 (dropped 6, 4, 3, 1)", 0},
    {"3d6kh1kl1", {2, 5, 4}, {{1, 6}, {1, 6}, {1, 6}}, "3d6kh1kl1: 5 (5, dropped 4, 2)", 5},
    // Rerolls: while it shows X, once, each comparison; the last face counts.
    {"2d6r1", {1, 5, 1, 4}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "2d6r1: 9 (5, 1 \u2192 4)", 9},
    {"1d6rr1", {1, 1, 3}, {{1, 6}, {1, 6}, {1, 6}}, "1d6rr1: 3 (1 \u2192 3)", 3},
    {"1d6ro1", {1, 1}, {{1, 6}, {1, 6}}, "1d6ro1: 1 (1 \u2192 1)", 1},
    {"1d1ro1", {1, 1}, {{1, 1}, {1, 1}}, "1d1ro1: 1 (1 \u2192 1)", 1},
    {"1d6ro1", {4}, {{1, 6}}, "1d6ro1: 4 (4)", 4},
    {"2d6r<3", {2, 6, 5}, {{1, 6}, {1, 6}, {1, 6}}, "2d6r<3: 11 (6, 2 \u2192 5)", 11},
    {"1d6r>4", {6, 2}, {{1, 6}, {1, 6}}, "1d6r>4: 2 (6 \u2192 2)", 2},
    {"1d6r<=2", {2, 1, 3}, {{1, 6}, {1, 6}, {1, 6}}, "1d6r<=2: 3 (2 \u2192 3)", 3},
    {"1d6r>=5", {5, 6, 1}, {{1, 6}, {1, 6}, {1, 6}}, "1d6r>=5: 1 (5 \u2192 1)", 1},
    {"1d6r=3", {3, 4}, {{1, 6}, {1, 6}}, "1d6r=3: 4 (3 \u2192 4)", 4},
    {"1d6ro<3", {2, 1}, {{1, 6}, {1, 6}}, "1d6ro<3: 1 (2 \u2192 1)", 1},
    {"dFr=-1", {-1, 0}, {{-1, 1}, {-1, 1}}, "dfr=-1: 0 (-1 \u2192 0)", 0},
    // Explosions: at the highest face, or a comparison; the new die may explode.
    {"3d6!",
     {6, 2, 3, 6, 1},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "3d6!: 18 (6!, 6!, 3, 2, 1)",
     18},
    {"2d6e", {6, 3, 4}, {{1, 6}, {1, 6}, {1, 6}}, "2d6e: 13 (6!, 4, 3)", 13},
    {"2d6!>4", {5, 2, 6, 1}, {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, "2d6!>4: 14 (6!, 5!, 2, 1)", 14},
    {"1d6e5", {5, 6}, {{1, 6}, {1, 6}}, "1d6e5: 11 (6, 5!)", 11},
    {"1d6!<2", {1, 3}, {{1, 6}, {1, 6}}, "1d6!<2: 4 (3, 1!)", 4},
    {"1d6!>=6", {6, 2}, {{1, 6}, {1, 6}}, "1d6!>=6: 8 (6!, 2)", 8},
    {"1d6!<=1", {2}, {{1, 6}}, "1d6!<=1: 2 (2)", 2},
    {"1d6!=3", {3, 3, 1}, {{1, 6}, {1, 6}, {1, 6}}, "1d6!=3: 7 (3!, 3!, 1)", 7},
    {"2dF!", {1, 0, -1}, {{-1, 1}, {-1, 1}, {-1, 1}}, "2df!: 0 (1!, 0, -1)", 0},
    // Minimum and maximum per die.
    {"1d6mi3", {1}, {{1, 6}}, "1d6mi3: 3 (1 \u2192 3)", 3},
    {"2d6mi3", {5, 2}, {{1, 6}, {1, 6}}, "2d6mi3: 8 (5, 2 \u2192 3)", 8},
    {"1d6ma4", {6}, {{1, 6}}, "1d6ma4: 4 (6 \u2192 4)", 4},
    {"2d20ma15kh1", {20, 12}, {{1, 20}, {1, 20}}, "2d20ma15kh1: 15 (20 \u2192 15, dropped 12)", 15},
    // Counting successes, and failures taken off.
    {"4d6>=5",
     {5, 6, 4, 1},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "4d6>=5: 2 (6\u2713, 5\u2713, 4, 1)",
     2},
    {"6d10>7",
     {8, 7, 10, 1, 9, 3},
     {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}},
     "6d10>7: 3 (10\u2713, 9\u2713, 8\u2713, 7, 3, 1)",
     3},
    {"3d6<3", {2, 3, 1}, {{1, 6}, {1, 6}, {1, 6}}, "3d6<3: 2 (3, 2\u2713, 1\u2713)", 2},
    {"3d6<=3", {2, 3, 4}, {{1, 6}, {1, 6}, {1, 6}}, "3d6<=3: 2 (4, 3\u2713, 2\u2713)", 2},
    {"3d6=6", {6, 6, 5}, {{1, 6}, {1, 6}, {1, 6}}, "3d6=6: 2 (6\u2713, 6\u2713, 5)", 2},
    {"5d10>=8f1",
     {10, 1, 8, 5, 1},
     {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}},
     "5d10>=8f1: 0 (10\u2713, 8\u2713, 5, 1\u2717, 1\u2717)",
     0},
    {"3d10>=8f<3+1",
     {9, 2, 1},
     {{1, 10}, {1, 10}, {1, 10}},
     "3d10>=8f<3+1: 0 (9\u2713, 2\u2717, 1\u2717; +1)",
     0},
    {"-3d6>4", {5, 6, 1}, {{1, 6}, {1, 6}, {1, 6}}, "-3d6>4: -2 (-6\u2713, -5\u2713, -1)", -2},
    // A die that meets both conditions is a success, never a failure.
    {"6d6>=1f1",
     {1, 2, 3, 4, 5, 6},
     std::vector<std::pair<int, int>>(6, {1, 6}),
     "6d6>=1f1: 6 (6\u2713, 5\u2713, 4\u2713, 3\u2713, 2\u2713, 1\u2713)",
     6},
    {"4d6>=3f<=3",
     {3, 1, 5, 2},
     std::vector<std::pair<int, int>>(4, {1, 6}),
     "4d6>=3f<=3: 0 (5\u2713, 3\u2713, 2\u2717, 1\u2717)",
     0},
    // Chained in the order written: rerolls before the keep see other dice.
    {"4d6rr1kh3",
     {1, 3, 5, 6, 2},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "4d6rr1kh3: 14 (6, 5, 3, dropped 1 \u2192 2)",
     14},
    {"3d6!kh2",
     {6, 2, 3, 4},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "3d6!kh2: 10 (6!, 4, dropped 3, 2)",
     10},
    {"3d6kh2!",
     {6, 2, 3, 4},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "3d6kh2!: 13 (6!, 4, 3, dropped 2)",
     13},
    {"1d6ro1mi3", {1, 2}, {{1, 6}, {1, 6}}, "1d6ro1mi3: 3 (1 \u2192 2 \u2192 3)", 3},
    {"4d6mi2>=2",
     {1, 4, 2, 1},
     {{1, 6}, {1, 6}, {1, 6}, {1, 6}},
     "4d6mi2>=2: 4 (4\u2713, 1 \u2192 2\u2713, 2\u2713, 1 \u2192 2\u2713)",
     4},
    {"4d6 r1 kh3 !",
     {2, 1, 5, 6, 6, 3, 4},
     std::vector<std::pair<int, int>>(7, {1, 6}),
     "4d6r1kh3!: 24 (1 \u2192 6!, 6!, 5, 4, 3, dropped 2)",
     24},
    {"9d6r1r1r1r1r1r1r1r1",
     {2, 2, 2, 2, 2, 2, 2, 2, 2},
     std::vector<std::pair<int, int>>(9, {1, 6}),
     "9d6r1r1r1r1r1r1r1r1: 18 (2, 2, 2, 2, 2, 2, 2, 2, 2)",
     18},
    // A division by zero found while rolling gives no total; every die is said.
    {"10/(1d2-1)", {1}, {{1, 2}}, "10/(1d2-1): no total (+10; 1; -1), division by zero at 3", 0},
    // Totals up to 10^15 either way, and no further.
    {"1000000*1000000*1000",
     {},
     {},
     "1000000*1000000*1000: 1000000000000000 (+1000000; *1000000; *1000)",
     1000000000000000},
    {"-1000000*1000000*1000",
     {},
     {},
     "-1000000*1000000*1000: -1000000000000000 (-1000000; *1000000; *1000)",
     -1000000000000000},
    {"1000000*1000000*1001",
     {},
     {},
     "1000000*1000000*1001: no total (+1000000; *1000000; *1001), beyond 10^15",
     0},
    {"1000000*1000000*1000+1",
     {},
     {},
     "1000000*1000000*1000+1: no total (+1000000; *1000000; *1000; +1), beyond 10^15",
     0},
};

TEST(TypedRoll, TheNotationRollsEachOperatorAsWritten) {
  for (const Rolled& c : notation) {
    const TypedRoll r = parse_typed_roll(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ScriptedRandom random;
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(res.total, c.total) << c.text;
    EXPECT_EQ(res.has_total, res.line.find("no total") == std::string::npos) << c.text;
    EXPECT_EQ(random.asked, c.asked) << c.text;
  }
}

TEST(TypedRoll, TheBoundsAreRollsAtTheBoundAndErrorsOnePast) {
  std::string fifty = "1";
  for (int i = 1; i < 50; ++i) fifty += "+1";
  const TypedRoll r = parse_typed_roll(fifty);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.terms.size(), 50u);
  ScriptedRandom random;
  EXPECT_EQ(roll_typed(r, random).total, 50);
  EXPECT_EQ(parse_typed_roll(fifty + "+1").error, "more than 50 terms at 101");

  // 200 characters, blanks included, is still a roll; 201 is not.
  const std::string long_text = "1d6" + std::string(197, ' ');
  EXPECT_TRUE(parse_typed_roll(long_text).ok());
  EXPECT_EQ(parse_typed_roll(long_text + " ").error, "longer than 200 characters");
  EXPECT_EQ(parse_typed_roll(std::string(201, '1')).error, "longer than 200 characters");

  // A thousand dice written, in one term or in several; one more is refused.
  const TypedResult thousand = roll_typed(parse_typed_roll("1000d10000"), random);
  EXPECT_EQ(random.asked.size(), 1000u);
  for (const auto& a : random.asked) EXPECT_EQ(a, std::make_pair(1, 10000));
  EXPECT_GE(thousand.total, 1000);
  EXPECT_LE(thousand.total, 10000000);
  EXPECT_TRUE(parse_typed_roll("500d6+500d6").ok());
  EXPECT_EQ(parse_typed_roll("500d6+501d6").error, "more than 1000 dice at 7");
  EXPECT_EQ(parse_typed_roll("1000d6+d6").error, "more than 1000 dice at 8");

  // Ten parentheses inside each other, not eleven.
  EXPECT_EQ(parse_typed_roll("((((((((((((1))))))))))))").error,
            "more than 10 parentheses deep at 11");
  EXPECT_EQ(parse_typed_roll("1+(((((((((((1)))))))))))").error,
            "more than 10 parentheses deep at 13");
}

// Fifty dice are listed a term, then how many more.
TEST(TypedRoll, ALongTermListsFiftyDiceThenHowManyMore) {
  ScriptedRandom random;
  for (int i = 0; i < 60; ++i) random.queue.push_back(i < 10 ? 1 : 6);
  const TypedResult res = roll_typed(parse_typed_roll("60d6kh55"), random);
  std::string said;
  for (int i = 0; i < 50; ++i) said += i == 0 ? "6" : ", 6";
  EXPECT_EQ(res.line, "60d6kh55: 305 (" + said + ", \u2026 and 10 more)");
  EXPECT_EQ(res.total, 50 * 6 + 5);
}

// Explosions add at most 100 dice a term, rerolls and explosions 1000 in
// all; beyond that the roll keeps what it has and says so.
TEST(TypedRoll, EndlessLuckStopsAtItsBoundAndSaysSo) {
  ScriptedRandom random;
  random.queue.assign(200, 2);
  const TypedResult one = roll_typed(parse_typed_roll("1d2!"), random);
  EXPECT_EQ(random.asked.size(), 101u);
  EXPECT_EQ(one.total, 202);
  EXPECT_TRUE(one.line.ends_with(", \u2026 and 51 more, explosions stopped at 100 more dice)"))
      << one.line;
  EXPECT_EQ(one.added, 100);

  random.asked.clear();
  random.queue.assign(3000, 2);
  const TypedResult all = roll_typed(parse_typed_roll("1000d2r2"), random);
  EXPECT_EQ(random.asked.size(), 2000u);
  EXPECT_EQ(all.added, 1000);
  EXPECT_EQ(all.total, 2000);
  EXPECT_TRUE(all.line.ends_with("), rerolls and explosions stopped at 1000 more dice"))
      << all.line;

  // Over several terms: the eleventh explosion of 100 finds the thousand spent.
  random.asked.clear();
  random.queue.assign(3000, 2);
  std::string eleven = "1d2!";
  for (int i = 1; i < 11; ++i) eleven += "+1d2!";
  const TypedResult spent = roll_typed(parse_typed_roll(eleven), random);
  EXPECT_EQ(random.asked.size(), 11u + 1000u);
  EXPECT_EQ(spent.added, 1000);
  EXPECT_TRUE(spent.line.ends_with(", rerolls and explosions stopped at 1000 more dice"))
      << spent.line;
}

TEST(TypedRoll, NaturalsOfKeptTwentyFacedDiceAreCounted) {
  ScriptedRandom random;
  random.push({20, 1, 1, 20, 5});
  const TypedResult a = roll_typed(parse_typed_roll("3d20+2d20kl1"), random);
  EXPECT_EQ(a.twenties, 1);  // the 20 of the second term was dropped
  EXPECT_EQ(a.ones, 2);
  random.push({20});
  const TypedResult b = roll_typed(parse_typed_roll("1d12"), random);
  EXPECT_EQ(b.twenties, 0);
}

struct Refused {
  const char* text;
  const char* error;
};

const Refused refused[] = {
    {"", "nothing to roll"},
    {"   ", "nothing to roll"},
    {"2d6x", "unexpected 'x' at 4"},
    {"2d6+x", "unexpected 'x' at 5"},
    {"x", "unexpected 'x' at 1"},
    {"+3", "unexpected '+' at 1"},
    {"--3", "unexpected '-' at 2"},
    {"2d6++3", "unexpected '+' at 5"},
    {"2d6+", "unexpected end at 5"},
    {"2d", "unexpected end at 3"},
    {"d", "unexpected end at 2"},
    {"2d6kh", "unexpected end at 6"},
    {"2d6k", "unexpected end at 5"},
    {"2d6kx1", "unexpected 'x' at 5"},
    {"4d6k h3", "unexpected ' ' at 5"},
    {"4 D 6 K H 3", "unexpected ' ' at 8"},
    {"2d6 3", "blank inside a number at 4"},
    {"1+1 0d6", "blank inside a number at 4"},
    {"2d1 0", "blank inside a number at 4"},
    {"2d6kh1 1", "blank inside a number at 7"},
    {"1+99999999999d6", "dice must be 0 to 1000 at 3"},
    {"1d0", "faces must be 1 to 10000 at 3"},
    {"4d6kl5", "keep must be 0 to 4 at 6"},
    {"1000001", "a constant is at most 1000000 at 1"},
    {"3-99999999999999999999", "a constant is at most 1000000 at 3"},
    {"2d6 ; 3", "unexpected ';' at 5"},
    {"2d6\x01", "unexpected character at 4"},
    {"2d6\xff", "unexpected character at 4"},
    // Positions count characters, not bytes.
    {"\xc3\xa9", "unexpected '\xc3\xa9' at 1"},
    {"\xe2\x82\xac\xe2\x82\xac+x", "unexpected '\xe2\x82\xac' at 1"},
    {"d6+\xf0\x9f\x8e\xb2", "unexpected '\xf0\x9f\x8e\xb2' at 4"},
    {"1.5", "unexpected '.' at 2"},
    // Arithmetic: one minus after another, parentheses, division by a zero
    // known before rolling.
    {"1--3", "unexpected '-' at 3"},
    {"2*+3", "unexpected '+' at 3"},
    {"2d6*", "unexpected end at 5"},
    {"(1", "unexpected end at 3"},
    {"1)", "unexpected ')' at 2"},
    {"()", "unexpected ')' at 2"},
    {"2(3)", "unexpected '(' at 2"},
    {"10/0", "division by zero at 3"},
    {"1 / (2-2)", "division by zero at 3"},
    {"d6/(3*0)", "division by zero at 3"},
    // Dice: the faces and the count, percentile and Fate.
    {"1001d6", "dice must be 0 to 1000 at 1"},
    {"1d10001", "faces must be 1 to 10000 at 3"},
    {"d%%", "unexpected '%' at 3"},
    {"dx", "unexpected 'x' at 2"},
    // Keep and drop: K from 0 to the dice written.
    {"4d6d5", "drop must be 0 to 4 at 5"},
    {"4d6dh5", "drop must be 0 to 4 at 6"},
    {"4d6d", "unexpected end at 5"},
    {"4d6d h1", "unexpected ' ' at 5"},
    // Rerolls and explosions that would never stop.
    {"1d1rr1", "every face would be rerolled at 4"},
    {"1d20rr<21", "every face would be rerolled at 5"},
    {"1d6r>0", "every face would be rerolled at 4"},
    {"1d6r<=6", "every face would be rerolled at 4"},
    {"1d6r>=1", "every face would be rerolled at 4"},
    {"df r>-2", "every face would be rerolled at 4"},
    {"1d1!", "every face would explode at 4"},
    {"1d6!>0", "every face would explode at 4"},
    {"1d6e<7", "every face would explode at 4"},
    {"1d2!<=2", "every face would explode at 4"},
    {"1d6r", "unexpected end at 5"},
    {"1d6rx", "unexpected 'x' at 5"},
    {"1d6r r1", "unexpected ' ' at 5"},
    {"1d6r o1", "unexpected ' ' at 5"},
    {"1d6r<", "unexpected end at 6"},
    {"1d6r< =2", "unexpected ' ' at 6"},
    {"1d6r<=1000001", "a number must be -1000000 to 1000000 at 7"},
    {"1d6r<-1000001", "a number must be -1000000 to 1000000 at 6"},
    {"1d6r=- 1", "unexpected ' ' at 7"},
    // Minimum and maximum.
    {"1d6m3", "unexpected '3' at 5"},
    {"1d6m i3", "unexpected ' ' at 5"},
    {"1d6mi", "unexpected end at 6"},
    {"1d6ma1000001", "a number must be 0 to 1000000 at 6"},
    // Counting: one count a term, failures only after it, each once.
    {"2d6f1", "unexpected 'f' at 4"},
    {"2d6>3>4", "unexpected '>' at 6"},
    {"2d6>=3f1f2", "unexpected 'f' at 9"},
    {"2d6> =5", "unexpected ' ' at 5"},
    {"2d6>", "unexpected end at 5"},
    {"3>2", "unexpected '>' at 2"},
    // Eight operators on a term, the ninth refused.
    {"9d6r1r1r1r1r1r1r1r1r1", "more than 8 operators at 20"},
};

TEST(TypedRoll, TextsThatAreNoRollSayWhatAndWhere) {
  for (const Refused& c : refused) {
    const TypedRoll r = parse_typed_roll(c.text);
    EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
    EXPECT_TRUE(r.terms.empty()) << c.text;
  }
}

// Labels: after the first '#', never read, shown in place of the text.
struct Labelled {
  const char* text;
  const char* label;  // as kept
  const char* line;   // with the die a 12
};

const Labelled labelled[] = {
    {"1d20+5 # attack", "attack", "attack: 17 (12; +5)"},
    {"1d20+5#attack", "attack", "attack: 17 (12; +5)"},
    {"1d20+5 #", "", "1d20+5: 17 (12; +5)"},
    {"1d20+5 #   ", "", "1d20+5: 17 (12; +5)"},
    // Numbers, operators, names and another '#' in a label are its words.
    {"1d20+5 # +3 bless, 2d6 @str # again", "+3 bless, 2d6 @str # again",
     "+3 bless, 2d6 @str # again: 17 (12; +5)"},
    {"1d20+5 #  \xc3\xa9"
     "p\xc3\xa9"
     "e  ",
     "\xc3\xa9"
     "p\xc3\xa9"
     "e",
     "\xc3\xa9"
     "p\xc3\xa9"
     "e: 17 (12; +5)"},
    // One line: breaks and controls as blanks, undecodable bytes shown as such.
    {"1d20+5 # a\nb\rc\td\x01"
     "e\xe2\x80\xa8"
     "f",
     "a b c d e f", "a b c d e f: 17 (12; +5)"},
    {"1d20+5 # a\xff", "a\xef\xbf\xbd", "a\xef\xbf\xbd: 17 (12; +5)"},
};

TEST(TypedRoll, ALabelIsNeverReadAndStandsForTheText) {
  for (const Labelled& c : labelled) {
    const TypedRoll r = parse_typed_roll(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_EQ(r.label, c.label) << c.text;
    EXPECT_EQ(r.text, "1d20+5") << c.text;
    ScriptedRandom random;
    random.queue = {12};
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(random.asked.size(), 1u) << c.text;
  }
}

TEST(TypedRoll, WordsWithoutAHashAreRefusedAndSayWhereTheLabelGoes) {
  const Refused words[] = {
      {"1d20+5 attack", "unexpected 'a' at 8; put # before a label"},
      {"1d20+5 damage", "unexpected 'a' at 9; put # before a label"},  // 5d, then 'a'
      {"1d20 dex", "unexpected 'e' at 7; put # before a label"},
      {"2d6 \xc3\xa9"
       "p\xc3\xa9"
       "e",
       "unexpected '\xc3\xa9' at 5; put # before a label"},
      {"1d20+5 attack # hit", "unexpected 'a' at 8; put # before a label"},
      // Not a word after a blank: no advice.
      {"2d6x", "unexpected 'x' at 4"},
      {"2d6 x", "unexpected 'x' at 5"},
      {"4d6 kh", "unexpected end at 7"},
      {"# attack", "nothing to roll"},
      {"  # attack", "nothing to roll"},
  };
  for (const Refused& c : words) EXPECT_EQ(parse_typed_roll(c.text).error, c.error) << c.text;
}

TEST(TypedRoll, TheLabelHasItsOwnBoundBesideTheRolls) {
  const std::string roll = "1d20+5" + std::string(194, ' ');  // 200 characters
  const std::string label(1000, 'x');
  const TypedRoll r = parse_typed_roll(roll + "#" + label);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.label, label);
  EXPECT_EQ(parse_typed_roll(roll + "#" + label + "x").error,
            "a label is at most 1000 characters at 1202");
  // Blanks around it are no part of it.
  EXPECT_EQ(parse_typed_roll(roll + "# \t " + label + " \t ").label, label);
  EXPECT_EQ(parse_typed_roll(roll + "#   " + label + "x").error,
            "a label is at most 1000 characters at 1205");
  EXPECT_EQ(parse_typed_roll(roll + " #x").error, "longer than 200 characters");
  // Counted in characters, not bytes.
  std::string wide;
  for (int k = 0; k < 1000; ++k) wide += "\xf0\x9f\x8e\xb2";
  EXPECT_TRUE(parse_typed_roll("d6#" + wide).ok());
}

// Repeats: a leading count from 2 to 20 and a blank; each roll said, no sum.
const Rolled repeated[] = {
    {"2 4d6kh3",
     {3, 6, 1, 4, 2, 2, 5, 1},
     std::vector<std::pair<int, int>>(8, {1, 6}),
     "4d6kh3, 2 times: 13 (6, 4, 3, dropped 1); 9 (5, 2, 2, dropped 1)",
     0},
    {" 3\t 1d20+5 ",
     {12, 1, 20},
     {{1, 20}, {1, 20}, {1, 20}},
     "1d20+5, 3 times: 17 (12; +5); "
     "6 (1; +5); 25 (20; +5)",
     0},
    {"2 (1d4+1)*2",
     {1, 4},
     {{1, 4}, {1, 4}},
     "(1d4+1)*2, 2 times: 4 (1; +1; *2); 10 (4; +1; *2)",
     0},
    {"2 7", {}, {}, "7, 2 times: 7 (+7); 7 (+7)", 0},
    {"2 1d2 # heal", {1, 2}, {{1, 2}, {1, 2}}, "heal, 2 times: 1 (1); 2 (2)", 0},
    // Each says why it has no total; the others keep theirs.
    {"2 6/(1d2-1)",
     {1, 2},
     {{1, 2}, {1, 2}},
     "6/(1d2-1), 2 times: no total (+6; 1; -1), "
     "division by zero at 4; 6 (+6; 2; -1)",
     0},
    // Blanks between a count and its dice are no repeat: "6 d6" is six dice.
    {"2 d6", {3, 4}, {{1, 6}, {1, 6}}, "2d6: 7 (4, 3)", 7},
    {"2 -1", {}, {}, "2-1: 1 (+2; -1)", 1},
};

TEST(TypedRoll, ARepeatRollsEachTimeAndSaysEachWithoutASum) {
  for (const Rolled& c : repeated) {
    const TypedRoll r = parse_typed_roll(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ScriptedRandom random;
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(random.asked, c.asked) << c.text;
    EXPECT_EQ(res.has_total, r.repeats == 1 && c.total != 0) << c.text;
    EXPECT_EQ(res.each.size(), static_cast<std::size_t>(r.repeats)) << c.text;
  }
  ScriptedRandom random;
  random.queue = {3, 5};
  const TypedResult two = roll_typed(parse_typed_roll("2 1d6+1"), random);
  ASSERT_EQ(two.each.size(), 2u);
  EXPECT_EQ(two.each[0].total, 4);
  EXPECT_EQ(two.each[1].total, 6);
}

TEST(TypedRoll, RepeatsFromTwoToTwentyAndTheBoundsOverAllOfThem) {
  const Refused counts[] = {
      {"0 1d6", "repeats must be 2 to 20 at 1"},
      {"1 1d6", "repeats must be 2 to 20 at 1"},
      {"  21 1d6", "repeats must be 2 to 20 at 3"},
      {"99999999999 1d6", "repeats must be 2 to 20 at 1"},
      // 20 rolls of 50 dice are 1000; of 51, more.
      {"20 49d6+2d6", "more than 1000 dice in 20 rolls at 9"},
      {"20 51d6", "more than 1000 dice in 20 rolls at 4"},
      // 2 terms in each of 20 rolls are 40; 3 are more than 50.
      {"20 1d6+1+1", "more than 50 terms in 20 rolls at 10"},
      {"2 1001d6", "dice must be 0 to 1000 at 3"},
  };
  for (const Refused& c : counts) {
    const TypedRoll r = parse_typed_roll(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_TRUE(r.terms.empty()) << c.text;
  }
  EXPECT_EQ(parse_typed_roll("20 50d6").repeats, 20);
  EXPECT_EQ(parse_typed_roll("20 49d6+1d6").repeats, 20);
  EXPECT_EQ(parse_typed_roll("20 1d6+1").repeats, 20);
  EXPECT_EQ(parse_typed_roll("2 1d6").repeats, 2);
  // The rerolls and explosions of all the rolls share one bound.
  ScriptedRandom random;
  random.queue.assign(3000, 2);
  const TypedResult res = roll_typed(parse_typed_roll("20 50d2r2"), random);
  EXPECT_EQ(res.added, typed_max_added);
  EXPECT_EQ(random.asked.size(), 1000u + 1000u);
  EXPECT_TRUE(res.line.ends_with(", rerolls and explosions stopped at 1000 more dice"));
}

// Sheet names: the numbers handed in, each said with its name.
SheetNumbers a_sheet() {
  SheetNumbers n;
  n.str = 3, n.dex = -1, n.con = 2, n.intel = 0, n.wis = 1, n.cha = 4, n.prof = 2, n.spell = 5;
  return n;
}

const Rolled named[] = {
    {"1d20+@str", {12}, {{1, 20}}, "1d20+@str: 15 (12; +3 str)", 15},
    {"1d20 + @DEX", {12}, {{1, 20}}, "1d20+@dex: 11 (12; -1 dex)", 11},
    {"1d20-@dex", {12}, {{1, 20}}, "1d20-@dex: 13 (12; +1 dex)", 13},
    {"@con+@int+@wis+@cha", {}, {}, "@con+@int+@wis+@cha: 7 (+2 con; +0 int; +1 wis; +4 cha)", 7},
    {"1d20+@prof+@spell", {12}, {{1, 20}}, "1d20+@prof+@spell: 19 (12; +2 prof; +5 spell)", 19},
    {"-@str", {}, {}, "-@str: -3 (-3 str)", -3},
    {"2*@dex", {}, {}, "2*@dex: -2 (+2; *-1 dex)", -2},
    {"(1d8+@str)*@prof", {5}, {{1, 8}}, "(1d8+@str)*@prof: 16 (5; +3 str; *2 prof)", 16},
    {"1d6/-@dex", {5}, {{1, 6}}, "1d6/-@dex: 5 (5; /1 dex)", 5},
    {"1d20+@str # @dex +9", {12}, {{1, 20}}, "@dex +9: 15 (12; +3 str)", 15},
};

TEST(TypedRoll, SheetNamesStandForTheirNumbersAndAreSaidByName) {
  for (const Rolled& c : named) {
    const TypedRoll r = parse_typed_roll(c.text, a_sheet());
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ScriptedRandom random;
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(res.total, c.total) << c.text;
    EXPECT_EQ(random.asked, c.asked) << c.text;
  }
}

TEST(TypedRoll, AnUnknownOrEmptySheetNameIsRefusedWithItsPlace) {
  SheetNumbers no_spell = a_sheet();
  no_spell.spell.reset();
  SheetNumbers far = a_sheet();
  far.spell = 1000001;
  const struct {
    const char* text;
    SheetNumbers sheet;
    const char* error;
  } cases[] = {
      {"1d20+@foo", a_sheet(), "unknown name '@foo' at 6"},
      {"@strength", a_sheet(), "unknown name '@strength' at 1"},
      {"@", a_sheet(), "unexpected end at 2"},
      {"@ str", a_sheet(), "unexpected ' ' at 2"},
      {"@str5", a_sheet(), "unexpected '5' at 5"},
      {"1d20+@spell", no_spell, "Set a spellcasting ability for @spell at 6"},
      {"1d20+@spell", far, "'@spell' must be -1000000 to 1000000 at 6"},
      {"1d6/@int", a_sheet(), "division by zero at 4"},  // known before rolling
      {"1d20 str", a_sheet(), "unexpected 's' at 6; put # before a label"},
  };
  for (const auto& c : cases) {
    const TypedRoll r = parse_typed_roll(c.text, c.sheet);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_TRUE(r.terms.empty()) << c.text;
  }
  // Without a sheet, no name is read.
  EXPECT_EQ(parse_typed_roll("1d20+@str").error, "no sheet to read '@str' from at 6");
  EXPECT_TRUE(parse_typed_roll("1d20 # @str").ok());
}

TEST(TypedRoll, SheetNumbersAreTheProfilesWholeModifiersAndBonus) {
  GlobalState g;
  g.strength = 16, g.dexterity = 7, g.constitution = 15.9, g.intelligence = 10,
  g.wisdom = std::nan(""), g.charisma = 150, g.proficiency = 3;
  const SheetNumbers n = sheet_numbers(g);
  EXPECT_EQ(n.str, 3);
  EXPECT_EQ(n.dex, -2);
  EXPECT_EQ(n.con, 2);  // 15 until the clamp has seen it
  EXPECT_EQ(n.intel, 0);
  EXPECT_EQ(n.wis, -55);  // a NaN counts as the lowest score
  EXPECT_EQ(n.cha, 44);
  EXPECT_EQ(n.prof, 3);
  EXPECT_FALSE(n.spell.has_value());
  g.proficiency = -4;
  EXPECT_EQ(sheet_numbers(g).prof, 0);
}

struct TypedRollGame : testing::Test {
  Harness h;
};

TEST_F(TypedRollGame, ATypedRollGoesToTheHistoryAndIsOfferedAgain) {
  h.random.push({4, 6, 2});
  const std::size_t asked = h.random.asked.size();
  EXPECT_EQ(typed_roll(h.game(), "2d6 + 1d4 + 3"), "");
  EXPECT_EQ(h.random.asked.size(), asked + 3);
  ASSERT_FALSE(h.game().history().entries().empty());
  EXPECT_EQ(h.game().history().entries().front().line, "2d6+1d4+3: 15 (6, 4; 2; +3)");
  EXPECT_EQ(h.announcer.lines.back(), "2d6+1d4+3: 15 (6, 4; 2; +3)");
  EXPECT_EQ(h.game().table_rules().typed().front(), "2d6+1d4+3");
}

TEST_F(TypedRollGame, AnErrorRollsNothingAndIsTheNoticeUntilARollMendsIt) {
  const std::size_t asked = h.random.asked.size();
  const auto history = h.game().history().version();
  EXPECT_EQ(typed_roll(h.game(), "2d6x"), "unexpected 'x' at 4");
  EXPECT_EQ(h.random.asked.size(), asked);
  EXPECT_EQ(h.game().history().version(), history);
  EXPECT_TRUE(h.game().table_rules().typed().empty());
  EXPECT_EQ(h.game().notice().text, "Not a roll: unexpected 'x' at 4");
  EXPECT_TRUE(h.game().notice().is_error);
  EXPECT_EQ(h.announcer.lines.back(), "Not a roll: unexpected 'x' at 4");
  h.random.push({5});
  EXPECT_EQ(typed_roll(h.game(), "1d6"), "");
  EXPECT_EQ(h.game().notice().text, "");
}

TEST_F(TypedRollGame, ANaturalTwentyIsNamedAndMarked) {
  h.random.push({20});
  typed_roll(h.game(), "1d20+5");
  const HistoryEntry& e = h.game().history().entries().front();
  EXPECT_EQ(e.line, "1d20+5: 25 (20; +5), natural 20");
  EXPECT_EQ(e.mark, "natural 20");
}

TEST_F(TypedRollGame, TheLastTenTypedRollsAreKeptNewestFirstEachOnce) {
  for (int i = 1; i <= 12; ++i) typed_roll(h.game(), std::to_string(i));
  typed_roll(h.game(), "5");  // again: to the front, not twice
  const auto& typed = h.game().table_rules().typed();
  ASSERT_EQ(typed.size(), 10u);
  EXPECT_EQ(typed.front(), "5");
  EXPECT_EQ(typed[1], "12");
  EXPECT_EQ(typed.back(), "3");  // 1 and 2 fell off; 5 left its place
  EXPECT_EQ(std::count(typed.begin(), typed.end(), "5"), 1);
}

TEST_F(TypedRollGame, ARepeatGoesToTheHistoryAsOneLineAndIsOfferedAgainWithItsCount) {
  h.random.push({20, 7});
  EXPECT_EQ(typed_roll(h.game(), " 2  1D20+5 # attack "), "");
  const HistoryEntry& e = h.game().history().entries().front();
  EXPECT_EQ(e.line, "attack, 2 times: 25 (20; +5); 12 (7; +5), natural 20");
  EXPECT_EQ(h.game().table_rules().typed().front(), "2 1d20+5 # attack");
  EXPECT_EQ(typed_roll(h.game(), "21 1d20"), "repeats must be 2 to 20 at 1");
}

TEST_F(TypedRollGame, SheetNamesReadTheProfileAtTheMomentOfTheRoll) {
  const struct {
    double GlobalState::*score;
    const char* name;
  } scores[] = {{&GlobalState::strength, "str"},     {&GlobalState::dexterity, "dex"},
                {&GlobalState::constitution, "con"}, {&GlobalState::intelligence, "int"},
                {&GlobalState::wisdom, "wis"},       {&GlobalState::charisma, "cha"}};
  for (const auto& c : scores) {
    for (const double score : {17.0, 6.0}) {
      h.game().state().*c.score = score;
      const std::string mod = score > 10 ? "+3" : "-2";
      ASSERT_EQ(typed_roll(h.game(), std::string("@") + c.name), "") << c.name;
      EXPECT_EQ(h.game().history().entries().front().line, std::string("@") + c.name + ": " +
                                                               (score > 10 ? "3" : "-2") + " (" +
                                                               mod + " " + c.name + ")");
    }
    h.game().state().*c.score = 10;
  }
  h.game().state().proficiency = 4;
  h.random.push({12});
  ASSERT_EQ(typed_roll(h.game(), "1d20+@str+@prof # hit"), "");
  EXPECT_EQ(h.game().history().entries().front().line, "hit: 16 (12; +0 str; +4 prof)");
  EXPECT_EQ(h.game().table_rules().typed().front(), "1d20+@str+@prof # hit");
  // No spellcasting ability yet: refused, and said so.
  EXPECT_EQ(typed_roll(h.game(), "1d20+@spell"), "Set a spellcasting ability for @spell at 6");
  EXPECT_EQ(h.game().notice().text, "Not a roll: Set a spellcasting ability for @spell at 6");
}

TEST_F(TypedRollGame, ALabelledRollIsKeptWholeAnnouncedAndOfferedWithItsLabel) {
  const std::string label = "longsword of the " + std::string(300, 'x') + " \xe2\x80\x94 attack";
  h.random.push({12});
  EXPECT_EQ(typed_roll(h.game(), "1D20 + 5 #  " + label + "  "), "");
  const std::string line = label + ": 17 (12; +5)";
  EXPECT_EQ(h.game().history().entries().front().line, line);
  EXPECT_EQ(h.announcer.lines.back(), line);
  EXPECT_EQ(h.game().table_rules().typed().front(), "1d20+5 # " + label);
  h.random.push({20});
  typed_roll(h.game(), "1d20+5 # attack");
  EXPECT_EQ(h.game().history().entries().front().line, "attack: 25 (20; +5), natural 20");
}

}  // namespace
}  // namespace rollbook
