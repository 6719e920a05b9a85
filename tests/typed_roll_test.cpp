// The typed roll: what it accepts and rolls with scripted dice, what it
// refuses and says, and how the game takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::ScriptedRandom;

struct Rolled {
  const char* text;
  std::vector<int> dice;  // handed out in order
  std::vector<std::pair<int, int>> asked;
  const char* line;
  int total;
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

TEST(TypedRoll, AHundredDiceAndTwentyTermsAreTheMost) {
  ScriptedRandom random;
  const TypedResult hundred = roll_typed(parse_typed_roll("100d1000"), random);
  EXPECT_EQ(random.asked.size(), 100u);
  for (const auto& a : random.asked) EXPECT_EQ(a, std::make_pair(1, 1000));
  EXPECT_GE(hundred.total, 100);
  EXPECT_LE(hundred.total, 100000);

  std::string twenty = "1";
  for (int i = 1; i < 20; ++i) twenty += "+1";
  const TypedRoll r = parse_typed_roll(twenty);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.terms.size(), 20u);
  EXPECT_EQ(roll_typed(r, random).total, 20);
  EXPECT_EQ(parse_typed_roll(twenty + "+1").error, "more than 20 terms at 41");

  // 100 characters, blanks included, is still a roll; 101 is not.
  const std::string hundred_chars = "1d6" + std::string(97, ' ');
  EXPECT_TRUE(parse_typed_roll(hundred_chars).ok());
  EXPECT_EQ(parse_typed_roll(hundred_chars + " ").error, "longer than 100 characters");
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
    {"1 0d6", "blank inside a number at 2"},
    {"2d1 0", "blank inside a number at 4"},
    {"2d6kh1 1", "blank inside a number at 7"},
    {"0d6", "dice must be 1 to 100 at 1"},
    {"101d6", "dice must be 1 to 100 at 1"},
    {"1+99999999999d6", "dice must be 1 to 100 at 3"},
    {"1d0", "faces must be 1 to 1000 at 3"},
    {"1d1001", "faces must be 1 to 1000 at 3"},
    {"4d6kh0", "keep must be 1 to 4 at 6"},
    {"4d6kl5", "keep must be 1 to 4 at 6"},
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
    {"2d6*2", "unexpected '*' at 4"},
};

TEST(TypedRoll, TextsThatAreNoRollSayWhatAndWhere) {
  for (const Refused& c : refused) {
    const TypedRoll r = parse_typed_roll(c.text);
    EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
    EXPECT_TRUE(r.terms.empty()) << c.text;
  }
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

}  // namespace
}  // namespace rollbook
