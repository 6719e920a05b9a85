// The typed roll's labels, repeats and sheet names: what each reads and
// rolls with scripted dice, what it refuses and says, and how the game
// takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dice/sheet_numbers.hpp"
#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"
#include "shell/global_state.hpp"
#include "shell/history_panel.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::ScriptedRandom;

// One accepted roll: the text typed, the dice the script hands out, and what must come of it.
struct Rolled {
  const char* text;
  std::vector<int> dice;  // handed out in order
  // The lowest and highest value of each number asked of the random source, in order: {1, 6} for a
  // d6.
  std::vector<std::pair<int, int>> asked;
  const char* line;
  // In the table of repeats a 0 stands for "no total expected".
  std::int64_t total;
};

// The error is compared as a whole, including its position, which counts characters from 1.
struct Refused {
  const char* text;
  const char* error;
};

// Labels: after the first '#', never read, shown in place of the text.
struct Labelled {
  const char* text;
  const char* label;  // as kept
  const char* line;   // with the die a 12
};

// The rows share the roll 1d20+5 and a die of 12, so the sum is 17 throughout. Literals are split
// where the next letter, such as e or f, would be read as part of the hex escape before it.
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
    // The roll's own text is kept without the label and without the blanks before the '#'.
    EXPECT_EQ(r.text, "1d20+5") << c.text;
    ScriptedRandom random;
    random.queue = {12};
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    // One number asked for means that the "2d6" inside a label was not rolled.
    EXPECT_EQ(random.asked.size(), 1u) << c.text;
  }
}

TEST(TypedRoll, WordsWithoutAHashAreRefusedAndSayWhereTheLabelGoes) {
  // Positions show where reading stopped: in "1d20+5 attack" the a is the eighth character. They
  // count characters, not bytes, so the é in "2d6 épée" is at 5.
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
  // Six characters and 194 blanks make exactly 200, the longest roll allowed.
  const std::string roll = "1d20+5" + std::string(194, ' ');  // 200 characters
  const std::string label(1000, 'x');
  const TypedRoll r = parse_typed_roll(roll + "#" + label);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.label, label);
  // The roll takes 1 to 200, the '#' is 201 and the label runs from 202 to 1201, so the first
  // character too many is at 1202.
  EXPECT_EQ(parse_typed_roll(roll + "#" + label + "x").error,
            "a label is at most 1000 characters at 1202");
  // Blanks around it are no part of it.
  EXPECT_EQ(parse_typed_roll(roll + "# \t " + label + " \t ").label, label);
  // The three blanks do not count towards the label's length, but they do shift the position from
  // 1202 to 1205.
  EXPECT_EQ(parse_typed_roll(roll + "#   " + label + "x").error,
            "a label is at most 1000 characters at 1205");
  // One more blank makes the part before the '#' 201 characters long, so blanks there count
  // towards the roll's bound.
  EXPECT_EQ(parse_typed_roll(roll + " #x").error, "longer than 200 characters");
  // Counted in characters, not bytes.
  std::string wide;
  // Four bytes for one character: the label is 4000 bytes long and still within the bound of 1000.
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

