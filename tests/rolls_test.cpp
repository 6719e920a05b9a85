// The rolls screen: check rows, proficiency marks, initiative, hit die and
// death saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "front/headless/headless.hpp"
#include "sheet/check_row.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/fit_text.hpp"
#include "sheet/roll_row.hpp"
#include "sheet/sheet_art.hpp"
#include "shell/click.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

// These references tie the tests to table positions. Index 3 is also the athletics entry in the
// prof array and in the list of check row objects, so reordering the table would break the tests
// that use the bare number.
const CheckLayout& athletics = check_rows[3];
const RollRowLayout& initiative = roll_rows[0];
const RollRowLayout& hit_die = roll_rows[1];

struct Rolls : testing::Test {
  Rolls() { enter(); }
  // Besides the fixture, tests call this to visit the screen again, which puts the rolls back to
  // 0. The 20 frames matter to tests that count flashes from zero.
  void enter() {
    h.press(130, 10);  // the Rolls tab
    h.frames(20);      // its flash gone
  }
  std::size_t flashes() { return h.game().find_all<ObjectClick>().size(); }
  std::string at(int x, int y) {
    auto t = h.text_at(x, y);
    return t ? t->text : "<none>";
  }
  // Roll, modifier, bonus and total of a check row as drawn.
  std::vector<std::string> row(const CheckLayout& c) {
    std::vector<std::string> out;
    for (int x : c.text_x) out.push_back(at(x, c.text_y));
    return out;
  }
  // These rows have three texts, roll, modifier and total. No proficiency bonus is involved, so
  // expected lists are one entry shorter than for a check row.
  std::vector<std::string> row(const RollRowLayout& r) {
    std::vector<std::string> out;
    for (int x : r.text_x) out.push_back(at(x, r.text_y));
    return out;
  }
  // Presses the middle of a box. For a check row that point rolls without touching the mark, as
  // the bonus staying at +0 after such a press shows.
  void press_in(const Box& b, Button button = Button::left) { h.press(b.cx(), b.cy(), button); }
  // The middle of a mark: green when its image is drawn.
  Colour mark_pixel(int x, int y) { return h.face().canvas().at(x + 5, y + 5); }
  std::string last_announced() {
    return h.announcer.lines.empty() ? "<none>" : h.announcer.lines.back();
  }

  Harness h;
};

using Texts = std::vector<std::string>;

// The bonus column reads +0 because no row is marked, not because the proficiency bonus is 0:
// later tests that mark a row without setting the bonus see +2.
TEST_F(Rolls, AtTheStartValuesEveryRowShowsNothingButZeros) {
  ASSERT_EQ(h.room(), Room::room_rolls);
  for (const CheckLayout& c : check_rows) EXPECT_EQ(row(c), (Texts{"0", "+0", "+0", "0"})) << c.art;
  EXPECT_EQ(row(initiative), (Texts{"0", "+0", "0"}));
  EXPECT_EQ(row(hit_die), (Texts{"0", "+0", "0"}));
}

// Strength 18 gives (18 - 10) / 2 = +4, the mark adds the bonus of 3, and 20 + 4 + 3 = 27. The
// state is written directly and the press supplies the frame that draws it.
TEST_F(Rolls, AMarkedAthleticsRollShowsRollModifierBonusAndAGreenTotal) {
  h.state().prof[3] = 1;
  h.state().strength = 18;
  h.state().proficiency = 3;
  h.random.push({20});
  press_in(athletics.row);
  EXPECT_EQ(row(athletics), (Texts{"20", "+4", "+3", "27"}));
  for (int i = 0; i < 4; ++i) {
    auto t = h.text_at(athletics.text_x[static_cast<std::size_t>(i)], athletics.text_y);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->font, FontId::font_pixel_16);
    EXPECT_EQ(t->colour, i == 3 ? c_green : c_white);
    EXPECT_EQ(t->halign, h_centre);
    EXPECT_EQ(t->valign, v_middle);
  }
  EXPECT_EQ(last_announced(), "Athletics: 27 (20 +4 +3), natural 20");
  // The object list is taken to be in table order, so entry 3 is athletics. It checks that the
  // stored roll and total agree with the drawn ones.
  auto* r = h.game().find_all<ObjectCheckRow>()[3];
  EXPECT_EQ(r->n, 20);
  EXPECT_EQ(r->nt, 27);
}

