// The stats screen: eight steppers with their guards, values and modifiers.
#include <gtest/gtest.h>

#include <string>

#include "front/headless/headless.hpp"
#include "sheet/fit_text.hpp"
#include "sheet/stepper.hpp"
#include "shell/click.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

// GoogleTest builds a fresh fixture for each test, so a test starts on its own harness with the
// stats screen open. The constructor waits out the tab's flash, so flashes() counts only what the
// test's own presses leave behind.
struct Stats : testing::Test {
  Stats() {
    h.press(180, 10);  // the Stats tab
    h.frames(20);      // its flash gone
  }
  std::size_t flashes() { return h.game().find_all<ObjectClick>().size(); }
  std::string value_of(const StepperLayout& s) {
    auto t = h.text_at(s.anchor_x, s.anchor_y);
    return t ? t->text : "<none>";
  }
  // Looks at the centre of the field that modifier_field() derives from the layout, so the lookup
  // follows the layout if it moves.
  std::string modifier_of(const StepperLayout& s) {
    const Box m = modifier_field(s);
    auto t = h.text_at(m.cx(), m.cy());
    return t ? t->text : "<none>";
  }

  Harness h;
};

TEST_F(Stats, ShowsTheEightValuesGreenAndLargeCentredOnTheirAnchors) {
  ASSERT_EQ(h.room(), Room::room_stats);
  // The loop below indexes expected[] by stepper, so the table needs one string per stepper, in
  // the same order: strength first, the bonus seventh, the hit die last.
  ASSERT_EQ(h.game().find_all<ObjectStepper>().size(), std::size(steppers));
  h.state().strength = -7;
  h.state().proficiency = 0;
  h.state().hitdice = 12;
  h.frames(1);
  const char* expected[] = {"-7", "10", "10", "10", "10", "10", "+0", "D12"};
  for (std::size_t i = 0; i < std::size(steppers); ++i) {
    const StepperLayout& s = steppers[i];
    auto t = h.text_at(s.anchor_x, s.anchor_y);
    ASSERT_TRUE(t) << s.component;
    EXPECT_EQ(t->text, expected[i]) << s.component;
    EXPECT_EQ(t->font, FontId::font_pixel_32);
    EXPECT_EQ(t->colour, c_green);
    EXPECT_EQ(t->halign, h_centre);
    EXPECT_EQ(t->valign, v_middle);
  }
}

// Which press, from which value, and what must follow.
struct GuardCase {
  const char* name;
  // Named relative to the guards because the lower one differs by stepper; the test turns the name
  // into a number from s.lowest.
  enum { at_lowest, above_lowest, at_top, below_top } start;
  // shared is a point that lies in both rectangles, so one press there can act twice.
  enum { minus, plus, shared } where;
  // The net change after the whole press: a shared press that lowers and then raises gives 0, yet
  // leaves two flashes.
  int change;
  std::size_t flashes;
};

// The shared rows pin the order, minus before plus. From 99, minus gives 98 and plus returns to
// 99: change 0, two flashes. With plus first, 99 would refuse it and minus would end at 98 with
// one flash. At the lower guard minus is refused, so only plus acts.
constexpr GuardCase guard_cases[] = {
    {"MinusAtTheLowerGuardIsRefused", GuardCase::at_lowest, GuardCase::minus, 0, 0},
    {"MinusAboveItLowers", GuardCase::above_lowest, GuardCase::minus, -1, 1},
    {"PlusAtTheLowerGuardRaises", GuardCase::at_lowest, GuardCase::plus, +1, 1},
    {"PlusAtNinetyNineIsRefused", GuardCase::at_top, GuardCase::plus, 0, 0},
    {"MinusAtNinetyNineLowers", GuardCase::at_top, GuardCase::minus, -1, 1},
    {"SharedColumnLowersThenRaises", GuardCase::above_lowest, GuardCase::shared, 0, 2},
    {"SharedColumnAtNinetyNineLowersThenRaises", GuardCase::at_top, GuardCase::shared, 0, 2},
    {"SharedColumnAtTheLowerGuardOnlyRaises", GuardCase::at_lowest, GuardCase::shared, +1, 1},
    {"PlusJustBelowTheTopReachesIt", GuardCase::below_top, GuardCase::plus, +1, 1},
};

