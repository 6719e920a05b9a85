// The controls the game hands the front ends: on every screen each has a
// name and a rectangle inside the canvas, the rectangles are those of the
// layout tables the controls test their presses against, a press at a
// control's centre does what it names, and every change is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dice/dice_amount.hpp"
#include "dice/dice_controller.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "presets/make_roll.hpp"
#include "presets/make_tab.hpp"
#include "presets/resources.hpp"
#include "profiles/profile_controls.hpp"
#include "sheet/check_table.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/roll_row_table.hpp"
#include "sheet/stepper_table.hpp"
#include "shell/tab_bar.hpp"
#include "support/control_screens.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using control_screens::named;
using control_screens::names;
using control_screens::reach;
using control_screens::ScreenCase;
using control_screens::screens;
using headless::Harness;
using parts::master;
using presses::next_profile;
using presses::rename;
using presses::save;

// What a press may change that a player can notice.
struct Seen {
  std::vector<std::uint8_t> pixels;
  // Counts of the prompts asked, the lines announced and the history's entries. A press that adds
  // to one of them is noticed even when the picture stays the same.
  std::size_t asked, said, results;
  int writes;
  Room room;
  bool operator==(const Seen&) const = default;
};

Seen seen(Harness& h) {
  const Canvas& c = h.face().canvas();
  // The pixels are copied, four bytes each, because the canvas is drawn again on later frames and
  // a view of it would change along with it.
  return {std::vector<std::uint8_t>(c.data(), c.data() + Canvas::width * Canvas::height * 4),
          h.prompt.captions.size(),
          h.announcer.lines.size(),
          h.game().history().entries().size(),
          h.store.writes,
          h.room()};
}

TEST(Controls, EveryControlOfEveryScreenHasANameAndARectangleInsideTheCanvas) {
  for (const ScreenCase& s : screens) {
    Harness h;
    reach(h, s);
    const ControlList& list = h.face().controls();
    ASSERT_GT(list.size(), 0u) << s.name;
    // Names have to be unique within a screen: these tests look controls up by name, and two alike
    // could not be told apart.
    std::set<std::string> seen_names;
    for (const Control& c : list.items()) {
      EXPECT_FALSE(c.name.empty()) << s.name;
      EXPECT_TRUE(seen_names.insert(c.name).second) << s.name << ": two called " << c.name;
      EXPECT_LE(0, c.rect.x1) << c.name;
      // Both edges belong to the rectangle. A control one pixel wide has x1 equal to x2, and the
      // last column allowed is the canvas width less one, hence the strict comparison below.
      EXPECT_LE(c.rect.x1, c.rect.x2) << c.name;
      EXPECT_LT(c.rect.x2, Canvas::width) << c.name;
      EXPECT_LE(0, c.rect.y1) << c.name;
      EXPECT_LE(c.rect.y1, c.rect.y2) << c.name;
      EXPECT_LT(c.rect.y2, Canvas::height) << c.name;
    }
  }
}

TEST(Controls, APressAtEachControlsCentreDoesSomethingAPlayerNotices) {
  for (const ScreenCase& s : screens) {
    Harness probe;
    reach(probe, s);
    // A copy of the list from a harness that is never pressed, so the presses below can't change
    // what is being walked.
    const std::vector<Control> list = probe.face().controls().items();
    for (const Control& c : list) {
      // Each control gets a harness of its own, brought to the screen afresh. Otherwise an earlier
      // press could change the screen, or a value, under the next one.
      Harness h;
      reach(h, s);
      // Waits for a control that asks for text, such as the profile's name; the others leave it
      // unused.
      h.prompt.answers.push_back("Typed");
      const Seen before = seen(h);
      h.press(c.rect.cx(), c.rect.cy());
      h.frames(1);  // the overlay closes a frame after its press
      EXPECT_FALSE(seen(h) == before) << s.name << ": " << c.name;
    }
  }
}