// Feeds scripted dice through parsing and rolling, then checks the line, the numbers asked for and
// the results kept per roll.
TEST(TypedRoll, ARepeatRollsEachTimeAndSaysEachWithoutASum) {
  for (const Rolled& c : repeated) {
    const TypedRoll r = parse_typed_roll(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ScriptedRandom random;
    random.queue.assign(c.dice.begin(), c.dice.end());
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(res.line, c.line) << c.text;
    EXPECT_EQ(random.asked, c.asked) << c.text;
    // A repeat has no total even where its rolls have theirs. For "2 d6", read as a single 2d6,
    // repeats is 1 and a total of 7 is expected.
    EXPECT_EQ(res.has_total, r.repeats == 1 && c.total != 0) << c.text;
    // A roll without a count also has one entry here, since its repeats is 1.
    EXPECT_EQ(res.each.size(), static_cast<std::size_t>(r.repeats)) << c.text;
  }
  ScriptedRandom random;
  // The dice give 3 + 1 = 4 and 5 + 1 = 6, and both are kept apart.
  random.queue = {3, 5};
  const TypedResult two = roll_typed(parse_typed_roll("2 1d6+1"), random);
  ASSERT_EQ(two.each.size(), 2u);
  EXPECT_EQ(two.each[0].total, 4);
  EXPECT_EQ(two.each[1].total, 6);
}

TEST(TypedRoll, RepeatsFromTwoToTwentyAndTheBoundsOverAllOfThem) {
  // The bounds apply to one roll times its count, and the position is that of the term that
  // crosses them: 49 dice in 20 rolls are 980, and the 2d6 at 9 brings them to 1020. The count
  // 99999999999 does not fit in 32 bits and gets the same range error.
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
    // A refused text leaves no terms behind, so nothing of it can be rolled by mistake.
    EXPECT_TRUE(r.terms.empty()) << c.text;
  }
  // The largest accepted values: 20 times 50 dice is exactly 1000, whether they come from one term
  // or two.
  EXPECT_EQ(parse_typed_roll("20 50d6").repeats, 20);
  EXPECT_EQ(parse_typed_roll("20 49d6+1d6").repeats, 20);
  EXPECT_EQ(parse_typed_roll("20 1d6+1").repeats, 20);
  EXPECT_EQ(parse_typed_roll("2 1d6").repeats, 2);
  // The rerolls and explosions of all the rolls share one bound.
  ScriptedRandom random;
  // Every die shows a 2, which r2 rerolls, so rerolling would go on until the bound stops it. The
  // 3000 queued values outlast the 2000 that are asked for.
  random.queue.assign(3000, 2);
  const TypedResult res = roll_typed(parse_typed_roll("20 50d2r2"), random);
  EXPECT_EQ(res.added, typed_max_added);
  // The first thousand are the 20 times 50 dice themselves, the second thousand the rerolls.
  EXPECT_EQ(random.asked.size(), 1000u + 1000u);
  EXPECT_TRUE(res.line.ends_with(", rerolls and explosions stopped at 1000 more dice"));
}

// Sheet names: the numbers handed in, each said with its name.
SheetNumbers a_sheet() {
  // A negative and a zero modifier are among them, so the rows can show how signs and "+0" are
  // written.
  SheetNumbers n;
  n.str = 3, n.dex = -1, n.con = 2, n.intel = 0, n.wis = 1, n.cha = 4, n.prof = 2, n.spell = 5;
  return n;
}

// A number is said with its sign already worked out: subtracting a dex of -1 reads "+1 dex", and
// dividing by its negative reads "/1 dex". Names come back in lower case.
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
    // The sheet goes to the parser and not to roll_typed, so its numbers are fixed when the text
    // is read.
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
  // Holds no value at all, which differs from a modifier of 0 and gets its own message.
  no_spell.spell.reset();
  SheetNumbers far = a_sheet();
  // One above the largest number a name may stand for.
  far.spell = 1000001;
  // A name is read as far as its letters go: "@strength" is unknown as a whole instead of being
  // taken for @str, and "@str5" fails at the digit.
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
  // (7 - 10) / 2 is -1.5 and is rounded down to -2; rounding towards zero would give -1.
  EXPECT_EQ(n.dex, -2);
  EXPECT_EQ(n.con, 2);  // 15 until the clamp has seen it
  EXPECT_EQ(n.intel, 0);
  EXPECT_EQ(n.wis, -55);  // a NaN counts as the lowest score
  // Without a cap 150 would give (150 - 10) / 2 = 70, so the score is limited before the modifier
  // is worked out.
  EXPECT_EQ(n.cha, 44);
  EXPECT_EQ(n.prof, 3);
  EXPECT_FALSE(n.spell.has_value());
  g.proficiency = -4;
  // A negative proficiency is read as 0 and does not lower a roll.
  EXPECT_EQ(sheet_numbers(g).prof, 0);
}

struct TypedRollNotationGame : testing::Test {
  Harness h;
};

TEST_F(TypedRollNotationGame, ARepeatGoesToTheHistoryAsOneLineAndIsOfferedAgainWithItsCount) {
  h.random.push({20, 7});
  // An empty result means the roll was taken; otherwise it is the error, as in the last check of
  // this test.
  EXPECT_EQ(typed_roll(h.game(), " 2  1D20+5 # attack "), "");
  const HistoryEntry& e = h.game().history().entries().front();
  EXPECT_EQ(e.line, "attack, 2 times: 25 (20; +5); 12 (7; +5), natural 20");
  // The text is offered again in tidied form: lower case and single blanks, with count and label
  // kept.
  EXPECT_EQ(h.game().table_rules().typed().front(), "2 1d20+5 # attack");
  EXPECT_EQ(typed_roll(h.game(), "21 1d20"), "repeats must be 2 to 20 at 1");
}