class Guards : public testing::TestWithParam<std::tuple<std::size_t, GuardCase>> {};

TEST_P(Guards, HoldAtEachStepper) {
  const StepperLayout& s = steppers[std::get<0>(GetParam())];
  const GuardCase& c = std::get<1>(GetParam());
  Harness h;
  h.press(180, 10);
  h.frames(20);
  // above_lowest starts five over the guard, so a lowest of 1 would give 6; the last branch, 98,
  // is below_top.
  const double start = c.start == GuardCase::at_lowest      ? s.lowest
                       : c.start == GuardCase::above_lowest ? s.lowest + 5
                       : c.start == GuardCase::at_top       ? 99
                                                            : 98;
  h.state().*s.field = start;
  const Box& b = c.where == GuardCase::plus ? s.plus : s.minus;
  // Column 190 belongs to both rectangles. For a shared press b is only a placeholder, since x and
  // y are both chosen without it.
  const int x = c.where == GuardCase::shared ? 190 : b.cx();
  h.press(x, c.where == GuardCase::shared ? s.minus.y2 : b.cy());
  EXPECT_EQ(h.state().*s.field, start + c.change);
  // Read straight after the press, since flashes vanish after some frames.
  const auto flashes = h.game().find_all<ObjectClick>();
  ASSERT_EQ(flashes.size(), c.flashes);
  // Each flash covers exactly the rectangle pressed.
  if (c.flashes == 1) {
    // A row with a single flash has a change of -1 or +1, so its sign tells which rectangle was
    // hit. Rows with two flashes are checked by count alone.
    const Box& hit = c.change > 0 ? s.plus : s.minus;
    EXPECT_EQ(flashes[0]->x1, hit.x1);
    EXPECT_EQ(flashes[0]->x2, hit.x2);
    EXPECT_EQ(flashes[0]->y1, hit.y1);
    EXPECT_EQ(flashes[0]->y2, hit.y2);
  }
}