// The rectangles are the layout tables' own.
TEST(Controls, TheRectanglesAreTheLayoutTablesOwn) {
  // Spell the screen as its ScreenCase does: an entry that matches no screen is skipped by the
  // loop at the end and never compared.
  struct Expect {
    const char* screen;
    std::string name;
    Box rect;
  };
  // The names carry the starting values, such as 5 dice per roll and a D10 custom die. A changed
  // default therefore shows up here as a control that is not listed.
  std::vector<Expect> want{
      {"dice", "Save", tab_save.rect},
      {"dice", "Profile 1", tab_profile.rect},
      {"dice", "Make", make_tab_box},
      {"dice", "Rolls", tab_rolls.rect},
      {"dice", "Custom die, D10", custom_die},
      {"dice", "Custom die faces, 10, more", custom_more},
      {"dice", "Custom die faces, 10, fewer", custom_fewer},
      {"dice", "Dice per roll, 5, fewer", amount_fewer},
      {"dice", "Dice per roll, 5, more", amount_more},
      {"dice overlay", "Close roll", overlay_closer},
      {"dice overlay", "Dice per roll, 5, more", amount_more},
      {"stats", "Reset profile 1", reset_button_box},
      {"stats", "Rename, Profile 1", profile_name_box},
      {"rolls", "Death save, roll", death_roll},
      {"rolls", "Death save successes 0, minus", successes_minus},
      {"rolls", "Death save successes 0, plus", successes_plus},
      {"rolls", "Death save failures 0, minus", failures_minus},
      {"rolls", "Death save failures 0, plus", failures_plus},
      {"make", "Resource counters", make_toggle_box},
      {"make", "Previous preset", previous_preset_box},
      {"make", "Next preset", next_preset_box},
      {"make", "Preset 1, roll", preset_roll_box},
      {"resources", "Resource counters", make_toggle_box},
  };
  for (const DieButton& b : die_buttons)
    want.push_back({"dice", "D" + std::to_string(b.faces), b.rect});
  for (const StepperLayout& st : steppers) {
    // Builds the name from label, prefix and starting value: 6 for the hit die, 3 for proficiency,
    // 10 for the rest. The hit die comes out as "Hit die D6", and ", minus" or ", plus" follows.
    const std::string v = std::string(st.label) + " " + st.prefix +
                          (st.field == &GlobalState::hitdice       ? "6"
                           : st.field == &GlobalState::proficiency ? "3"
                                                                   : "10");
    want.push_back({"stats", v + ", minus", st.minus});
    want.push_back({"stats", v + ", plus", st.plus});
  }
  // A check row holds two controls: the row itself, which rolls, and the mark, which sets
  // proficiency. Each must report its own rectangle.
  for (const CheckLayout& c : check_rows) {
    want.push_back({"rolls", std::string(c.name) + ", roll", c.row});
    want.push_back({"rolls", std::string(c.name) + " proficient", c.mark_rect});
  }
  for (const RollRowLayout& r : roll_rows)
    want.push_back({"rolls", std::string(r.name) + ", roll", r.rect});
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    // Names count from 1 and the table from 0, so slot_controls[2] is "Preset 1, slot 3".
    const std::string slot = "Preset 1, slot " + std::to_string(s + 1);
    want.push_back({"make", slot + " count, 1, fewer", slot_controls[s].minus});
    want.push_back({"make", slot + " count, 1, more", slot_controls[s].plus});
    want.push_back({"make", slot + " kind, ---", slot_controls[s].kind});
  }
  // A row has two pairs of steppers, one for the current count and one for the maximum. Both start
  // at 1, which is why the names read "1 of 1" and "maximum 1".
  for (std::size_t r = 0; r < resource_row_controls.size(); ++r) {
    const std::string row = "Resource " + std::to_string(r + 1);
    want.push_back({"resources", row + " 1 of 1, minus", resource_row_controls[r].current_minus});
    want.push_back({"resources", row + " 1 of 1, plus", resource_row_controls[r].current_plus});
    want.push_back({"resources", row + " maximum 1, minus", resource_row_controls[r].max_minus});
    want.push_back({"resources", row + " maximum 1, plus", resource_row_controls[r].max_plus});
  }
  // The check runs one way: each expected entry has to be on its screen with the table's
  // rectangle. A listed control with no entry above is not reported.
  for (const ScreenCase& s : screens) {
    Harness h;
    reach(h, s);
    const ControlList& list = h.face().controls();
    for (const Expect& e : want) {
      if (std::strcmp(e.screen, s.name) != 0) continue;
      const Control* c = named(list, e.name);
      // Has to be an assert: it leaves the test on a null pointer, which the next line would
      // follow.
      ASSERT_TRUE(c) << s.name << " lists no " << e.name << "; it lists:\n"
                     << serialize_controls(list);
      EXPECT_EQ(c->rect, e.rect) << e.name;
    }
  }
}

