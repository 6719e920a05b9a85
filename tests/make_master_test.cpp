#include <gtest/gtest.h>

#include <cstdint>

#include "front/headless/headless.hpp"
#include "presets/make_art.hpp"
#include "presets/make_master.hpp"
#include "shell/click.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;
using parts::master;
using presses::dice;
using presses::dice_x;
using presses::make;
using presses::make_x;
using presses::stats;
using presses::stats_x;
using presses::tab_y;

// The preset shown, by the manager and by the one active component.
int shown(Harness& h) {
  // Gives the preset's number only when exactly one is active. Otherwise the result is minus the
  // count, 0 for none and -2 for two, so a failed expectation tells how many were active.
  int active = 0, which = 0;
  for (int p = 1; p <= preset_count; ++p)
    if (master(h).preset(p).active == 1) ++active, which = p;
  return active == 1 ? which : -active;
}

constexpr int toggle_x = 50, toggle_y = 40;
constexpr int previous_x = 45, next_x = 210, arrows_y = 345;

TEST(MakeScreens, WithoutAFileTheFirstMakePressShowsMakeOneWithEmptySlots) {
  Harness h;
  EXPECT_EQ(h.state().profile, 1);
  h.frames(1);
  EXPECT_EQ(master(h).make, 0);  // start-up's screen rule: nothing on the dice screen
  make(h);
  EXPECT_EQ(h.room(), Room::room_make);
  h.frames(1);
  EXPECT_EQ(shown(h), 1);
  EXPECT_EQ(h.text_at(128, 382)->text, "Make 1");
  for (int s = 0; s < preset_slots; ++s) EXPECT_EQ(h.text_at(19 + 31 * s, 143)->text, "---");
  EXPECT_EQ(h.text_at(128, 346)->text, "TOTAL: ");
  EXPECT_FALSE(h.store.bytes);  // reading made no file
}

TEST(MakeScreens, PreviousAndNextGoRoundTheTenPresets) {
  Harness h;
  make(h);
  h.press(previous_x, arrows_y, Button::right);
  EXPECT_EQ(master(h).make, 10);
  EXPECT_EQ(master(h).lastmake, 10);
  EXPECT_EQ(shown(h), 10);  // active in the same frame
  EXPECT_EQ(h.text_at(128, 382)->text, "Make 10");
  h.press(next_x, arrows_y);
  EXPECT_EQ(shown(h), 1);
  for (int i = 0; i < 3; ++i) h.press(next_x, arrows_y);
  EXPECT_EQ(shown(h), 4);
  EXPECT_EQ(master(h).lastmake, 4);
  // Their flashes cover their own rectangles.
  const auto flashes = h.game().find_all<ObjectClick>();
  ASSERT_FALSE(flashes.empty());
  EXPECT_EQ(flashes.back()->x1, next_preset_box.x1);
  EXPECT_EQ(flashes.back()->y2, next_preset_box.y2);
}

TEST(MakeScreens, TheMakeTabReturnsToThePresetLastShown) {
  Harness h;
  make(h);
  for (int i = 0; i < 3; ++i) h.press(next_x, arrows_y);
  dice(h);
  EXPECT_EQ(h.room(), Room::room_dice);
  h.frames(1);
  EXPECT_EQ(master(h).make, 0);
  EXPECT_EQ(shown(h), 0);
  make(h);
  EXPECT_EQ(h.room(), Room::room_make);
  h.frames(1);
  EXPECT_EQ(shown(h), 4);
  EXPECT_EQ(h.text_at(128, 382)->text, "Make 4");
}

TEST(MakeScreens, TheMakeTabReturnsToTheResourceScreenWhenItWasShownLast) {
  Harness h;
  make(h);
  h.press(next_x, arrows_y);
  h.press(toggle_x, toggle_y);
  EXPECT_EQ(h.room(), Room::room_resources);
  stats(h);
  make(h);
  EXPECT_EQ(h.room(), Room::room_resources);
  h.frames(1);
  EXPECT_EQ(master(h).make, -1);
  EXPECT_EQ(master(h).resources->active, 1);
  h.press(toggle_x, toggle_y, Button::right);
  EXPECT_EQ(h.room(), Room::room_make);
  h.frames(1);
  EXPECT_EQ(shown(h), 2);
}