// The total is worked out afresh from the kept roll: 20 + 4 = 24 unmarked, 27 once the bonus of 3
// counts, and 24 again after the mark is taken off.
TEST_F(Rolls, MarkingAfterARollChangesBonusAndTotalButNotTheRoll) {
  h.state().strength = 18;
  h.state().proficiency = 3;
  h.random.push({20});
  press_in(athletics.row);
  EXPECT_EQ(row(athletics), (Texts{"20", "+4", "+0", "24"}));
  const std::size_t asked = h.random.asked.size();
  // Lets the flash of the roll die out, so the count of zero further down speaks about the mark
  // press alone.
  h.frames(20);
  press_in(athletics.mark_rect);
  EXPECT_EQ(row(athletics), (Texts{"20", "+4", "+3", "27"}));
  EXPECT_EQ(h.random.asked.size(), asked) << "a mark rolls nothing";
  EXPECT_EQ(flashes(), 0u) << "a mark leaves no flash";
  EXPECT_EQ(mark_pixel(athletics.mark_rect.x1, athletics.mark_rect.y1), c_green);
  // Unmarked again, the total falls back.
  press_in(athletics.mark_rect);
  EXPECT_EQ(row(athletics), (Texts{"20", "+4", "+0", "24"}));
  EXPECT_NE(mark_pixel(athletics.mark_rect.x1, athletics.mark_rect.y1), c_green);
}

// The modifier is read from the sheet on every frame, so a kept 7 becomes 7 + 2 = 9 at strength
// 14. A row that was not rolled moves too, its total going from 0 to 2.
TEST_F(Rolls, RaisingAScoreMovesEveryRowOfThatAbilityButNoRoll) {
  h.random.push({7});
  press_in(athletics.row);
  h.state().strength = 14;
  h.frames(1);
  EXPECT_EQ(row(athletics), (Texts{"7", "+2", "+0", "9"}));
  EXPECT_EQ(row(check_rows[18]), (Texts{"0", "+2", "+0", "2"}));  // the strength save
  EXPECT_EQ(row(check_rows[0]), (Texts{"0", "+0", "+0", "0"}));   // acrobatics: dexterity
}

// The bonus and the image follow different rules: a value of 2 still earns the bonus once, +3 and
// not +6, yet the image is missing. A press takes any such mark to 0 instead of on to 1.
TEST_F(Rolls, AMarkOfTwoCountsDrawsNoImageAndOnePressClearsIt) {
  h.state().prof[3] = 2;
  h.state().proficiency = 3;
  h.frames(1);
  EXPECT_EQ(row(athletics), (Texts{"0", "+0", "+3", "3"}));
  EXPECT_NE(mark_pixel(athletics.mark_rect.x1, athletics.mark_rect.y1), c_green);
  press_in(athletics.mark_rect);
  EXPECT_EQ(h.state().prof[3], 0);
  EXPECT_EQ(row(athletics), (Texts{"0", "+0", "+0", "0"}));
}

TEST_F(Rolls, WithTheBonusAtZeroAMarkedRowShowsPlusZero) {
  h.state().prof[0] = 1;
  h.state().proficiency = 0;
  h.frames(1);
  EXPECT_EQ(row(check_rows[0]), (Texts{"0", "+0", "+0", "0"}));
}

// Pressing the first and last corner shows that both edges belong to the rectangle. The flash must
// have exactly the bounds of the row.
TEST_F(Rolls, EveryRowRollsAD20OverItsWholeRectangleWithAFlashOverIt) {
  int value = 1;
  for (const CheckLayout& c : check_rows) {
    for (auto [x, y] : {std::pair{c.row.x1, c.row.y1}, {c.row.x2, c.row.y2}}) {
      // Removes the flash of the press before, so that exactly one is found below.
      h.frames(20);
      h.random.asked.clear();
      h.random.push({value});
      h.press(x, y);
      ASSERT_EQ(h.random.asked.size(), 1u) << c.component;
      EXPECT_EQ(h.random.asked[0], std::make_pair(1, 20));
      EXPECT_EQ(at(c.text_x[0], c.text_y), std::to_string(value)) << c.component;
      const auto fl = h.game().find_all<ObjectClick>();
      ASSERT_EQ(fl.size(), 1u) << c.component;
      EXPECT_EQ(std::tie(fl[0]->x1, fl[0]->y1, fl[0]->x2, fl[0]->y2),
                std::tie(c.row.x1, c.row.y1, c.row.x2, c.row.y2));
      // Walks through 1 to 20 and starts over, 20 giving 20 % 20 + 1 = 1. Consecutive presses thus
      // differ, and a text left from an earlier roll would be noticed.
      value = value % 20 + 1;
    }
  }
}