TEST(Controls, NamesFollowTheValuesAndTheVersionMovesWithThem) {
  Harness h;
  // The screens are taken by position: index 3 has to stay the stats screen, or the Strength
  // steppers won't be found.
  reach(h, screens[3]);
  const auto v0 = h.face().controls_version();
  ASSERT_TRUE(named(h.face().controls(), "Strength 10, plus"));
  // Idle frames must not move the version. A reader can then compare versions instead of whole
  // lists.
  h.frames(3);
  EXPECT_EQ(h.face().controls_version(), v0) << "nothing changed";
  // Copied out of the list, because the press changes the list that the pointer leads into.
  const Control plus = *named(h.face().controls(), "Strength 10, plus");
  h.press(plus.rect.cx(), plus.rect.cy());
  EXPECT_EQ(h.state().strength, 11);
  // The version has to grow, by no fixed step, so a press may move it more than once.
  EXPECT_GT(h.face().controls_version(), v0);
  EXPECT_TRUE(named(h.face().controls(), "Strength 11, plus"));
  EXPECT_TRUE(named(h.face().controls(), "Strength 11, minus"));
}

TEST(Controls, UserTextsInNamesAreOneLineOfValidText) {
  Harness h;
  reach(h, screens[3]);
  // A line break, a control character, a byte that is not valid UTF-8, and a length far past what
  // a name should carry, all in one profile name.
  h.state().profilename1 = std::string("Kes\ntrel\x01\xff") + std::string(100000, 'x');
  h.frames(1);
  // Found by its rectangle, since its name is the thing under test.
  const Control* tab = nullptr;
  for (const Control& c : h.face().controls().items())
    if (c.rect == tab_profile.rect) tab = &c;
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->name.find('\n'), std::string::npos);
  EXPECT_EQ(tab->name.find('\x01'), std::string::npos);
  // rfind with position 0 tests for a prefix. The line break has become a space, and so has
  // whatever followed "trel", so the words stay apart.
  EXPECT_EQ(tab->name.rfind("Profile 1, Kes trel ", 0), 0u) << tab->name;
  EXPECT_LT(tab->name.size(), 1000u);
}

// Pressing the centre of a named control does what its name says.
struct NamedPress {
  // The check gets the harness that was pressed and reads the game's own values, so a control that
  // has the right name but is wired to something else fails.
  const char* screen;
  const char* control;
  std::function<void(Harness&)> check;
};