// Runs each guard case on each stepper. The component name is part of the test name, so it must be
// unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(EveryStepper, Guards,
                         testing::Combine(testing::Range<std::size_t>(0, std::size(steppers)),
                                          testing::ValuesIn(guard_cases)),
                         [](const auto& info) {
                           return std::string(steppers[std::get<0>(info.param)].component) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The bounds are inclusive: columns 141 to 239 and rows 56 to 87 hit, and one pixel further out on
// any side misses.
TEST_F(Stats, TheRectanglesEdgesBelongToThemAndPressesBesideMissThem) {
  for (auto [x, y, change] : {std::tuple{141, 56, -1},
                              {141, 87, -1},
                              {239, 56, +1},
                              {239, 87, +1},
                              {140, 70, 0},
                              {240, 70, 0},
                              {200, 55, 0},
                              {200, 88, 0}}) {
    // Reset for each point, because the hits before it have moved the value.
    h.state().strength = 10;
    h.press(x, y);
    EXPECT_EQ(h.state().strength, 10 + change) << x << "," << y;
  }
}

TEST_F(Stats, RightPressesDoNothing) {
  for (const StepperLayout& s : steppers) {
    const double before = h.state().*s.field;
    h.press(s.minus.cx(), s.minus.cy(), Button::right);
    h.press(s.plus.cx(), s.plus.cy(), Button::right);
    h.press(190, s.plus.cy(), Button::middle);
    EXPECT_EQ(h.state().*s.field, before) << s.component;
  }
  EXPECT_EQ(flashes(), 0u);
}

struct ModifierCase {
  double score;
  const char* shown;
};

// The modifier is half of the score less 10, rounded down and not towards zero: 9 gives -0.5 and
// shows -1, 11 gives 0.5 and shows +0, -99 gives -54.5 and shows -55.
TEST_F(Stats, EachScoreShowsItsModifierBesideIt) {
  const ModifierCase cases[] = {{99, "+44"}, {11, "+0"}, {10, "+0"},  {9, "-1"},
                                {8, "-1"},   {1, "-5"},  {-99, "-55"}};
  for (const ModifierCase& c : cases) {
    for (const StepperLayout& s : steppers) h.state().*s.field = c.score;
    h.frames(1);
    for (const StepperLayout& s : steppers) {
      if (!s.shows_modifier) continue;
      EXPECT_EQ(modifier_of(s), c.shown) << s.component << " at " << c.score;
      const Box m = modifier_field(s);
      EXPECT_LT(m.x2, s.minus.x1) << "clear of the buttons";
      EXPECT_LT(m.x2, value_field(s).x1) << "clear of the value";
    }
  }
}

TEST_F(Stats, TheBonusAndTheHitDieShowNoModifier) {
  for (const StepperLayout& s : steppers) {
    if (s.shows_modifier) continue;
    const Box m = modifier_field(s);
    EXPECT_FALSE(h.text_at(m.cx(), m.cy())) << s.component;
  }
}

// The plus guard refuses at 99 and anything above it, while minus still steps down, so a loaded
// 150 is neither raised nor snapped back to 99.
TEST_F(Stats, AHitDieOfAHundredAndFiftyFromALoadIsShownAndOnlyLowered) {
  h.state().hitdice = 150;
  h.frames(1);
  const StepperLayout& hd = steppers[7];
  EXPECT_EQ(value_of(hd), "D150");
  h.press(hd.plus.cx(), hd.plus.cy());
  EXPECT_EQ(h.state().hitdice, 150);
  h.press(hd.minus.cx(), hd.minus.cy());
  EXPECT_EQ(h.state().hitdice, 149);
}

// The ink of a recorded text, as the painter places a centred one.
Box ink_of(const TextRecord& t) {
  // This canvas serves only to measure the text in its recorded font. The rows of the returned box
  // stay 0, as callers compare columns only.
  Canvas c;
  Painter p(c);
  p.set_font(t.font);
  const int w = p.text_width(t.text);
  const int left = t.x - w / 2;
  // The right edge is inclusive, hence the -1: a width of 10 centred on 100 covers columns 95 to
  // 104.
  return {left, 0, left + w - 1, 0};
}

TEST_F(Stats, AnyValueALoadCanBringStaysInsideItsField) {
  const double values[] = {
      -99,          99,          10.5, 12.345678901234, 2.5, 1e300, 1.2345678901234567e300,
      4294967296.5, 98.999999999};
  for (double v : values) {
    for (const StepperLayout& s : steppers) h.state().*s.field = v;
    h.frames(1);  // the clamp brings the scores and the bonus back first
    for (const StepperLayout& s : steppers) {
      auto t = h.text_at(s.anchor_x, s.anchor_y);
      ASSERT_TRUE(t) << s.component << " at " << v;
      EXPECT_FALSE(t->text.empty()) << s.component << " at " << v;
      const Box ink = ink_of(*t);
      const Box f = value_field(s);
      // Strict on both sides, so the field's own first and last columns stay free of ink.
      EXPECT_GT(ink.x1, f.x1) << s.component << " " << t->text;
      EXPECT_LT(ink.x2, f.x2) << s.component << " " << t->text;
    }
  }
}

TEST_F(Stats, AHugeHitDieIsShownShortenedNotCut) {
  const StepperLayout& hd = steppers[7];
  h.state().hitdice = 1e300;  // the clamp bounds it to a million faces
  h.frames(1);
  EXPECT_EQ(value_of(hd), "D1e6");
  // Two significant digits are kept, so 9.8765425e5 rounds to 9.9e5, and the text drops to the 16
  // font.
  h.state().hitdice = 987654.25;
  h.frames(1);
  EXPECT_EQ(value_of(hd), "D9.9e5");
  EXPECT_EQ(h.text_at(hd.anchor_x, hd.anchor_y)->font, FontId::font_pixel_16);
  h.state().hitdice = 2.5;
  h.frames(1);
  EXPECT_EQ(value_of(hd), "D2.5");
}

// The forms run from the full number to two significant digits and then one, listing a form only
// where it is shorter: 12 has no shorter form, and 23.5 stops at 24. Negative zero must lose its
// sign.
TEST(Fit, NumberFormsGrowShorterAndKeepThePrefix) {
  EXPECT_EQ(number_forms("", 12), (std::vector<std::string>{"12"}));
  EXPECT_EQ(number_forms("D", 2147483647),
            (std::vector<std::string>{"D2147483647", "D2.1e9", "D2e9"}));
  EXPECT_EQ(number_forms("+", 23.5), (std::vector<std::string>{"+23.5", "+24"}));
  EXPECT_EQ(number_forms("", 1e-7).back(), "1e-7");
  EXPECT_EQ(number_text("", -0.0), "0");
  EXPECT_EQ(number_text("", -42), "-42");
  EXPECT_EQ(number_text("D", 1e300), "D1e+300");
  EXPECT_EQ(number_text("", 99999999999999), "99999999999999");
}

struct CrowdCase {
  const char* name;
  double values[4];
  const char* shown[4];
  int gap;  // the blank columns at least kept between neighbours
};

TEST(Fit, CrowdedCellsShrinkUntilNoneOverlapsAnotherOrTheEdges) {
  // The fraction row shows halves going to the even digit: 2.5 becomes 2 and 21.5 becomes 22.
  const CrowdCase cases[] = {
      {"usual", {20, 4, 3, 27}, {"20", "+4", "+3", "27"}, 1},
      {"wide", {20, 44, 99, 163}, {"20", "+44", "+99", "163"}, 0},
      {"int", {2147483647, 44, 99, 2147483790}, {"2e9", "+44", "+99", "2e9"}, 0},
      {"fraction", {19, 0, 2.5, 21.5}, {"19", "+0", "+2", "22"}, 1},
  };
  for (const CrowdCase& c : cases) {
    Canvas canvas;
    Painter p(canvas);
    const FitCell cells[] = {{70, "", c.values[0], c_white},
                             {87, "+", c.values[1], c_white},
                             {104, "+", c.values[2], c_white},
                             {121, "", c.values[3], c_green}};
    draw_fitted(p, 20, 48, 129, cells, FontId::font_pixel_16);
    ASSERT_EQ(p.texts().size(), 4u);
    // One column left of the field's start at 48, so the first cell is held to the left edge by
    // the same comparison that keeps neighbours apart.
    int last_right = 47;
    for (int i = 0; i < 4; ++i) {
      const TextRecord& t = p.texts()[static_cast<std::size_t>(i)];
      EXPECT_EQ(t.text, c.shown[i]) << c.name;
      const Box ink = ink_of(t);
      EXPECT_GT(ink.x1, last_right + c.gap) << c.name << " " << t.text;
      EXPECT_LE(ink.x2, 129) << c.name << " " << t.text;
      last_right = ink.x2;
    }
    EXPECT_EQ(p.texts()[3].colour, c_green);
  }
}

// Columns 95 to 105 leave 11 pixels, too few even for the short exponent form, so characters are
// dropped from the end and "+1" remains, which no longer tells the size of the number.
TEST(Fit, WhatFitsInNoFormIsCutByCharactersToItsField) {
  Canvas c;
  Painter p(c);
  const FitCell cell{100, "+", 1e-7, c_white};
  draw_fitted(p, 20, 95, 105, {&cell, 1}, FontId::font_pixel_16);
  ASSERT_EQ(p.texts().size(), 1u);
  EXPECT_EQ(p.texts()[0].text, "+1");
  const Box ink = ink_of(p.texts()[0]);
  EXPECT_GE(ink.x1, 95);
  EXPECT_LE(ink.x2, 105);
}

// With room to spare, neither the texts nor the requested font may be reduced.
TEST(Fit, CellsThatFitAreDrawnAsGivenInTheLargestFont) {
  Canvas c;
  Painter p(c);
  const FitCell cells[] = {{149, "", 20, c_white}, {179, "+", 4, c_white}};
  draw_fitted(p, 50, 139, 250, cells, FontId::font_pixel_16);
  ASSERT_EQ(p.texts().size(), 2u);
  EXPECT_EQ(p.texts()[0].text, "20");
  EXPECT_EQ(p.texts()[1].font, FontId::font_pixel_16);
}

}  // namespace
}  // namespace rollbook
