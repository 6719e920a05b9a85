// The typed roll: what it accepts and rolls with scripted dice, what it
// refuses and says, and how the game takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::ScriptedRandom;

// One scripted case, shared by the two tables of accepted rolls below. The rows are filled by
// position, so a field added or moved here shifts every row of both tables.
struct Rolled {
  const char* text;
  // These are raw faces in the order they are thrown, while the line lists a term's dice largest
  // first: 2d6 handed 4 then 6 reads "6, 4". Rerolls and explosions take their faces from the same
  // list, so 1d6rr1 needs three entries, 1, 1 and 3, for a single written die.
  std::vector<int> dice;  // handed out in order
  // The lowest and highest face of each request, one pair a die thrown, extra dice included. A
  // Fate die asks for -1 to 1, and a roll of constants leaves the list empty.
  std::vector<std::pair<int, int>> asked;
  // The head of the line is the text as the parser rewrites it, without blanks and in lower case,
  // but with leading zeros kept: "007+d006" stays as it is.
  const char* line;
  // A row whose line says "no total" has 0 here, so a real total of 0 is told apart by the line
  // and not by this number.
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

// Runs the plain expressions through the parser and then the roller, and compares the three things
// a roll leaves behind: what it says, what it sums to and what it asked of the generator.
TEST(TypedRoll, ExpressionsRollTheirDiceAndSayEveryOne) {
  for (const Rolled& c : rolled) {
    const TypedRoll r = parse_typed_roll(c.text);
    // An assertion that ends the test, since rolling a refused text would only bury the parser's
    // message under failures about the line and the total. Rows after the first refused one are
    // not reached.
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    // A new generator for each row keeps unused faces and earlier requests from reaching the next
    // one.
    ScriptedRandom random;
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(res.total, c.total) << c.text;
    // Comparing the whole list catches a die too many or too few, a wrong range and a wrong order.
    // In 1d20-1d4-2 the request for 1 to 20 must come before the one for 1 to 4.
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

// The order of operators decides the result, and the rows pin it from both sides. With 6, 2, 3, 4
// scripted, 3d6!kh2 explodes the 6 into a 4 first and then keeps the best two of four dice,
// 6+4=10. 3d6kh2! first keeps 6 and 3, then explodes the 6, so the new 4 is added after the
// choice: 6+3+4=13.
TEST(TypedRoll, TheNotationRollsEachOperatorAsWritten) {
  for (const Rolled& c : notation) {
    const TypedRoll r = parse_typed_roll(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ScriptedRandom random;
    // The queue has to hold the extra dice at the place where they are thrown. For "4d6 r1 kh3 !"
    // the first four faces are 2, 1, 5, 6, the fifth is the 6 that replaces the rerolled 1, and
    // the last two, 3 and 4, come from the two kept sixes that explode.
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    // For a roll without a total this also checks that the number is left at 0, as in 10/(1d2-1)
    // with a 1 rolled, where the divisor comes to 0.
    EXPECT_EQ(res.total, c.total) << c.text;
    // The expected flag is read from the line, so the table needs no column for it. A roll that
    // says "no total" while claiming one, or the other way round, fails here.
    EXPECT_EQ(res.has_total, res.line.find("no total") == std::string::npos) << c.text;
    EXPECT_EQ(random.asked, c.asked) << c.text;
  }
}

// Each limit is tried on both sides: the largest text that still parses, and one step more with
// its exact error and position.
TEST(TypedRoll, TheBoundsAreRollsAtTheBoundAndErrorsOnePast) {
  std::string fifty = "1";
  // The string starts with one term, so 49 more make fifty. It is then 99 characters long, which
  // puts the "+" of a fifty-first term at 100 and its digit at 101, the position the error below
  // names.
  for (int i = 1; i < 50; ++i) fifty += "+1";
  const TypedRoll r = parse_typed_roll(fifty);
  ASSERT_TRUE(r.ok()) << r.error;
  // Constants count as terms just as dice do; there is no die in this text.
  EXPECT_EQ(r.terms.size(), 50u);
  ScriptedRandom random;
  // This roll throws nothing, which matters further down: the same generator is used again there
  // and its requests are counted without being cleared first.
  EXPECT_EQ(roll_typed(r, random).total, 50);
  EXPECT_EQ(parse_typed_roll(fifty + "+1").error, "more than 50 terms at 101");

  // 200 characters, blanks included, is still a roll; 201 is not.
  const std::string long_text = "1d6" + std::string(197, ' ');
  // Three characters and 197 blanks make exactly 200, so trailing blanks count although they mean
  // nothing to the roll.
  EXPECT_TRUE(parse_typed_roll(long_text).ok());
  EXPECT_EQ(parse_typed_roll(long_text + " ").error, "longer than 200 characters");
  // This number is also far above the largest constant, so the row shows that the length is
  // reported first.
  EXPECT_EQ(parse_typed_roll(std::string(201, '1')).error, "longer than 200 characters");

  // A thousand dice written, in one term or in several; one more is refused.
  const TypedResult thousand = roll_typed(parse_typed_roll("1000d10000"), random);
  // The list holds just these thousand requests, because the constants rolled earlier with this
  // generator added none.
  EXPECT_EQ(random.asked.size(), 1000u);
  for (const auto& a : random.asked) EXPECT_EQ(a, std::make_pair(1, 10000));
  // No faces were queued, so the exact sum is not part of the check. The limits are a thousand
  // dice all showing 1 and all showing 10000.
  EXPECT_GE(thousand.total, 1000);
  EXPECT_LE(thousand.total, 10000000);
  // The thousand is summed over the terms, and reaching it exactly is allowed.
  EXPECT_TRUE(parse_typed_roll("500d6+500d6").ok());
  // The error points at the start of the term that goes over: "500d6+" takes six characters, so
  // that is position 7.
  EXPECT_EQ(parse_typed_roll("500d6+501d6").error, "more than 1000 dice at 7");
  // A die without a count is one die, which makes 1001 here.
  EXPECT_EQ(parse_typed_roll("1000d6+d6").error, "more than 1000 dice at 8");

  // Ten parentheses inside each other, not eleven.
  EXPECT_EQ(parse_typed_roll("((((((((((((1))))))))))))").error,
            "more than 10 parentheses deep at 11");
  // The eleventh parenthesis is the one refused, and the "1+" before it moves its position from 11
  // to 13.
  EXPECT_EQ(parse_typed_roll("1+(((((((((((1)))))))))))").error,
            "more than 10 parentheses deep at 13");
}

// Fifty dice are listed a term, then how many more.
TEST(TypedRoll, ALongTermListsFiftyDiceThenHowManyMore) {
  ScriptedRandom random;
  // The ten 1s are thrown first and the fifty 6s after them, so the expected line depends on the
  // dice being sorted before they are listed. Keeping 55 takes all the 6s and five of the 1s.
  for (int i = 0; i < 60; ++i) random.queue.push_back(i < 10 ? 1 : 6);
  const TypedResult res = roll_typed(parse_typed_roll("60d6kh55"), random);
  std::string said;
  for (int i = 0; i < 50; ++i) said += i == 0 ? "6" : ", 6";
  // The listing limit covers kept and dropped dice together. The ten left out are five kept 1s and
  // five dropped ones, so the word "dropped" does not appear.
  EXPECT_EQ(res.line, "60d6kh55: 305 (" + said + ", \u2026 and 10 more)");
  // The five kept 1s are counted although the line does not list them: 300+5=305.
  EXPECT_EQ(res.total, 50 * 6 + 5);
}

// Explosions add at most 100 dice a term, rerolls and explosions 1000 in
// all; beyond that the roll keeps what it has and says so.
TEST(TypedRoll, EndlessLuckStopsAtItsBoundAndSaysSo) {
  ScriptedRandom random;
  // On a two-faced die each 2 explodes again, and 200 of them are more than the limit lets
  // through, so the limit ends the chain and not the script.
  random.queue.assign(200, 2);
  const TypedResult one = roll_typed(parse_typed_roll("1d2!"), random);
  // One die written and a hundred added by explosions.
  EXPECT_EQ(random.asked.size(), 101u);
  EXPECT_EQ(one.total, 202);
  // Of the 101 dice fifty are listed, which leaves 51. The notice stands inside the parentheses
  // because this limit belongs to a term, unlike the one for the whole roll, which follows them.
  EXPECT_TRUE(one.line.ends_with(", \u2026 and 51 more, explosions stopped at 100 more dice)"))
      << one.line;
  // Only the extra dice are counted here, not the one written. The property tests rely on this
  // when they set requests equal to dice written plus added.
  EXPECT_EQ(one.added, 100);

  random.asked.clear();
  random.queue.assign(3000, 2);
  const TypedResult all = roll_typed(parse_typed_roll("1000d2r2"), random);
  // A thousand dice written and a thousand rerolls, after which the roll stops although the dice
  // still show 2.
  EXPECT_EQ(random.asked.size(), 2000u);
  EXPECT_EQ(all.added, 1000);
  // A reroll replaces a face where an explosion adds a die, so there are still a thousand dice at
  // 2 each, however the rerolls were spread among them.
  EXPECT_EQ(all.total, 2000);
  EXPECT_TRUE(all.line.ends_with("), rerolls and explosions stopped at 1000 more dice"))
      << all.line;

  // Over several terms: the eleventh explosion of 100 finds the thousand spent.
  random.asked.clear();
  // Replacing the queue drops the faces left from the roll before. The 3000 are far more than the
  // 1011 this roll can use.
  random.queue.assign(3000, 2);
  std::string eleven = "1d2!";
  // Eleven terms with a chain of 100 each would need 1100 extra dice. The first ten use up the
  // thousand, so the last term gets its written die and no more.
  for (int i = 1; i < 11; ++i) eleven += "+1d2!";
  const TypedResult spent = roll_typed(parse_typed_roll(eleven), random);
  // The written dice are outside the limit: all eleven are thrown even when nothing is left for
  // explosions.
  EXPECT_EQ(random.asked.size(), 11u + 1000u);
  EXPECT_EQ(spent.added, 1000);
  EXPECT_TRUE(spent.line.ends_with(", rerolls and explosions stopped at 1000 more dice"))
      << spent.line;
}

// The counts take in every term of a roll but leave out dropped dice and dice with another number
// of faces.
TEST(TypedRoll, NaturalsOfKeptTwentyFacedDiceAreCounted) {
  ScriptedRandom random;
  // The first three faces go to 3d20 and the other two to 2d20kl1, which keeps the 5 and drops the
  // 20. That leaves one 20 and two 1s among the kept dice.
  random.push({20, 1, 1, 20, 5});
  const TypedResult a = roll_typed(parse_typed_roll("3d20+2d20kl1"), random);
  EXPECT_EQ(a.twenties, 1);  // the 20 of the second term was dropped
  EXPECT_EQ(a.ones, 2);
  // A 20 is queued for a twelve-faced die, and the roll must still report no twenties.
  random.push({20});
  const TypedResult b = roll_typed(parse_typed_roll("1d12"), random);
  EXPECT_EQ(b.twenties, 0);
}

// A text the parser must refuse, with the complete message expected for it.
struct Refused {
  const char* text;
  // Positions start at 1 and refer to the text as typed, blanks included. An unexpected end is one
  // past the last character: "2d6+" has four characters and fails at 5. An empty or overlong text
  // has no position to name.
  const char* error;
};

// What the position points at depends on the error. A number out of range is marked where the
// number starts, so "4d6kl5" fails at 6. An operator that would go on for ever is marked at the
// operator, so "1d6r>0" fails at 4. A division is marked at its slash, so "1 / (2-2)" fails at 3.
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
    // The message is compared in full, so a change of wording or of position in the parser has to
    // be made in the table as well.
    EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
    // Terms read before the error must be gone too. In "2d6+x" a whole 2d6 comes before the bad
    // character, and a caller must not find it in the result.
    EXPECT_TRUE(r.terms.empty()) << c.text;
  }
}

// The test framework builds this anew for each test that uses it, so History, notice, typed rolls
// and scripted dice do not carry over from one to the next.
struct TypedRollGame : testing::Test {
  Harness h;
};

TEST_F(TypedRollGame, ATypedRollGoesToTheHistoryAndIsOfferedAgain) {
  h.random.push({4, 6, 2});
  // The count is taken just before the roll and compared as a difference, so requests made while
  // the harness was set up do not matter.
  const std::size_t asked = h.random.asked.size();
  // An empty string means the roll was accepted; otherwise the parser's message comes back.
  EXPECT_EQ(typed_roll(h.game(), "2d6 + 1d4 + 3"), "");
  EXPECT_EQ(h.random.asked.size(), asked + 3);
  ASSERT_FALSE(h.game().history().entries().empty());
  // The History has its newest entry at the front, whereas the announcer's newest line is at the
  // back.
  EXPECT_EQ(h.game().history().entries().front().line, "2d6+1d4+3: 15 (6, 4; 2; +3)");
  EXPECT_EQ(h.announcer.lines.back(), "2d6+1d4+3: 15 (6, 4; 2; +3)");
  // What is offered again is the rewritten text without its blanks, not the text as typed.
  EXPECT_EQ(h.game().table_rules().typed().front(), "2d6+1d4+3");
}

TEST_F(TypedRollGame, AnErrorRollsNothingAndIsTheNoticeUntilARollMendsIt) {
  const std::size_t asked = h.random.asked.size();
  // An unchanged version shows that the refusal did not touch the History at all, which a count of
  // entries alone would not.
  const auto history = h.game().history().version();
  EXPECT_EQ(typed_roll(h.game(), "2d6x"), "unexpected 'x' at 4");
  EXPECT_EQ(h.random.asked.size(), asked);
  EXPECT_EQ(h.game().history().version(), history);
  EXPECT_TRUE(h.game().table_rules().typed().empty());
  // The notice and the announcement put "Not a roll: " before the message, while the return value
  // above is the bare message.
  EXPECT_EQ(h.game().notice().text, "Not a roll: unexpected 'x' at 4");
  EXPECT_TRUE(h.game().notice().is_error);
  EXPECT_EQ(h.announcer.lines.back(), "Not a roll: unexpected 'x' at 4");
  h.random.push({5});
  EXPECT_EQ(typed_roll(h.game(), "1d6"), "");
  // The accepted roll clears the notice itself; nothing else is called in between to dismiss it.
  EXPECT_EQ(h.game().notice().text, "");
}

TEST_F(TypedRollGame, ANaturalTwentyIsNamedAndMarked) {
  h.random.push({20});
  typed_roll(h.game(), "1d20+5");
  const HistoryEntry& e = h.game().history().entries().front();
  // The words follow the closing parenthesis in the line, and the entry's mark holds the same
  // words alone. The total is 25, yet it is the face of 20 that counts.
  EXPECT_EQ(e.line, "1d20+5: 25 (20; +5), natural 20");
  EXPECT_EQ(e.mark, "natural 20");
}

TEST_F(TypedRollGame, TheLastTenTypedRollsAreKeptNewestFirstEachOnce) {
  // Bare constants are valid rolls, so twelve different texts can be typed without scripting a
  // die.
  for (int i = 1; i <= 12; ++i) typed_roll(h.game(), std::to_string(i));
  typed_roll(h.game(), "5");  // again: to the front, not twice
  const auto& typed = h.game().table_rules().typed();
  // After twelve texts the list holds 12 down to 3. Typing 5 again moves it to the front and
  // pushes nothing out: 5, 12, 11, 10, 9, 8, 7, 6, 4, 3.
  ASSERT_EQ(typed.size(), 10u);
  EXPECT_EQ(typed.front(), "5");
  EXPECT_EQ(typed[1], "12");
  EXPECT_EQ(typed.back(), "3");  // 1 and 2 fell off; 5 left its place
  EXPECT_EQ(std::count(typed.begin(), typed.end(), "5"), 1);
}

}  // namespace
}  // namespace rollbook