TEST(Controls, ActivatingANamedControlDoesWhatItSays) {
  const NamedPress cases[] = {
      {"dice", "D20", [](Harness& h) { EXPECT_EQ(h.find<ObjectDiceController>()->dice, 20); }},
      {"dice", "Dice per roll, 5, fewer", [](Harness& h) { EXPECT_EQ(h.state().diceamount, 4); }},
      {"dice", "Stats", [](Harness& h) { EXPECT_EQ(h.room(), Room::room_stats); }},
      {"stats", "Strength 10, plus", [](Harness& h) { EXPECT_EQ(h.state().strength, 11); }},
      {"stats", "Hit die D6, minus", [](Harness& h) { EXPECT_EQ(h.state().hitdice, 5); }},
      {"rolls", "Athletics proficient", [](Harness& h) { EXPECT_EQ(h.state().prof[3], 1); }},
      {"rolls", "Death save successes 0, plus", [](Harness& h) { EXPECT_EQ(h.state().saves, 1); }},
      {"rolls", "Athletics, roll",
       [](Harness& h) {
         ASSERT_FALSE(h.game().history().entries().empty());
         // Tests the start of the line alone, since the numbers of the roll follow the name.
         EXPECT_EQ(h.game().history().entries().front().line.rfind("Athletics: ", 0), 0u);
       }},
      {"make", "Preset 1, slot 3 kind, ---",
       [](Harness& h) {
         // Slot 3 is index 2. One press takes its kind from 0, named "---", to 1, named "D4", and
         // the control's name has to follow.
         EXPECT_EQ(master(h).preset(1).def.value[2], 1);
         EXPECT_TRUE(named(h.face().controls(), "Preset 1, slot 3 kind, D4"));
       }},
      {"resources", "Resource 2 maximum 1, plus",
       [](Harness& h) { EXPECT_EQ(master(h).resources->rows[1].rqm, 2); }},
      {"dice", "Save", [](Harness& h) { EXPECT_TRUE(h.store.bytes.has_value()); }},
      {"dice", "Profile 1", [](Harness& h) { EXPECT_EQ(h.state().profile, 2); }},
  };
  for (const NamedPress& c : cases) {
    for (const ScreenCase& s : screens) {
      if (std::strcmp(s.name, c.screen) != 0) continue;
      // A new harness for each case, so the starting values in the names, such as "Strength 10",
      // hold every time.
      Harness h;
      reach(h, s);
      const Control* control = named(h.face().controls(), c.control);
      ASSERT_TRUE(control) << c.control << " on " << c.screen;
      h.press(control->rect.cx(), control->rect.cy());
      SCOPED_TRACE(c.control);
      c.check(h);
    }
  }
}

// One short line for every change a player makes.
struct Heard {
  const char* screen;
  // Canvas points, pressed in order, each a full press. Two presses on the maximum's plus and then
  // the current count's plus give "1 of 2" and then "2 of 2"; the last is compared.
  std::vector<std::pair<int, int>> presses;
  const char* line;  // the last line said
};

TEST(Controls, EveryChangeIsSaidInOneShortLine) {
  const Heard cases[] = {
      {"stats", {{214, 70}}, "Strength 11"},
      {"stats", {{165, 70}}, "Strength 9"},
      {"stats", {{190, 70}}, "Strength 10"},  // the shared column: down and up again
      {"stats", {{214, 358}}, "Proficiency +4"},
      {"stats", {{214, 406}}, "Hit die D7"},
      {"rolls", {{20, 108}}, "Athletics proficient"},
      {"rolls", {{20, 108}, {20, 108}}, "Athletics not proficient"},
      {"rolls", {{198, 405}}, "Death saves: 1 success, 0 failures"},
      {"rolls", {{198, 425}, {198, 425}}, "Death saves: 0 successes, 2 failures"},
      {"resources", {{236, 45}}, "Resource 1 1 of 2"},
      {"resources", {{236, 45}, {167, 45}}, "Resource 1 2 of 2"},
      {"make", {{26, 140}}, "Slot 1 kind D4"},
      {"make", {{18, 110}}, "Slot 1 counted"},
      {"make", {{26, 88}}, "Slot 1 count 2"},
      {"make", {{208, 345}}, "Preset 2, Make 2"},
      {"dice", {{16, 16}}, "Profile 1 saved"},
      {"dice", {{47, 16}}, "Profile 2"},
      {"stats", {{30, 40}}, "Profile 1 reset"},
      {"dice", {{134, 16}}, "Rolls"},
      {"make", {{50, 40}}, "Resource counters"},
      {"dice", {{220, 400}}, "Dice per roll 6"},
  };
  for (const Heard& c : cases) {
    for (const ScreenCase& s : screens) {
      if (std::strcmp(s.name, c.screen) != 0) continue;
      Harness h;
      reach(h, s);
      // Drops what was said on the way to the screen, so the count below covers just these
      // presses.
      h.announcer.lines.clear();
      for (auto [x, y] : c.presses) h.press(x, y);
      h.frames(2);
      ASSERT_FALSE(h.announcer.lines.empty()) << c.line;
      EXPECT_EQ(h.announcer.lines.back(), c.line);
      // At most one line a press. At 190,70 both Strength steppers act, down to 9 and back up to
      // 10, yet a single "Strength 10" may be said.
      EXPECT_LE(h.announcer.lines.size(), c.presses.size()) << c.line << ": one line a change";
    }
  }
}