// The mark number in the layout counts from 1, the prof array from 0. The first press must set one
// field and leave the others at 0; the second, at the opposite corner, clears it so the next row
// starts from an empty set.
TEST_F(Rolls, EachMarkTogglesItsOwnFieldAndDrawsAtItsCorner) {
  for (const CheckLayout& c : check_rows) {
    h.press(c.mark_rect.x2, c.mark_rect.y2);
    for (std::size_t k = 0; k < mark_count; ++k)
      EXPECT_EQ(h.state().prof[k], k == static_cast<std::size_t>(c.mark - 1) ? 1 : 0)
          << c.component << " set prof" << k + 1;
    EXPECT_EQ(mark_pixel(c.mark_rect.x1, c.mark_rect.y1), c_green) << c.component;
    h.press(c.mark_rect.x1, c.mark_rect.y1);
    EXPECT_EQ(h.state().prof[static_cast<std::size_t>(c.mark - 1)], 0) << c.component;
  }
  EXPECT_EQ(flashes(), 0u);
  EXPECT_TRUE(h.random.asked.empty());
}

// The positions are written out rather than taken from the layout, so a shift in the table shows
// up here. Dexterity 8 gives -1 and the starting bonus is 2, so 12 - 1 + 2 = 13.
TEST_F(Rolls, SavingThrowsShowTheirTextsAtTheirFixedPlaces) {
  h.state().dexterity = 8;
  h.state().prof[19] = 1;
  h.random.push({12});
  press_in(check_rows[19].row);
  EXPECT_EQ(at(70, 377), "12");
  EXPECT_EQ(at(87, 377), "-1");
  EXPECT_EQ(at(104, 377), "+2");
  EXPECT_EQ(at(121, 377), "13");
  EXPECT_EQ(last_announced(), "Dexterity save: 13 (12 -1 +2)");
}

TEST_F(Rolls, RightPressesDoNothingAnywhere) {
  for (const CheckLayout& c : check_rows) {
    press_in(c.row, Button::right);
    press_in(c.mark_rect, Button::right);
  }
  for (const RollRowLayout& r : roll_rows) press_in(r.rect, Button::right);
  for (const Box& b : {death_roll, successes_minus, successes_plus, failures_minus, failures_plus})
    press_in(b, Button::middle);
  EXPECT_EQ(flashes(), 0u);
  EXPECT_TRUE(h.random.asked.empty());
  EXPECT_EQ(h.state().prof, (std::array<double, mark_count>{}));
  EXPECT_EQ(h.state().saves, 0);
  EXPECT_EQ(h.state().failures, 0);
}

// The three queued rolls are used in press order: athletics 20, initiative 15, hit die 3. After
// the visit to another tab athletics shows only what the mark adds, 0 + 0 + 2 = 2.
TEST_F(Rolls, RowsStartAgainAtZeroOnEachVisitWhileTheMarksStay) {
  h.random.push({20, 15, 3});
  press_in(athletics.row);
  press_in(initiative.rect);
  press_in(hit_die.rect);
  press_in(athletics.mark_rect);
  h.press(180, 10);  // Stats
  h.frames(1);
  enter();
  EXPECT_EQ(row(athletics), (Texts{"0", "+0", "+2", "2"}));
  EXPECT_EQ(row(initiative), (Texts{"0", "+0", "0"}));
  EXPECT_EQ(row(hit_die), (Texts{"0", "+0", "0"}));
  EXPECT_EQ(h.state().prof[3], 1);
  // Entering the screen anew from its own tab starts it again too.
  press_in(athletics.row);
  enter();
  EXPECT_EQ(at(athletics.text_x[0], athletics.text_y), "0");
}

// Scores are held to -99 and 99 before modifiers are taken, and halves round down. So 150 counts
// as 99 and gives +44, total 54, while -150 counts as -99, where -54.5 becomes -55 and the total
// -45.
TEST_F(Rolls, AScoreOutOfBoundsIsClampedBeforeAnyTotalIsDrawn) {
  h.random.push({10, 10});
  press_in(athletics.row);
  press_in(initiative.rect);
  h.state().strength = 150;  // as a load in this frame's step would leave it
  h.state().dexterity = -150;
  h.frames(1);
  EXPECT_EQ(row(athletics), (Texts{"10", "+44", "+0", "54"}));
  EXPECT_EQ(row(initiative), (Texts{"10", "-55", "-45"}));
}