TEST(MakeScreens, TheMakeTabTakesTheLeftButtonOnlyAndFlashesWithoutItsFirstColumn) {
  Harness h;
  h.press(make_x, tab_y, Button::right);
  EXPECT_EQ(h.room(), Room::room_dice);
  h.press(63, 31);
  EXPECT_EQ(h.room(), Room::room_make);
  const auto* f = h.game().find<ObjectClickPersistent>();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->x1, 64);
  EXPECT_EQ(f->x2, 110);
  EXPECT_EQ(f->y1, 0);
  EXPECT_EQ(f->y2, 31);
}

TEST(MakeScreens, TheToggleFlashesOverItsRectangleAndWorksOnlyOnTheMakeScreens) {
  Harness h;
  h.press(toggle_x, toggle_y, Button::right);  // the dice screen: nothing
  EXPECT_EQ(h.room(), Room::room_dice);
  EXPECT_FALSE(h.game().find<ObjectClickPersistent>());
  make(h);
  h.frames(20);
  h.press(111, 49, Button::middle);
  EXPECT_EQ(h.room(), Room::room_resources);
  const auto* f = h.game().find<ObjectClickPersistent>();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->x1, 0);
  EXPECT_EQ(f->y1, 31);
  EXPECT_EQ(f->x2, 111);
  EXPECT_EQ(f->y2, 49);
  h.press(112, 49);  // beside it
  h.press(0, 50);
  EXPECT_EQ(h.room(), Room::room_resources);
}

TEST(MakeScreens, APressOnTheMakeTabsBottomRowWorksTabAndToggleAndTheTabWins) {
  Harness h;
  make(h);
  h.press(next_x, arrows_y);
  h.press(make_x, 31);
  EXPECT_EQ(h.room(), Room::room_make);
  h.frames(1);
  EXPECT_EQ(master(h).make, master(h).lastmake);
  EXPECT_EQ(shown(h), 2);
}

TEST(MakeScreens, OffTheMakeScreensNoBackgroundAndNoComponentShows) {
  Harness h;
  for (int x : {make_x, stats_x, 130, dice_x}) {
    h.press(x, tab_y);
    h.frames(1);
    const Room r = h.room();
    const int want = r == Room::room_make ? 1 : r == Room::room_resources ? 2 : 0;
    EXPECT_EQ(master(h).background, want) << room_name(r);
    int active = master(h).resources->active;
    for (const ObjectMakeRoll* p : master(h).presets) active += p->active;
    EXPECT_EQ(active, r == Room::room_make ? 1 : 0) << room_name(r);
  }
}

// Any press anywhere, with any button: at most one component is active, and
// on the preset screen the one shown is the one the Make tab returns to.
TEST(MakeScreens, TheInvariantsHoldUnderAnyPresses) {
  Harness h;
  std::uint32_t seed = 12345;
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % n);
  };
  for (int i = 0; i < 3000; ++i) {
    if (next(6) == 0) h.prompt.answers.push_back(std::string(next(30), 'x'));
    const int x = next(40) == 0 ? make_x : next(256), y = next(40) == 0 ? tab_y : next(440);
    const int b = next(3);
    h.press(x, y, b == 0 ? Button::left : b == 1 ? Button::right : Button::middle);
    const ObjectMakeMaster& m = master(h);
    int active = m.resources->active;
    for (const ObjectMakeRoll* p : m.presets) active += p->active;
    ASSERT_LE(active, 1) << i;
    ASSERT_GE(m.lastmake, 1);
    ASSERT_LE(m.lastmake, 10);
    if (h.room() == Room::room_make) {
      ASSERT_EQ(m.make, m.lastmake) << i;
    }
    for (const ObjectMakeRoll* p : m.presets)
      for (double a : p->def.valueamount) ASSERT_TRUE(a >= 1 && a <= 10);
    for (const ResourceRow& r : m.resources->rows) ASSERT_TRUE(r.rqm >= 1 && r.rqm <= 9999);
  }
}