TEST(Controls, ASwitchSaysTheProfilesNameAndRenamingSaysTheNewOne) {
  Harness h;
  reach(h, screens[3]);
  rename(h, "Kestrel");
  EXPECT_EQ(h.announcer.lines.back(), "Profile 1, Kestrel");
  EXPECT_TRUE(named(h.face().controls(), "Profile 1, Kestrel"));
  // The switches below load each profile from the store, so without this save the new name would
  // be gone on the way back to profile 1.
  save(h);
  for (int i = 0; i < profile_count; ++i) next_profile(h);  // back to 1, loaded from the file
  EXPECT_EQ(h.announcer.lines.back(), "Profile 1, Kestrel");
}

// Keyboard focus over the list: Tab wraps, arrows go to the nearest control
// that way, and a changed list keeps the focus on the same control.
TEST(Controls, FocusMovesInReadingOrderAndByDirection) {
  Harness h;
  reach(h, screens[0]);
  const ControlList& list = h.face().controls();
  // Gives a control's index by its exact name, or -1, the same number that stands for no focus in
  // the calls below.
  const auto at = [&](const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int>(i);
    return -1;
  };
  const int n = static_cast<int>(list.size());
  // With no focus, next enters at the first control and previous at the last. From either end the
  // focus wraps, so with n controls index n - 1 goes on to 0.
  EXPECT_EQ(move_focus(list, -1, FocusMove::next), 0);
  EXPECT_EQ(move_focus(list, -1, FocusMove::previous), n - 1);
  EXPECT_EQ(move_focus(list, n - 1, FocusMove::next), 0);
  EXPECT_EQ(move_focus(list, 0, FocusMove::previous), n - 1);
  struct Arrow {
    const char* from;
    FocusMove move;
    const char* to;
  };
  const Arrow arrows[] = {
      {"D4", FocusMove::right, "D6"},     {"D6", FocusMove::left, "D4"},
      {"D4", FocusMove::down, "D8"},      {"D8", FocusMove::up, "D4"},
      {"D4", FocusMove::up, "Profile 1"}, {"D20", FocusMove::down, "Dice per roll, 5, fewer"},
      {"Save", FocusMove::left, "Save"},  // nothing that way: it stays
  };
  for (const Arrow& a : arrows)
    EXPECT_EQ(move_focus(list, at(a.from), a.move), at(a.to)) << a.from << " -> " << a.to;
}