struct RollRowCase {
  const char* name;
  double score;
  const char* modifier;
  const char* unrolled_total;
  int roll;
  const char* total;
};

// Every mark is set and the bonus is 5, so any bonus slipping into initiative would show:
// dexterity 14 with a roll of 11 must give 13, not 18. The case rolling 1 comes last because the
// final check reads its announcement.
TEST_F(Rolls, InitiativeAddsTheDexterityModifierOnly) {
  const RollRowCase cases[] = {{"dex 8", 8, "-1", "-1", 11, "10"},
                               {"dex 14", 14, "+2", "2", 11, "13"},
                               {"dex 10", 10, "+0", "0", 1, "1"}};
  h.state().proficiency = 5;
  h.state().prof.fill(1);
  for (const RollRowCase& c : cases) {
    h.state().dexterity = c.score;
    h.frames(1);
    // Pressing the tab again while already on the screen drops the roll of the case before, which
    // the unrolled total relies on.
    h.press(130, 10);  // a new visit: the rows start at 0
    h.frames(1);
    EXPECT_EQ(row(initiative), (Texts{"0", c.modifier, c.unrolled_total})) << c.name;
    h.random.push({c.roll});
    press_in(initiative.rect);
    EXPECT_EQ(row(initiative), (Texts{std::to_string(c.roll), c.modifier, c.total})) << c.name;
    EXPECT_EQ(h.random.asked.back(), std::make_pair(1, 20));
  }
  EXPECT_EQ(last_announced(), "Initiative: 1 (1 +0), natural 1");
}

// Constitution 8 gives -1, so a 5 on eight faces totals 4. Changing the size does not redo or
// limit the kept roll; it only changes the range asked for next time.
TEST_F(Rolls, TheHitDieRollsItsFacesPlusTheConstitutionModifier) {
  h.state().hitdice = 8;
  h.state().constitution = 8;
  h.random.push({5});
  press_in(hit_die.rect);
  EXPECT_EQ(h.random.asked.back(), std::make_pair(1, 8));
  EXPECT_EQ(row(hit_die), (Texts{"5", "-1", "4"}));
  EXPECT_EQ(last_announced(), "Hit die: 4 (5 -1)");
  // A new size leaves the roll; the next roll uses it.
  h.state().hitdice = 12;
  h.frames(1);
  EXPECT_EQ(row(hit_die), (Texts{"5", "-1", "4"}));
  press_in(hit_die.rect);
  EXPECT_EQ(h.random.asked.back(), std::make_pair(1, 12));
}

struct FacesCase {
  double hitdice;
  int faces;
};

// A fraction is cut off, 2.5 giving 2 faces, and sizes beyond the range of int stop at INT_MAX,
// since converting such a double directly is undefined. Each press follows the assignment with no
// frame between, so the roll meets the raw value and not the clamped one.
TEST_F(Rolls, TheHitDieNeverAsksForMoreFacesThanAnIntHolds) {
  const FacesCase cases[] = {{1, 1},
                             {2.5, 2},
                             {99, 99},
                             {1e300, INT_MAX},
                             {4294967296.0, INT_MAX},
                             {2147483647.9, INT_MAX}};
  for (const FacesCase& c : cases) {
    h.state().hitdice = c.hitdice;
    press_in(hit_die.rect);
    EXPECT_EQ(h.random.asked.back(), std::make_pair(1, c.faces)) << c.hitdice;
  }
  // Not a number and negative sizes are tried on the function itself; both must still give a die
  // of one face, so the range asked for is never empty.
  EXPECT_EQ(hit_die_faces(std::nan("")), 1);
  EXPECT_EQ(hit_die_faces(-5), 1);
}

// No roll is queued and the hit die keeps the size a fresh harness starts with.
TEST_F(Rolls, AHitDieOfOneAlwaysRollsOne) {
  for (int i = 0; i < 5; ++i) {
    press_in(hit_die.rect);
    EXPECT_EQ(at(hit_die.text_x[0], hit_die.text_y), "1");
  }
}

// The name becomes part of the test name, so it has to be unique and made of letters, digits and
// underscores only.
struct DeathCase {
  const char* name;
  double saves, failures;
  int roll;
  double saves_after, failures_after;
  const char* announced;
};

class DeathSaves : public testing::TestWithParam<DeathCase> {};

