/*
 * Presses the tab bar at chosen points of a headless game and checks which screen is open, how
 * many times a screen was entered and whether a press flash exists. Two tables of cases cover the
 * tabs' edges and the mouse buttons; the single tests below them cover held presses, re-entry, the
 * flash's life and the drawn labels. Each test builds its own Harness, so no screen or flash
 * carries over from another.
 */
#include <gtest/gtest.h>

#include "dice/dice_controller.hpp"
#include "front/headless/headless.hpp"
#include "shell/click.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

struct TabCase {
  int x, y;
  Room expected;
};

class TabEdges : public testing::TestWithParam<TabCase> {};

TEST_P(TabEdges, APressGoesToTheTabItFallsIn) {
  Harness h;
  h.press(130, 10);  // start from the rolls screen, so the Dice tab shows a change
  ASSERT_EQ(h.room(), Room::room_rolls);
  h.press(GetParam().x, GetParam().y);
  EXPECT_EQ(h.room(), GetParam().expected) << GetParam().x << "," << GetParam().y;
}

// Both sides of each border are pressed: 110 is still Make and 111 already Rolls, 158 is Rolls and
// 159 Stats, 206 is Stats and 207 Dice. Rows 0 and 31 are inside the bar and 32 is below it. A
// press that opens nothing, as at x 62, 256 or -1, expects room_rolls because the test starts
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, TabEdges,
    testing::Values(TabCase{110, 10, Room::room_make}, TabCase{63, 10, Room::room_make},
                    TabCase{62, 10, Room::room_rolls}, TabCase{111, 10, Room::room_rolls},
                    TabCase{158, 10, Room::room_rolls}, TabCase{159, 10, Room::room_stats},
                    TabCase{206, 10, Room::room_stats}, TabCase{207, 10, Room::room_dice},
                    TabCase{255, 10, Room::room_dice}, TabCase{207, 0, Room::room_dice},
                    TabCase{180, 31, Room::room_stats}, TabCase{180, 32, Room::room_rolls},
                    TabCase{256, 10, Room::room_rolls}, TabCase{-1, 10, Room::room_rolls}),
    [](const auto& info) {
      // Test names can't hold a minus sign, so -1 is spelled m1: the last case is named xm1_y10.
      const TabCase& c = info.param;
      return "x" + (c.x < 0 ? "m" + std::to_string(-c.x) : std::to_string(c.x)) + "_y" +
             std::to_string(c.y);
    });

// A tab opens its screen on the left button only: any other button leaves
// the screen, enters nothing anew and flashes nothing. Each starts on a
// screen the tab would leave.
struct OtherButtonCase {
  const char* what;
  int x;
  Button button;
  bool from_rolls;  // start on the rolls screen, else on the dice screen
};
// GoogleTest finds this by overload and prints the case's label in a failure.
void PrintTo(const OtherButtonCase& c, std::ostream* os) { *os << c.what; }

class TabOtherButton : public testing::TestWithParam<OtherButtonCase> {};

TEST_P(TabOtherButton, DoesNothing) {
  const OtherButtonCase& c = GetParam();
  Harness h;
  if (c.from_rolls) h.press(130, 10);
  const Room before = h.room();
  // Without this wait the flash left by the setup press would fail the last check.
  h.frames(20);  // the Rolls tab's own flash gone
  // The count shows a re-entry that the room alone would hide, as in dice_right_on_dice, where the
  // room is the same either way.
  const auto entered = h.game().rooms_entered();
  h.press(c.x, 10, c.button);
  EXPECT_EQ(h.room(), before);
  EXPECT_EQ(h.game().rooms_entered(), entered);
  EXPECT_EQ(h.game().find<ObjectClickPersistent>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TabOtherButton,
    testing::Values(OtherButtonCase{"rolls_right", 130, Button::right, false},
                    OtherButtonCase{"rolls_middle", 111, Button::middle, false},
                    OtherButtonCase{"stats_right", 180, Button::right, false},
                    OtherButtonCase{"stats_middle", 206, Button::middle, true},
                    OtherButtonCase{"dice_right", 230, Button::right, true},
                    OtherButtonCase{"dice_middle", 255, Button::middle, true},
                    OtherButtonCase{"dice_right_on_dice", 207, Button::right, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Tabs, APressActsOnceInTheFrameItBegan) {
  Harness h;
  h.press(180, 10);
  const auto entered = h.game().rooms_entered();
  h.frames(5);  // the press is held: no new press begins
  EXPECT_EQ(h.game().rooms_entered(), entered);
}

TEST(Tabs, TheDiceTabOnTheDiceScreenEntersItAnewWithoutTheOverlay) {
  Harness h;
  h.press(190, 100);  // roll a D6
  ASSERT_EQ(h.find<ObjectDiceController>()->view, 1);
  const auto entered = h.game().rooms_entered();
  h.press(230, 10);
  EXPECT_EQ(h.room(), Room::room_dice);
  EXPECT_EQ(h.game().rooms_entered(), entered + 1);
  EXPECT_EQ(h.find<ObjectDiceController>()->view, 0);
}

// The flash covers the whole tab, not just the point pressed. It is looked up afresh after the
// frames pass, since the tenth frame removes the object f points to.
TEST(Tabs, ANavigationTabLeavesAFlashOverItselfThatOutlivesTheSwitch) {
  Harness h;
  h.press(150, 20);  // Rolls
  auto* f = h.game().find<ObjectClickPersistent>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ((std::array{f->x1, f->y1, f->x2, f->y2}), (std::array{111, 0, 158, 31}));
  EXPECT_EQ(h.room(), Room::room_rolls);
  h.frames(9);
  EXPECT_NE(h.game().find<ObjectClickPersistent>(), nullptr);
  h.frames(1);
  EXPECT_EQ(h.game().find<ObjectClickPersistent>(), nullptr);
}

TEST(Tabs, EveryScreenButTheStartCarriesTheTabBar) {
  Harness h;
  for (Room r : {Room::room_dice, Room::room_rolls, Room::room_stats, Room::room_make,
                 Room::room_resources}) {
    // The labels are read from each room's art, so no screen has to be opened.
    std::vector<std::string> words;
    for (const ArtLabel& l : h.game().art(r).labels) words.push_back(l.text);
    for (const char* tab : {"Save", "Prof", "Make", "Rolls", "Stats", "Dice"})
      EXPECT_NE(std::find(words.begin(), words.end(), tab), words.end()) << room_name(r) << tab;
  }
}

}  // namespace
}  // namespace rollbook