// An arrow never moves across its own direction: a control exactly in line
// with the focused one, beside the way the arrow points, is not that way.
TEST(Controls, AnArrowWithNothingThatWayStaysEvenWithAControlExactlyInLine) {
  struct Case {
    const char* what;
    Box other;  // beside the focused control at 100,100-139,119
    FocusMove move;
    int want;  // 0: the focus stays, 1: the other control
  };
  // A box above shares the focused one's horizontal middle and lies 60 higher, so it has no offset
  // to the left or right and can be reached by up alone. A box around the same centre has no
  // offset at all and is in no direction.
  const Case cases[] = {
      {"above, right", {100, 40, 139, 59}, FocusMove::right, 0},
      {"above, left", {100, 40, 139, 59}, FocusMove::left, 0},
      {"above, down", {100, 40, 139, 59}, FocusMove::down, 0},
      {"above, up", {100, 40, 139, 59}, FocusMove::up, 1},
      {"below, left", {100, 200, 139, 219}, FocusMove::left, 0},
      {"below, right", {100, 200, 139, 219}, FocusMove::right, 0},
      {"below, down", {100, 200, 139, 219}, FocusMove::down, 1},
      {"to the right, up", {180, 100, 219, 119}, FocusMove::up, 0},
      {"to the right, down", {180, 100, 219, 119}, FocusMove::down, 0},
      {"to the right, left", {180, 100, 219, 119}, FocusMove::left, 0},
      {"to the right, right", {180, 100, 219, 119}, FocusMove::right, 1},
      {"to the left, up", {20, 100, 59, 119}, FocusMove::up, 0},
      {"to the left, down", {20, 100, 59, 119}, FocusMove::down, 0},
      {"to the left, left", {20, 100, 59, 119}, FocusMove::left, 1},
      {"the same centre, a larger box", {90, 90, 149, 129}, FocusMove::up, 0},
      {"the same centre, a larger box", {90, 90, 149, 129}, FocusMove::right, 0},
  };
  for (const Case& c : cases) {
    ControlList list;
    // Added in this order, the focused control is index 0 and the other is index 1, so what
    // move_focus returns can be compared with want directly.
    list.add("Focused", {100, 100, 139, 119});
    list.add("Other", c.other);
    EXPECT_EQ(move_focus(list, 0, c.move), c.want) << c.what;
  }
}

TEST(Controls, FocusFollowsAControlWhoseNameOrScreenChanged) {
  Harness h;
  reach(h, screens[3]);
  // A copy, not a reference: follow_focus needs the list as it was before the press, and the
  // face's own list changes with it.
  ControlList before = h.face().controls();
  int focus = -1;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i].name == "Strength 10, plus") focus = static_cast<int>(i);
  ASSERT_GE(focus, 0);
  h.press(214, 70);
  const ControlList& after = h.face().controls();
  // "Strength 10, plus" is no longer in the new list, so a search for the old name alone would
  // lose the focus here.
  const int now = follow_focus(before, focus, after);
  ASSERT_GE(now, 0);
  EXPECT_EQ(after[static_cast<std::size_t>(now)].name, "Strength 11, plus");

  // The Dice tab keeps the focus across the switch; a D6 press moves it to
  // the overlay's closer, the nearest control left.
  before = h.face().controls();
  int dice_tab = -1;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i].name == "Dice") dice_tab = static_cast<int>(i);
  h.press(231, 16);
  h.frames(20);
  // Copied again, because the D6 press below replaces the dice screen's controls with the
  // overlay's.
  ControlList dice = h.face().controls();
  const int on_tab = follow_focus(before, dice_tab, dice);
  EXPECT_EQ(dice[static_cast<std::size_t>(on_tab)].name, "Dice");
  int d6 = -1;
  for (std::size_t i = 0; i < dice.size(); ++i)
    if (dice[i].name == "D6") d6 = static_cast<int>(i);
  h.press(190, 90);
  EXPECT_EQ(h.face()
                .controls()[static_cast<std::size_t>(follow_focus(dice, d6, h.face().controls()))]
                .name,
            "Close roll");
  // No focus before means no focus after: following must not pick a control by itself.
  EXPECT_EQ(follow_focus(dice, -1, h.face().controls()), -1);
}