// A roll of 10 or more adds a success and a lower one a failure, and the other count stays as it
// was. With three already there, the roll is still announced and flashes but the count stays at 3.
// The class does not derive from the Rolls fixture, so the test opens the screen itself.
TEST_P(DeathSaves, ARollOfNineFailsAndTenSucceedsUpToThree) {
  const DeathCase& c = GetParam();
  Harness h;
  h.press(130, 10);
  h.frames(20);
  h.state().saves = c.saves;
  h.state().failures = c.failures;
  h.random.push({c.roll});
  h.press(death_roll.cx(), death_roll.cy());
  EXPECT_EQ(h.state().saves, c.saves_after);
  EXPECT_EQ(h.state().failures, c.failures_after);
  EXPECT_EQ(h.game().find_all<ObjectClick>().size(), 1u);
  ASSERT_FALSE(h.announcer.lines.empty());
  EXPECT_EQ(h.announcer.lines.back(), c.announced);
  // The roll itself is never shown (the tab bar's profile number is no roll).
  for (const TextRecord& t : h.texts())
    if (t.y > 31) {
      // The other rows have not been rolled and show zeros, and no case rolls 0, so a match here
      // could only be the death roll being drawn.
      EXPECT_NE(t.text, std::to_string(c.roll)) << t.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeathSaves,
    testing::Values(
        DeathCase{"nine_fails", 0, 0, 9, 0, 1, "Death save: 9, failure (0 successes, 1 failure)"},
        DeathCase{"ten_succeeds", 0, 0, 10, 1, 0,
                  "Death save: 10, success (1 success, 0 failures)"},
        DeathCase{"one_fails", 1, 1, 1, 1, 2, "Death save: 1, failure (1 success, 2 failures)"},
        DeathCase{"twenty_succeeds", 1, 0, 20, 2, 0,
                  "Death save: 20, success (2 successes, 0 failures)"},
        DeathCase{"success_at_three_stays", 3, 0, 14, 3, 0,
                  "Death save: 14, success (3 successes, 0 failures)"},
        DeathCase{"failure_at_three_stays", 0, 3, 2, 0, 3,
                  "Death save: 2, failure (0 successes, 3 failures)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CountCase {
  const char* name;
  Box button;
  double saves, failures;
  double saves_after, failures_after;
};

class DeathCounts : public testing::TestWithParam<CountCase> {};

// A press that the limits 0 and 3 cancel out still has to flash, so the button visibly reacts. The
// other count is checked as well: successes at 2 and 2 go to 1 and 2.
TEST_P(DeathCounts, StepByOneHeldByTheClampAndAlwaysFlash) {
  const CountCase& c = GetParam();
  Harness h;
  h.press(130, 10);
  h.frames(20);
  h.state().saves = c.saves;
  h.state().failures = c.failures;
  h.press(c.button.x1, c.button.y2);  // a corner, to show the edges belong
  EXPECT_EQ(h.state().saves, c.saves_after);
  EXPECT_EQ(h.state().failures, c.failures_after);
  const auto fl = h.game().find_all<ObjectClick>();
  ASSERT_EQ(fl.size(), 1u);
  EXPECT_EQ(std::tie(fl[0]->x1, fl[0]->y1, fl[0]->x2, fl[0]->y2),
            std::tie(c.button.x1, c.button.y1, c.button.x2, c.button.y2));
  EXPECT_TRUE(h.random.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeathCounts,
    testing::Values(CountCase{"successes_plus", successes_plus, 1, 1, 2, 1},
                    CountCase{"successes_plus_at_three", successes_plus, 3, 0, 3, 0},
                    CountCase{"successes_minus", successes_minus, 2, 2, 1, 2},
                    CountCase{"successes_minus_at_zero", successes_minus, 0, 2, 0, 2},
                    CountCase{"failures_plus", failures_plus, 0, 2, 0, 3},
                    CountCase{"failures_plus_at_three", failures_plus, 0, 3, 0, 3},
                    CountCase{"failures_minus", failures_minus, 1, 1, 1, 0},
                    CountCase{"failures_minus_at_zero", failures_minus, 1, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both directions are compared, so a mark drawn too many fails just like one missing. With 2
// successes the first two marks of that row are green, and with 1 failure only the first of the
// other.
TEST_F(Rolls, TheCountsAreDrawnAsThatManyMarksInTheirRows) {
  for (int saves = 0; saves <= 3; ++saves) {
    h.state().saves = saves;
    h.state().failures = 3 - saves;
    h.frames(1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(mark_pixel(death_mark_x[i], successes_mark_y) == c_green, i < saves)
          << saves << " successes, mark " << i + 1;
      EXPECT_EQ(mark_pixel(death_mark_x[i], failures_mark_y) == c_green, i < 3 - saves)
          << 3 - saves << " failures, mark " << i + 1;
    }
  }
}

// The ink of a recorded text, as the painter places a centred one.
std::pair<int, int> span_of(const TextRecord& t) {
  // Both ends are inclusive, hence the - 1. Halving drops the remainder: at x 100 a text 5 wide
  // covers 98 to 102, and one 4 wide covers 98 to 101.
  Canvas c;
  Painter p(c);
  p.set_font(t.font);
  const int w = p.text_width(t.text);
  return {t.x - w / 2, t.x - w / 2 + w - 1};
}

// The texts on one line, left to right, never overlap and stay inside
// left..right; each shows its number whole or in one of its shorter forms,
// never cut into another number.
void expect_apart(const std::vector<TextRecord>& line, const std::vector<std::string>& prefixes,
                  const std::vector<double>& values, int left, int right, const char* what) {
  // Starting one pixel before the left bound lets the first text begin exactly on it. Later texts
  // may touch their neighbour but not share a column with it.
  int last = left - 1;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const TextRecord& t = line[i];
    // The prefixes and values must be in the same order as the texts and at least as many, as one
    // index serves all three.
    const auto forms = number_forms(prefixes[i], values[i]);
    EXPECT_NE(std::find(forms.begin(), forms.end(), t.text), forms.end())
        << what << ": " << t.text << " for " << values[i];
    const auto [l, r] = span_of(t);
    EXPECT_GT(l, last) << what << ": " << t.text;
    EXPECT_LE(r, right) << what << ": " << t.text;
    last = r;
  }
}

struct ExtremeCase {
  const char* name;
  double score, bonus, hitdice;
  int roll, hit_roll;
};

TEST_F(Rolls, ExtremeValuesNeverRunIntoEachOtherOrOutOfTheirRows) {
  const ExtremeCase cases[] = {
      {"high", 99, 99, 99, 20, 99},
      {"low", -99, 0, 1, 1, 1},
      {"fractions", 10.5, 2.5, 7.5, 19, 7},
      {"huge hit die", 99, 99, 1e300, 20, INT_MAX},
  };
  for (const ExtremeCase& c : cases) {
    // All six scores get the same value, so a single modifier holds for every row checked below.
    // Marking every row likewise makes the expected bonus the same throughout.
    h.state().strength = h.state().dexterity = h.state().constitution = c.score;
    h.state().intelligence = h.state().wisdom = h.state().charisma = c.score;
    h.state().proficiency = c.bonus;
    h.state().hitdice = c.hitdice;
    h.state().prof.fill(1);
    for (const CheckLayout& r : check_rows) {
      h.random.push({c.roll});
      press_in(r.row);
    }
    // Queued in press order: initiative takes the d20 value, the hit die the other.
    h.random.push({c.roll, c.hit_roll});
    press_in(initiative.rect);
    press_in(hit_die.rect);
    const double mod = ability_modifier(c.score);
    // Only zero and above need a plus put in front; a negative modifier brings its own minus sign.
    const std::string sign = mod >= 0 ? "+" : "";
    for (const ObjectCheckRow* r : h.game().find_all<ObjectCheckRow>()) {
      std::vector<TextRecord> line;
      for (int x : r->layout.text_x) {
        auto t = h.text_at(x, r->layout.text_y);
        ASSERT_TRUE(t) << c.name << " " << r->layout.art;
        line.push_back(*t);
      }
      // The roll and total come from the row object, so the drawn text is measured against what
      // the row really holds, in full or in an allowed shorter form.
      expect_apart(line, {"", sign, "+", ""}, {r->n, mod, c.bonus, r->nt}, r->layout.values_left,
                   r->layout.values_right, r->layout.art);
    }
    for (const ObjectRollRow* r : h.game().find_all<ObjectRollRow>()) {
      std::vector<TextRecord> line;
      for (int x : r->layout.text_x) {
        auto t = h.text_at(x, r->layout.text_y);
        ASSERT_TRUE(t) << c.name << " " << r->layout.name;
        line.push_back(*t);
      }
      // The check rows carry their own left and right limits, while these rows share one left
      // limit and end at their rectangle's right edge.
      expect_apart(line, {"", sign, ""}, {r->n, mod, r->nt}, roll_row_values_left,
                   r->layout.rect.x2, r->layout.name);
    }
  }
  // The clamp bounds the hit die to a million faces.
  EXPECT_EQ(last_announced(), "Hit die: 1000044 (1000000 +44)");
}

}  // namespace
}  // namespace rollbook
