/*
 * Plays the dice screen through presses at canvas coordinates and checks the controller's fields,
 * the drawn texts and pixels, the spoken lines and the ranges asked of the random source. Values
 * to be rolled are pushed before the press, because a press runs a whole frame and the roll falls
 * inside it. While a result is shown, a left press asks for it to close and the next frame carries
 * that out, so a test that rolls again first presses a blank spot and runs one frame. State is
 * often written directly to reach amounts that the steppers refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "dice/dice_controller.hpp"
#include "front/headless/headless.hpp"
#include "shell/click.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

struct DiceScreen : testing::Test {
  // Looks the controller up anew at each call, so no test keeps a pointer across a screen switch.
  // It dereferences without a check and so needs the dice screen to be the current one.
  ObjectDiceController& dice() { return *h.find<ObjectDiceController>(); }
  std::string drawn_at(int x, int y) {
    auto t = h.text_at(x, y);
    return t ? t->text : "<none>";
  }
  std::size_t flashes() { return h.game().find_all<ObjectClick>().size(); }
  void set_amount(int n) { h.state().diceamount = n; }

  Harness h;
};

TEST_F(DiceScreen, ThreeSixesRollShowsHeadingTotalAndValuesLargestFirst) {
  set_amount(3);
  // Scripted in the order drawn, not sorted: 2, 6, 4 must come out as 6+4+2 with a total of 12.
  h.random.push({2, 6, 4});
  h.press(190, 100);  // D6
  EXPECT_EQ(dice().view, 1);
  EXPECT_EQ(dice().dice, 6);
  EXPECT_EQ(dice().dicetotal, 12);
  EXPECT_EQ(dice().list, "6+4+2");
  EXPECT_EQ(drawn_at(128, 80), "3D6");
  ASSERT_TRUE(h.text_at(128, 140));
  EXPECT_EQ(h.text_at(128, 140)->text, "12");
  EXPECT_EQ(h.text_at(128, 140)->colour, c_green);
  EXPECT_EQ(h.text_at(128, 140)->font, FontId::font_pixel_64);
  ASSERT_TRUE(h.text_at(128, 190));
  EXPECT_EQ(h.text_at(128, 190)->text, "6+4+2");
  EXPECT_EQ(h.text_at(128, 190)->font, FontId::font_pixel_32);
  EXPECT_EQ(h.text_at(128, 190)->valign, v_top);
}

TEST_F(DiceScreen, EachRollIsAnnouncedInOneLine) {
  set_amount(3);
  h.random.push({2, 6, 4});
  h.press(190, 100);  // D6
  ASSERT_EQ(h.announcer.lines.size(), 1u);
  EXPECT_EQ(h.announcer.lines[0], "3D6: 12 (6, 4, 2)");
  h.frames(5);  // drawing the overlay again says nothing more
  EXPECT_EQ(h.announcer.lines.size(), 1u);
  h.press(0, 470);  // the closing press says nothing
  h.frames(1);
  set_amount(1);
  // With 20 faces the custom die must be announced exactly as the D20 button is, although the two
  // differ in the list they show.
  h.state().dcustomn = 20;
  h.random.push({17});
  h.press(40, 380);  // the custom die: no trailing blank in the line either
  h.random.push({17});
  h.press(0, 470);
  h.frames(1);
  h.press(190, 290);  // the D20
  EXPECT_EQ(h.announcer.lines,
            (std::vector<std::string>{"3D6: 12 (6, 4, 2)", "1D20: 17 (17)", "1D20: 17 (17)"}));
}

TEST_F(DiceScreen, PressesThatRollNothingSayOnlyTheirChangeAndKeepNoResult) {
  const double faces = h.state().dcustomn;
  h.press(220, 400);                 // more dice
  h.press(100, 360);                 // more faces
  h.press(190, 100, Button::right);  // a right press on a die
  h.press(130, 140);                 // between the buttons
  const std::vector<std::string> said{"Dice per roll 2", "Custom die D" + format_number(faces + 1)};
  EXPECT_EQ(h.announcer.lines, said);
  EXPECT_TRUE(h.game().history().entries().empty());
}

struct ButtonCase {
  int x, y, faces;
};

TEST_F(DiceScreen, EachDieButtonRollsItsFacesOverItsWholeRectangle) {
  // Two opposite corners for each button, both inclusive: the D6 reaches from 144,64 to 239,127.
  // The custom die has one face here because dcustomn starts at 1.
  const ButtonCase cases[] = {{16, 64, 4},   {111, 127, 4},  {144, 64, 6},   {239, 127, 6},
                              {16, 160, 8},  {111, 223, 8},  {144, 160, 10}, {239, 223, 10},
                              {16, 256, 12}, {111, 319, 12}, {144, 256, 20}, {239, 319, 20},
                              {16, 352, 1},  {77, 415, 1}};
  for (const auto& c : cases) {
    h.random.asked.clear();
    h.press(c.x, c.y);
    ASSERT_EQ(dice().view, 1) << c.x << "," << c.y;
    EXPECT_EQ(dice().dice, c.faces);
    ASSERT_EQ(h.random.asked.size(), 1u);
    EXPECT_EQ(h.random.asked[0], std::make_pair(1, c.faces));
    h.press(0, 479);  // close
    h.frames(1);
    ASSERT_EQ(dice().view, 0);
  }
}

TEST_F(DiceScreen, PressesBesideTheButtonsRollNothing) {
  // The first six points lie one pixel outside the D4 or the D6: x 15 and 112 border the D4, which
  // spans 16 to 111. The last is above the bottom row, which begins at y 352.
  for (auto [x, y] :
       {std::pair{15, 64}, {112, 100}, {143, 100}, {240, 100}, {100, 63}, {100, 128}, {100, 350}}) {
    h.press(x, y);
    EXPECT_EQ(dice().view, 0) << x << "," << y;
  }
}

TEST_F(DiceScreen, OneDieHasNoPlusAndOnlyTheTwentyEndsWithABlank) {
  h.random.push({17});
  h.press(190, 290);  // D20
  EXPECT_EQ(dice().list, "17 ");
  h.press(0, 470);
  h.frames(1);
  h.random.push({3});
  h.press(60, 100);  // D4
  EXPECT_EQ(dice().list, "3");
  h.press(0, 470);
  h.frames(1);
  h.random.push({1});
  h.press(40, 380);  // the custom die
  EXPECT_EQ(dice().list, "1");
}

// The trailing blank depends on the button pressed and not on the number of faces, so both rolls
// use 20 faces and the same values.
TEST_F(DiceScreen, ACustomDieOfTwentyFacesEndsWithItsLastDigit) {
  h.state().dcustomn = 20;
  set_amount(2);
  h.random.push({3, 19});
  h.press(40, 380);
  EXPECT_EQ(dice().dice, 20);
  EXPECT_EQ(dice().list, "19+3");
  h.press(0, 470);
  h.frames(1);
  h.random.push({3, 19});
  h.press(190, 290);  // the D20 button itself keeps its blank
  EXPECT_EQ(dice().list, "19+3 ");
}

TEST_F(DiceScreen, ACustomDieOfOneFaceAlwaysGivesOnes) {
  set_amount(7);
  h.press(40, 380);
  EXPECT_EQ(dice().list, "1+1+1+1+1+1+1");
  EXPECT_EQ(dice().dicetotal, 7);
}

TEST_F(DiceScreen, APressWhileTheOverlayIsShownOnlyClosesItInTheNextFrame) {
  h.random.push({5});
  h.press(190, 100);
  ASSERT_EQ(dice().view, 1);
  // Taken after the first roll, which has itself drawn a value and made a flash; the closing press
  // must leave both counts as they are.
  const std::size_t asked = h.random.asked.size();
  const std::size_t flashes_before = flashes();
  h.press(60, 100);           // on the D4 button, under the overlay
  EXPECT_EQ(dice().view, 1);  // still shown in this frame
  EXPECT_EQ(h.random.asked.size(), asked);
  EXPECT_EQ(flashes(), flashes_before);  // the closing press makes no flash
  EXPECT_EQ(drawn_at(128, 80), "1D6");
  h.frames(1);
  EXPECT_EQ(dice().view, 0);
  EXPECT_EQ(drawn_at(128, 80), "<none>");
  h.press(60, 100);
  EXPECT_EQ(dice().view, 1);
  EXPECT_EQ(dice().dice, 4);
}

TEST_F(DiceScreen, ThePressThatRollsDoesNotCloseTheOverlayItOpens) {
  h.press(190, 100);
  // A close takes effect one frame after its press, so the extra frames would expose an opening
  // press that also counted as a close.
  h.frames(3);
  EXPECT_EQ(dice().view, 1);
}

// The stepper is not blocked by a shown result: one press both raises the amount from 1 to 2 and
// asks for the close.
TEST_F(DiceScreen, TheAmountStepperWorksUnderTheOverlayAndThePressClosesIt) {
  h.press(190, 100);
  h.press(220, 400);  // more dice
  EXPECT_EQ(h.state().diceamount, 2);
  h.frames(1);
  EXPECT_EQ(dice().view, 0);
  EXPECT_EQ(drawn_at(199, 370), "D2");
}

TEST_F(DiceScreen, ARightPressNeitherRollsNorStepsNorCloses) {
  h.press(190, 100, Button::right);
  EXPECT_EQ(dice().view, 0);
  h.press(220, 400, Button::right);
  h.press(100, 360, Button::right);
  EXPECT_EQ(h.state().diceamount, 1);
  EXPECT_EQ(h.state().dcustomn, 1);
  EXPECT_EQ(flashes(), 0u);
  h.press(190, 100);
  h.press(190, 100, Button::right);
  h.frames(2);
  EXPECT_EQ(dice().view, 1);
}

// The overlay as drawn in the frame of the roll, over the button that was pressed.
struct OverlayPicture : DiceScreen {
  Colour at(int x, int y) { return h.face().canvas().at(x, y); }
  // Tests the lowest and the third byte and skips the middle one, so 0x00FF00 does not count as
  // near white while 0xFFFFFF does.
  static bool near_white(Colour c) { return (c & 0xFF) > 0x80 && ((c >> 16) & 0xFF) > 0x80; }
};

TEST_F(OverlayPicture, TheRollsOwnFlashStaysBeneathTheOverlay) {
  set_amount(3);
  h.random.push({2, 6, 4});
  h.press(190, 100);  // D6, 144,64-239,127
  // Without a flash in play the pixel checks below would pass for the wrong reason.
  ASSERT_EQ(flashes(), 1u);
  // Inside the button, beside the texts: the overlay's dark ground, not the flash.
  for (auto [x, y] : {std::pair{230, 70}, {150, 120}, {239, 127}, {144, 64}})
    EXPECT_FALSE(near_white(at(x, y))) << x << "," << y << " " << std::hex << at(x, y);
  // The heading's ink over the button is still white on that ground.
  EXPECT_EQ(drawn_at(128, 80), "3D6");
  h.frames(3);
  EXPECT_FALSE(near_white(at(230, 70)));
}

TEST_F(OverlayPicture, TheAmountSteppersFlashShowsOverTheOverlay) {
  h.press(190, 100);
  h.press(220, 400);  // more dice, beside the overlay
  // One pixel inside two corners of the flash 200,384 to 239,415, read in the frame of the press
  // while its alpha is still 1.
  EXPECT_EQ(at(201, 385), c_white);
  EXPECT_EQ(at(238, 414), c_white);
}

TEST_F(OverlayPicture, TheTextsAfterThePictureAreDrawnOpaque) {
  set_amount(3);
  h.random.push({2, 6, 4});
  h.press(190, 100);
  for (auto [x, y] : {std::pair{128, 80}, {128, 140}, {128, 190}}) {
    ASSERT_TRUE(h.text_at(x, y)) << x << "," << y;
    EXPECT_EQ(h.text_at(x, y)->alpha, 1.0) << x << "," << y;
  }
  // Some pixel of the green total is pure green, as only full alpha draws it.
  bool pure_green = false;
  for (int y = 120; y < 160; ++y)
    for (int x = 80; x < 176; ++x) pure_green |= at(x, y) == c_green;
  EXPECT_TRUE(pure_green);
  h.frames(1);
  // The painter's alpha is shared by whatever draws next, so the frame must end with it back at 1.
  EXPECT_EQ(h.game().painter().alpha(), 1.0);
}

struct StepperCase {
  const char* name;
  double GlobalState::*field;
  double start;
  int x, y;
  double expected;
  bool flashes;
};

class Steppers : public testing::TestWithParam<StepperCase> {};

TEST_P(Steppers, StepWithinBoundsAndRefuseAtThemWithoutAFlash) {
  Harness h;
  const StepperCase& c = GetParam();
  h.state().*c.field = c.start;
  h.press(c.x, c.y);
  EXPECT_EQ(h.state().*c.field, c.expected);
  EXPECT_EQ(h.game().find_all<ObjectClick>().size(), c.flashes ? 1u : 0u);
}

// Presses lie on both sides of the borders: y 383 adds a face and 384 takes one away, while x 199
// removes a die and 200 adds one. At 100 dice the limit of 40 blocks a step up but still lets the
// amount fall to 99.
INSTANTIATE_TEST_SUITE_P(
    Table, Steppers,
    testing::Values(
        StepperCase{"custom_fewer_at_1", &GlobalState::dcustomn, 1, 100, 400, 1, false},
        StepperCase{"custom_fewer", &GlobalState::dcustomn, 12, 78, 384, 11, true},
        StepperCase{"custom_fewer_corner", &GlobalState::dcustomn, 12, 127, 415, 11, true},
        StepperCase{"custom_more", &GlobalState::dcustomn, 12, 127, 352, 13, true},
        StepperCase{"custom_more_edge", &GlobalState::dcustomn, 12, 78, 383, 13, true},
        StepperCase{"custom_more_at_40", &GlobalState::dcustomn, 40, 100, 360, 40, false},
        StepperCase{"amount_fewer_at_1", &GlobalState::diceamount, 1, 180, 400, 1, false},
        StepperCase{"amount_fewer", &GlobalState::diceamount, 5, 199, 415, 4, true},
        StepperCase{"amount_more", &GlobalState::diceamount, 5, 200, 384, 6, true},
        StepperCase{"amount_more_at_40", &GlobalState::diceamount, 40, 239, 400, 40, false},
        StepperCase{"amount_more_at_100", &GlobalState::diceamount, 100, 220, 400, 100, false},
        StepperCase{"amount_fewer_at_100", &GlobalState::diceamount, 100, 180, 400, 99, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceScreen, TheStepperLabelsFollowTheirValues) {
  h.state().dcustomn = 12;
  h.state().diceamount = 3;
  h.frames(1);
  EXPECT_EQ(drawn_at(48, 386), "D12");
  EXPECT_EQ(drawn_at(199, 370), "D3");
  for (auto [x, y, label] : {std::tuple{66, 100, "D4"},
                             {194, 100, "D6"},
                             {66, 196, "D8"},
                             {194, 196, "D10"},
                             {66, 292, "D12"},
                             {194, 292, "D20"}}) {
    auto t = h.text_at(x, y);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, label);
    EXPECT_EQ(t->font, FontId::font_pixel_64);
  }
}

TEST_F(DiceScreen, AHundredDiceFromALoadAreAllRolled) {
  set_amount(100);
  h.press(190, 100);
  EXPECT_EQ(h.random.asked.size(), 100u);
  EXPECT_EQ(drawn_at(128, 80), "100D6");
}

// What a load can bring in the frame of a roll, before the clamp has run.
struct LoadedCase {
  const char* name;
  double amount, custom;
  std::size_t rolled;  // values drawn
  int faces;           // of the custom die
  const char* heading;
};

class RollsFromALoad : public testing::TestWithParam<LoadedCase> {};

// The press rolls before the clamp of that frame and the heading is drawn after it, so both must
// come to the same numbers by their own routes: 2.5 dice of 2.5 faces roll two values from 1 to 2
// and read 2D2.
TEST_P(RollsFromALoad, StaySafeAndAgreeWithWhatIsShown) {
  Harness h;
  const LoadedCase& c = GetParam();
  h.state().diceamount = c.amount;
  h.state().dcustomn = c.custom;
  h.press(40, 380);  // the custom die
  ASSERT_EQ(h.random.asked.size(), c.rolled);
  EXPECT_EQ(h.random.asked[0], std::make_pair(1, c.faces));
  auto heading = h.text_at(128, 80);
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->text, c.heading);
  // The list joins its values with plus signs, so n values hold n - 1 of them; 1000 dice give 999.
  EXPECT_EQ(std::count(h.find<ObjectDiceController>()->list.begin(),
                       h.find<ObjectDiceController>()->list.end(), '+') +
                1,
            static_cast<long>(c.rolled));
}

// An amount that is too large or infinite ends at 1000 dice, a NaN at 1, and 1e300 faces at 40.
INSTANTIATE_TEST_SUITE_P(
    Table, RollsFromALoad,
    testing::Values(
        LoadedCase{"a_billion_dice", 1e9, 6, 1000, 6, "1000D6"},
        LoadedCase{"infinite_dice", std::numeric_limits<double>::infinity(), 6, 1000, 6, "1000D6"},
        LoadedCase{"nan_dice", std::numeric_limits<double>::quiet_NaN(), 6, 1, 6, "1D6"},
        LoadedCase{"two_and_a_half", 2.5, 2.5, 2, 2, "2D2"},
        LoadedCase{"nan_faces", 3, std::numeric_limits<double>::quiet_NaN(), 3, 1, "3D1"},
        LoadedCase{"huge_faces", 1, 1e300, 1, 40, "1D40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiceScreen, TheHeadingReadsTheAmountAtTheTimeOfDrawing) {
  h.random.push({4});
  h.press(190, 100);
  // One die was rolled, but the heading follows diceamount as it is drawn; the overlay is still up
  // in this frame.
  h.press(220, 400);  // more dice under the overlay
  EXPECT_EQ(drawn_at(128, 80), "2D6");
}

}  // namespace
}  // namespace rollbook