// Two-state controls say their state: the marks, the slots' "counted" marks
// and the Make/resources toggle are switches; a press flips exactly the
// state of the one pressed; nothing else is a switch.
TEST(Controls, MarksCountedMarksAndTheToggleAreSwitchesWhoseStateFollowsAPress) {
  struct SwitchCase {
    const char* screen;
    const char* name;
    // The state before the press is taken to be the opposite. The toggle is off on the Make screen
    // and on on the resources screen, so its two cases run in opposite directions.
    bool on_after;  // after one press at its centre
  };
  const SwitchCase cases[] = {
      {"rolls", "Athletics proficient", true},   {"rolls", "Stealth proficient", true},
      {"rolls", "Wisdom save proficient", true}, {"make", "Preset 1, slot 1 counted", true},
      {"make", "Resource counters", true},       {"resources", "Resource counters", false},
  };
  for (const SwitchCase& c : cases) {
    for (const ScreenCase& s : screens) {
      if (std::strcmp(s.name, c.screen) != 0) continue;
      SCOPED_TRACE(std::string(c.screen) + ": " + c.name);
      Harness h;
      reach(h, s);
      const Control* before = named(h.face().controls(), c.name);
      ASSERT_TRUE(before) << serialize_controls(h.face().controls());
      ASSERT_TRUE(before->is_switch);
      EXPECT_EQ(before->on, !c.on_after);
      // The rectangle is copied before the press; the pointer into the old list is not used after
      // it.
      const Box r = before->rect;
      h.press(r.cx(), r.cy());
      h.frames(2);
      const Control* after = named(h.face().controls(), c.name);
      ASSERT_TRUE(after) << "the name stays; the state says what changed";
      EXPECT_TRUE(after->is_switch);
      EXPECT_EQ(after->on, c.on_after);
    }
  }
  // Exactly the two-state controls are switches.
  for (const ScreenCase& s : screens) {
    Harness h;
    reach(h, s);
    for (const Control& c : h.face().controls().items()) {
      // Switches are recognised by their wording. The leading space matters little to "Athletics
      // proficient" but ties the match to a closing word. A new kind of switch has to be added
      // here, or the comparison below fails.
      const bool two_state = c.name.find(" proficient") != std::string::npos ||
                             c.name.find(" counted") != std::string::npos ||
                             c.name == "Resource counters";
      EXPECT_EQ(c.is_switch, two_state) << s.name << ": " << c.name;
    }
  }
}

TEST(Controls, TheListsTextCarriesASwitchsStateAfterItsEdges) {
  ControlList list;
  list.add("Roll", {1, 2, 3, 4});
  list.add_switch("Mark", {5, 6, 7, 8}, true);
  list.add_switch("Other", {9, 10, 11, 12}, false);
  // Six fields separated by tabs: the name, the four edges, and the state as 1 or 0. A plain
  // control leaves the last field empty but keeps its tab, so every line has the same number of
  // fields.
  EXPECT_EQ(serialize_controls(list),
            "Roll\t1\t2\t3\t4\t\nMark\t5\t6\t7\t8\t1\nOther\t9\t10\t11\t12\t0\n");
}