TEST_F(TypedRollNotationGame, SheetNamesReadTheProfileAtTheMomentOfTheRoll) {
  const struct {
    double GlobalState::*score;
    const char* name;
  } scores[] = {{&GlobalState::strength, "str"},     {&GlobalState::dexterity, "dex"},
                {&GlobalState::constitution, "con"}, {&GlobalState::intelligence, "int"},
                {&GlobalState::wisdom, "wis"},       {&GlobalState::charisma, "cha"}};
  for (const auto& c : scores) {
    // One score on either side of 10: 17 gives 3.5, rounded down to 3, and 6 gives -2.
    for (const double score : {17.0, 6.0}) {
      h.game().state().*c.score = score;
      const std::string mod = score > 10 ? "+3" : "-2";
      ASSERT_EQ(typed_roll(h.game(), std::string("@") + c.name), "") << c.name;
      // The total is written without a plus sign, the named part with one: "@str: 3 (+3 str)".
      EXPECT_EQ(h.game().history().entries().front().line, std::string("@") + c.name + ": " +
                                                               (score > 10 ? "3" : "-2") + " (" +
                                                               mod + " " + c.name + ")");
    }
    // Back to a modifier of 0, which the "+0 str" further down relies on.
    h.game().state().*c.score = 10;
  }
  h.game().state().proficiency = 4;
  h.random.push({12});
  ASSERT_EQ(typed_roll(h.game(), "1d20+@str+@prof # hit"), "");
  EXPECT_EQ(h.game().history().entries().front().line, "hit: 16 (12; +0 str; +4 prof)");
  EXPECT_EQ(h.game().table_rules().typed().front(), "1d20+@str+@prof # hit");
  // No spellcasting ability yet: refused, and said so.
  EXPECT_EQ(typed_roll(h.game(), "1d20+@spell"), "Set a spellcasting ability for @spell at 6");
  // The error that typed_roll returns is also shown to the player, with a prefix.
  EXPECT_EQ(h.game().notice().text, "Not a roll: Set a spellcasting ability for @spell at 6");
}

TEST_F(TypedRollNotationGame, ALabelledRollIsKeptWholeAnnouncedAndOfferedWithItsLabel) {
  // More than 300 characters with a multi-byte dash near the end, so a label cut short on its way
  // would show.
  const std::string label = "longsword of the " + std::string(300, 'x') + " \xe2\x80\x94 attack";
  h.random.push({12});
  EXPECT_EQ(typed_roll(h.game(), "1D20 + 5 #  " + label + "  "), "");
  const std::string line = label + ": 17 (12; +5)";
  EXPECT_EQ(h.game().history().entries().front().line, line);
  // History and announcer get the same line, with the label in full.
  EXPECT_EQ(h.announcer.lines.back(), line);
  EXPECT_EQ(h.game().table_rules().typed().front(), "1d20+5 # " + label);
  h.random.push({20});
  typed_roll(h.game(), "1d20+5 # attack");
  EXPECT_EQ(h.game().history().entries().front().line, "attack: 25 (20; +5), natural 20");
}

// The History panel draws a label of any length on its one line, cut at the
// panel's edge: beside it and under it, the panel is as with a short one.
TEST(TypedRoll, ALongLabelIsDrawnOnOneLineCutAtThePanelsEdge) {
  const Canvas under;
  // Draws a new history with a single entry on a new canvas, so two results can differ through the
  // label alone.
  const auto drawn = [&under](const std::string& label) {
    History history;
    history.add(label + ": 17 (12; +5)", {}, 0, "Profile 1");
    Canvas out;
    draw_history_panel(under, history, out);
    return out;
  };
  const Canvas short_one = drawn("a");
  std::string label;
  // Alternates a two-byte and a one-byte letter up to the largest label, counted in characters.
  for (int k = 0; k < typed_max_label_chars; ++k) label += k % 2 ? "W" : "\xc3\x89";
  const Canvas long_one = drawn(label);
  int differ = 0;
  for (int y = 0; y < Canvas::height; ++y)
    for (int x = 0; x < Canvas::width; ++x) {
      const bool same = long_one.at(x, y) == short_one.at(x, y);
      differ += !same;
      // The entry's line is rows 34 to 45 inside the panel's border.
      const bool on_its_line = y >= 30 && y <= 46 && x >= 8 && x <= Canvas::width - 9;
      // A pixel may differ on the entry's own line; a difference elsewhere means the label wrapped
      // or ran over the border.
      EXPECT_TRUE(same || on_its_line) << x << "," << y;
    }
  // Makes sure the comparison had something to find: the two labels must not give the same
  // picture.
  EXPECT_GT(differ, 0);
}

}  // namespace
}  // namespace rollbook