TEST(MakeScreens, TheMirrorHoldsTheValuesAsTheyStoodAtTheStartOfTheStep) {
  Harness h;
  make(h);
  h.press(27, 88);  // slot 1's count plus: 2
  EXPECT_EQ(master(h).preset(1).def.valueamount[0], 2);
  EXPECT_EQ(master(h).mirror.make[0].valueamount[0], 1);  // taken before the press
  h.frames(1);
  EXPECT_EQ(master(h).mirror.make[0].valueamount[0], 2);
  master(h).preset(7).def.name = "Seventh";
  master(h).resources->rows[9].rq = 0;
  h.frames(1);
  EXPECT_EQ(master(h).mirror.make[6].name, "Seventh");
  EXPECT_EQ(master(h).mirror.rows[9].rq, 0);
  EXPECT_EQ(master(h).mirror.rows[9].rn, "Resource 10");
}

// The art below the tab bar, drawn from the background's rectangles, is the art.
TEST(MakeScreens, TheBackgroundsAreThePicturesOfTheirScreens) {
  Harness h;
  const struct {
    Room room;
    const Sprite& sprite;
  } cases[] = {{Room::room_make, sprite_bg_make_1()}, {Room::room_resources, sprite_bg_make_2()}};
  for (const auto& c : cases) {
    Canvas drawn;
    // The sprite is laid over the background colour, so pixels that its rectangles leave uncovered
    // must match the picture in that colour.
    drawn.clear(palette::background);
    Painter p(drawn);
    p.sprite(c.sprite, 0, 0, 0);
    const Canvas& art = h.game().art(c.room).picture;
    int differ = 0;
    // Starts under the tab bar, whose last row is 31.
    for (int y = 32; y < Canvas::height; ++y)
      for (int x = 0; x < Canvas::width; ++x) differ += drawn.at(x, y) != art.at(x, y);
    EXPECT_EQ(differ, 0) << room_name(c.room);
    // Bounds the number of pieces the picture is built from, so a pixel-exact sprite cannot pass
    // by being cut into countless tiny ones.
    EXPECT_LT(c.sprite.frames[0].size(), 2000u) << room_name(c.room);
  }
}

TEST(MakeLoads, CreationReadsTheStoredProfileAndItsPresets) {
  // Keys count from 1 and arrays from 0: make2value4 lands in presets[1] at value[3], and rq5 in
  // rows[4]. Section 1 names the same preset differently, so reading the wrong section shows.
  Harness h(
      std::string("[Save]\nprofile=3\n[Save1]\nmake2name=\"One\"\n"
                  "[Save3]\nmake2name=\"Gamma\"\nmake2value4=6\nmake2value4amount=3\n"
                  "make2usevalue4=1\nrq5=7\nrqm5=9\nrn5=\"Ki points\"\n"));
  EXPECT_EQ(h.state().profile, 3);
  const ObjectMakeMaster& m = master(h);
  EXPECT_EQ(m.presets[1]->def.name, "Gamma");
  EXPECT_EQ(m.presets[1]->def.value[3], 6);
  EXPECT_EQ(m.presets[1]->def.valueamount[3], 3);
  EXPECT_EQ(m.presets[1]->def.usevalue[3], 1);
  EXPECT_EQ(m.presets[0]->def.name, "Make 1");  // missing keys: defaults
  EXPECT_EQ(m.presets[1]->def.totalname, "TOTAL");
  EXPECT_EQ(m.resources->rows[4].rq, 7);
  EXPECT_EQ(m.resources->rows[4].rqm, 9);
  EXPECT_EQ(m.resources->rows[4].rn, "Ki points");
  EXPECT_EQ(m.resources->rows[5].rn, "Resource 6");
  EXPECT_EQ(m.mirror.make[1].name, "Gamma");  // mirrored before the first step
}

TEST(MakeLoads, AStoredProfileOutsideOneToFourCountsAsOne) {
  // Above the range, below it, between two profiles, negative and not a number. Section 2 has its
  // own name, so cutting 2.5 down to 2 would load "Two" and fail.
  for (const char* stored : {"7", "0", "2.5", "-1", "\"x\""}) {
    Harness h(std::string("[Save]\nprofile=") + stored +
              "\n[Save1]\nmake1name=\"One\"\n[Save2]\nmake1name=\"Two\"\n");
    EXPECT_EQ(h.state().profile, 1) << stored;
    EXPECT_EQ(master(h).presets[0]->def.name, "One") << stored;
  }
}