// A row names the roll it shows, and the choice that waits for it.
TEST(Controls, RollRowsNameTheirRollAndTheWaitingChoice) {
  Harness h;
  reach(h, screens[2]);
  h.state().dexterity = 14;  // +2
  h.frames(1);
  ASSERT_TRUE(named(h.face().controls(), "Stealth, roll"));
  h.game().table_rules().set_mode(RollMode::advantage);
  h.frames(1);
  // Rolls of a D20 name the waiting choice; the hit die does not take it, so its name stays plain.
  for (const char* n : {"Stealth, roll with advantage", "Dexterity save, roll with advantage",
                        "Initiative, roll with advantage", "Hit die, roll"})
    EXPECT_TRUE(named(h.face().controls(), n)) << n << " in\n"
                                               << serialize_controls(h.face().controls());
  // Advantage keeps the higher die: 15 of 15 and 9, plus 2 for a dexterity of 14, makes the 17
  // that Stealth shows below.
  h.random.push({15, 9});
  const Control stealth = *named(h.face().controls(), "Stealth, roll with advantage");
  h.press(stealth.rect.cx(), stealth.rect.cy());
  h.frames(1);
  // The choice is spent: every row says a plain roll again, Stealth its total.
  EXPECT_TRUE(named(h.face().controls(), "Stealth, roll, 17"))
      << serialize_controls(h.face().controls());
  EXPECT_TRUE(named(h.face().controls(), "Initiative, roll"));
  h.game().table_rules().set_mode(RollMode::disadvantage);
  h.frames(1);
  // A new choice does not clear the last total: the row names both, the choice first.
  EXPECT_TRUE(named(h.face().controls(), "Stealth, roll with disadvantage, 17"));
  // Disadvantage keeps the lower die: 4 plus 2 makes 6. Keeping the other die would show 8.
  h.random.push({4, 6});
  const Control init = *named(h.face().controls(), "Initiative, roll with disadvantage");
  h.press(init.rect.cx(), init.rect.cy());
  h.frames(1);
  EXPECT_TRUE(named(h.face().controls(), "Initiative, roll, 6"))
      << serialize_controls(h.face().controls());
}

TEST(Controls, DeathSaveSteppersNameTheCountsTheMarksShow) {
  Harness h;
  // Index 2 has to stay the rolls screen, where the death save steppers are.
  reach(h, screens[2]);
  h.state().saves = 2;
  h.state().failures = 7;  // shown as 3 until the clamp brings it there
  h.frames(1);
  EXPECT_TRUE(named(h.face().controls(), "Death save successes 2, plus"));
  EXPECT_TRUE(named(h.face().controls(), "Death save failures 3, minus"));
}

// Escape presses where no control is: the overlay closes, nothing rolls,
// no amount or screen changes.
TEST(Controls, EscapeClosesTheOverlayAndDoesNothingElse) {
  Harness h;
  reach(h, screens[1]);
  // Taken with the overlay already open, so the roll that may have opened it is not counted
  // against the escape.
  const auto results = h.game().history().entries().size();
  const double amount = h.state().diceamount;
  int x = -1, y = -1;
  ASSERT_TRUE(escape_point(h.face().controls(), x, y));
  for (const Control& c : h.face().controls().items()) {
    // Controls with a negative rank are left out, so the point may lie on one of them. It must be
    // clear of all the others, edges included.
    if (c.rank < 0) continue;
    EXPECT_FALSE(c.rect.x1 <= x && x <= c.rect.x2 && c.rect.y1 <= y && y <= c.rect.y2) << c.name;
  }
  h.press(x, y);
  h.frames(2);
  EXPECT_EQ(h.find<ObjectDiceController>()->view, 0) << "closed";
  EXPECT_EQ(h.game().history().entries().size(), results) << "rolled nothing";
  EXPECT_EQ(h.state().diceamount, amount);
  EXPECT_EQ(h.room(), Room::room_dice);
  EXPECT_FALSE(escape_point(h.face().controls(), x, y)) << "no overlay, no press";
}

TEST(Controls, EscapeFindsAFreePointWhereTheClosersCentreIsTaken) {
  ControlList list;
  // The closer covers 0 to 9 both ways. "middle" takes its centre and "top row" the whole of row
  // 0, so the first free point is at the left end of the next row: 0,1.
  list.add_first("closer", {0, 0, 9, 9});
  list.add("middle", {2, 2, 7, 7});
  list.add("top row", {0, 0, 9, 0});
  int x = -1, y = -1;
  ASSERT_TRUE(escape_point(list, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  ControlList full;
  full.add_first("closer", {0, 0, 9, 9});
  full.add("all", {0, 0, 9, 9});
  EXPECT_FALSE(escape_point(full, x, y)) << "no free point: no press";
  // An empty list has no closer to press, so the answer is no here too.
  EXPECT_FALSE(escape_point(ControlList{}, x, y));
}

}  // namespace
}  // namespace rollbook