TEST(MakeLoads, AProfileTabPressReloadsTheProfileTheSwitchLeft) {
  Harness h(
      std::string("[Save]\nprofile=1\n[Save1]\nmake1name=\"One\"\nrq1=4\n"
                  "[Save2]\nmake1name=\"Two\"\nmake1value1=2\nrq1=8\n"));
  make(h);
  h.random.push({3});
  master(h).preset(1).def.value[0] = 1;
  h.press(128, 250);  // a roll of the unsaved D4
  master(h).preset(1).def.name = "Edited";
  h.press(40, 10);  // the profile tab's switch to 2 steps first
  EXPECT_EQ(master(h).preset(1).def.name, "Two");
  EXPECT_EQ(master(h).preset(1).def.value[0], 2);
  EXPECT_EQ(master(h).resources->rows[0].rq, 8);
  EXPECT_EQ(h.text_at(128, 382)->text, "Two");   // shown at once
  EXPECT_EQ(h.text_at(5, 167)->text, "1D6: 3");  // the last roll stays
  EXPECT_EQ(h.room(), Room::room_make);
  h.press(62, 31);  // to 3, a section never saved: the defaults
  EXPECT_EQ(h.state().profile, 3);
  EXPECT_EQ(master(h).preset(1).def.name, "Make 1");
  EXPECT_EQ(master(h).resources->rows[0].rq, 1);
  h.press(40, 10);  // to 4, then to 1 ...
  h.press(40, 10);
  EXPECT_EQ(master(h).preset(1).def.name, "One");
  EXPECT_EQ(master(h).resources->rows[0].rq, 4);
  master(h).preset(1).def.name = "Make 1";
  h.press(40, 10, Button::right);  // ... the left button only
  EXPECT_EQ(master(h).preset(1).def.name, "Make 1");
  h.press(63, 10);  // beside the tab
  EXPECT_EQ(master(h).preset(1).def.name, "Make 1");
}

TEST(MakeLoads, AResetPressReloadsOnTheStatsScreenOnly) {
  const std::string file = "[Save]\nprofile=1\n[Save1]\nmake1name=\"One\"\nrn1=\"Rage\"\n";
  Harness h(file);
  master(h).preset(1).def.name = "Edited";
  master(h).resources->rows[0].rn = "Edited";
  h.press(10, 40);  // the dice screen: no reset button, no reload
  EXPECT_EQ(master(h).preset(1).def.name, "Edited");
  EXPECT_EQ(h.store.bytes, file);
  stats(h);
  h.press(63, 45, Button::right);
  EXPECT_EQ(master(h).preset(1).def.name, "Edited");
  h.press(63, 45);
  // After the reset's deletion, which steps first: the defaults.
  EXPECT_EQ(master(h).preset(1).def.name, "Make 1");
  EXPECT_EQ(master(h).resources->rows[0].rn, "Resource 1");
  EXPECT_EQ(h.store.bytes, "[Save]\nprofile=1\n");
}

TEST(MakeLoads, AFileWithKindsAndCountsNoControlMakesDrawsAndRollsSafely) {
  Harness h(std::string(
      "[Save1]\nmake1value1=99\nmake1value1amount=1e9\nmake1value2=2\nmake1value2amount=1e9\n"
      "make1value3=nan\nmake1value3amount=nan\nmake1value4=-5\nmake1value4amount=-5\n"
      "make1usevalue2=1\nmake1usevalue5=7\nrq1=1e12\nrqm1=-3\nrn1=\"" +
      std::string(200, 'W') + "\"\n"));
  make(h);
  h.random.asked.clear();
  h.press(128, 250);
  EXPECT_EQ(h.random.asked.size(), 1000u);  // a count past memory's bound is taken at it
  EXPECT_EQ(h.text_at(19, 143)->text, "---");
  EXPECT_EQ(h.text_at(19, 112)->text, "1000");
  EXPECT_EQ(h.text_at(50, 143)->text, "D6");
  EXPECT_EQ(h.text_at(81, 143)->text, "---");
  EXPECT_EQ(h.text_at(112, 143)->text, "---");
  EXPECT_EQ(h.text_at(112, 112)->text, "0");
  h.press(toggle_x, toggle_y);
  h.frames(1);
  EXPECT_EQ(h.text_at(150, 64)->text, "1000000000000");
  EXPECT_EQ(master(h).resources->rows[0].rn.size(), 200u);  // taken as it is
  h.press(240, 45);                                         // maximum plus: from -3 up one
  EXPECT_EQ(master(h).resources->rows[0].rqm, -2);
}

}  // namespace
}  // namespace rollbook
