// The profile operations through the whole game: the start-up load, the save
// tab, the profile tab's switch and the reset button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_controls.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "shell/click.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"
#include "support/profile_views.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;
using parts::master;
using presses::dice_x;
using presses::make_x;
using presses::name_x;
using presses::name_y;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using presses::tab_y;
using profile_views::drawn_at;
using profile_views::go_stats;
using profile_views::reset_number;
using profile_views::shown_name;
using profile_views::stored;
using profile_views::tab_number;
using profile_views::two_profiles;

// The live press flashes over exactly this rectangle.
int flashes_over(Harness& h, const Box& b) {
  // The && chain yields 0 or 1, so each live flash adds at most one. All four edges have to match:
  // a flash over a neighbouring control, or one that merely overlaps the box, is not counted.
  int n = 0;
  for (const ObjectClick* c : h.game().find_all<ObjectClick>())
    n += c->x1 == b.x1 && c->y1 == b.y1 && c->x2 == b.x2 && c->y2 == b.y2;
  return n;
}

// No section is read in this start, so hitdice keeps 1. A read that finds no hitdice key gives 6
// instead, and the tests below use that difference to tell whether a read took place.
TEST(StartUp, WithoutAFileEveryStartValueStandsAndNothingIsWritten) {
  Harness h;
  const GlobalState& s = h.state();
  EXPECT_EQ(s.profile, 1);
  EXPECT_EQ(s.profilename1, "Profile 1");
  EXPECT_EQ(s.profilename4, "Profile 4");
  EXPECT_EQ(s.hitdice, 1);  // the start value, not the read default 6
  EXPECT_EQ(s.strength, 10);
  EXPECT_EQ(s.proficiency, 2);
  EXPECT_EQ(s.diceamount, 1);
  EXPECT_EQ(s.dcustomn, 1);
  for (double m : s.prof) EXPECT_EQ(m, 0);
  EXPECT_EQ(h.room(), Room::room_dice);
  h.frames(1);
  EXPECT_EQ(tab_number(h), "1");
  go_stats(h);
  EXPECT_EQ(shown_name(h), "Profile 1");
  EXPECT_EQ(reset_number(h), "1");
  // Empty bytes mean that there is no file at all. Starting and opening the stats screen must not
  // create one.
  EXPECT_FALSE(h.store.bytes);
  EXPECT_EQ(h.store.writes, 0);
}

// Save1 holds values too, so that a load from the wrong section would show: strength would be 3
// and the first name "One". Only the current profile's section is read, which is why profilename1
// still has its start value.
TEST(StartUp, AStoredProfileThreeIsLoadedAndTheOtherNamesKeepTheirStartValues) {
  Harness h(
      "[Save]\nprofile=3\n[Save1]\nprofilename1=\"One\"\nstrength=3\n"
      "[Save3]\nprofilename3=\"Cato\"\nstrength=16\nhitdice=8\nprof24=1\nmake1name=\"Staff\"\n");
  const GlobalState& s = h.state();
  EXPECT_EQ(s.profile, 3);
  EXPECT_EQ(s.profilename3, "Cato");
  EXPECT_EQ(s.strength, 16);
  EXPECT_EQ(s.hitdice, 8);
  // Keys count from 1 and the array from 0, so prof24 lands in prof[23].
  EXPECT_EQ(s.prof[23], 1);
  EXPECT_EQ(s.dexterity, 10);  // missing keys: the defaults
  EXPECT_EQ(s.profilename1, "Profile 1");
  EXPECT_EQ(s.profilename2, "Profile 2");
  EXPECT_EQ(s.profilename4, "Profile 4");
  EXPECT_EQ(master(h).preset(1).def.name, "Staff");
  h.frames(1);
  EXPECT_EQ(tab_number(h), "3");
}

// The file exists but has no Save2, so every key counts as missing and takes its read default.
// That is not the same as a start without a file, where hitdice is 1.
TEST(StartUp, AFileWithoutTheProfilesSectionGivesTheReadDefaults) {
  Harness h("[Save]\nprofile=2\n");
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().hitdice, 6);  // read, so the read default
  EXPECT_EQ(h.state().profilename2, "Profile 2");
}

TEST(Switch, GoesRoundOneToFourAndShowsTheNumberInTheSameFrame) {
  Harness h;
  go_stats(h);
  // Five switches from profile 1 cover the wrap from 4 to 1 and one step past it.
  for (int want : {2, 3, 4, 1, 2}) {
    next_profile(h);
    EXPECT_EQ(h.state().profile, want);
    EXPECT_EQ(tab_number(h), std::to_string(want));
    EXPECT_EQ(reset_number(h), std::to_string(want));
    EXPECT_EQ(flashes_over(h, profile_tab_box), 1);
    EXPECT_EQ(h.room(), Room::room_stats);  // the switch shows no other screen
    // Lets this press's flash run out; otherwise the next pass could count two over the tab
    // instead of one.
    h.frames(20);
  }
}

// The wrap has to happen before the section is chosen: after 4 comes Save1, not a Save5. Neither
// section has a hitdice key, so 6 is the read default.
TEST(Switch, FromFourReadsSaveOne) {
  Harness h("[Save]\nprofile=4\n[Save4]\nstrength=5\n[Save1]\nprofilename1=\"Una\"\nstrength=17\n");
  EXPECT_EQ(h.state().strength, 5);
  next_profile(h);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().strength, 17);
  EXPECT_EQ(h.state().profilename1, "Una");
  EXPECT_EQ(h.state().hitdice, 6);
}

TEST(Switch, WithAFileAProfileNeverSavedGetsTheDefaults) {
  Harness h(two_profiles);
  // Changed in memory only. Save2 gives no proficiency, so the switch has to put the default 2
  // here; a 5 left standing would mean that missing keys are skipped.
  h.state().proficiency = 5;
  next_profile(h);  // to 2, saved
  EXPECT_EQ(h.state().profilename2, "Brom");
  EXPECT_EQ(h.state().strength, 18);
  EXPECT_EQ(h.state().prof[4], 1);
  EXPECT_EQ(h.state().proficiency, 2);  // the unsaved 5 dropped for the default
  next_profile(h);                      // to 3, never saved
  const GlobalState& s = h.state();
  EXPECT_EQ(s.profile, 3);
  EXPECT_EQ(s.hitdice, 6);
  EXPECT_EQ(s.strength, 10);
  EXPECT_EQ(s.profilename3, "Profile 3");
  // Profile 2 had its fifth mark set, so zeros here show that the load clears marks and does not
  // merge them.
  for (double m : s.prof) EXPECT_EQ(m, 0);
  EXPECT_EQ(master(h).preset(1).def.name, "Make 1");
  EXPECT_EQ(s.profilename1, "Aria");  // the names of the others stay in memory
  EXPECT_EQ(s.profilename2, "Brom");
  EXPECT_EQ(h.store.bytes, two_profiles);  // a switch only reads
}

TEST(Switch, WithoutAFileTheValuesStayAndOnlyTheNumberAndTheNameChange) {
  Harness h;
  go_stats(h);
  h.press(190 + 20, 56 + 10);  // strength plus: 11
  // Pins the value that tells the two outcomes apart: 1 if the switch leaves the values alone, 6
  // if it were to apply the read defaults.
  h.state().hitdice = 1;
  // The answer is queued before the press, because the press itself asks the prompt.
  h.prompt.answers.push_back("Renamed one");
  h.press(name_x, name_y);
  h.frames(20);
  next_profile(h);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().strength, 11);
  EXPECT_EQ(h.state().hitdice, 1);
  EXPECT_EQ(shown_name(h), "Profile 2");
  h.frames(20);
  // Three more switches, to 3, 4 and 1, complete the round to the renamed profile.
  for (int i = 0; i < 3; ++i) next_profile(h);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(shown_name(h), "Renamed one");  // kept in memory for the run
  EXPECT_EQ(h.state().strength, 11);
  EXPECT_FALSE(h.store.bytes);
}

// A full round ends on profile 1 again, whose section is then read afresh: strength goes from 15
// back to 14. Nothing unsaved is set aside for the profile being left.
TEST(Switch, FourSwitchesDropEveryUnsavedChange) {
  Harness h(two_profiles);
  go_stats(h);
  h.press(190 + 20, 56 + 10);  // strength plus: 15
  h.prompt.answers.push_back("Not kept");
  h.press(name_x, name_y);
  // Presets and resources are reached through the master, not through the state, so they are
  // edited as well: a load that refreshed only the state would leave these two changes standing.
  master(h).preset(1).def.name = "Not kept either";
  master(h).resources->rows[0].rq = 3;
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(h.state().profilename1, "Not kept");
  for (int i = 0; i < profile_count; ++i) next_profile(h);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().strength, 14);
  EXPECT_EQ(h.state().profilename1, "Aria");
  EXPECT_EQ(master(h).preset(1).def.name, "Bow");
  EXPECT_EQ(master(h).resources->rows[0].rq, 20);
  EXPECT_EQ(shown_name(h), "Aria");
  EXPECT_EQ(h.store.bytes, two_profiles);
}

// One change is made in each kind of data (a sheet number, the profile's name, a preset's name and
// value, a resource's name), so that each is seen to reach its own key.
TEST(Save, WritesProfileThenTheWholeSectionInTheWriteOrder) {
  Harness h;
  go_stats(h);
  h.press(190 + 20, 56 + 10);  // strength 11
  h.prompt.answers.push_back("Kestrel");
  h.press(name_x, name_y);
  master(h).preset(3).def.name = "Fire bolt";
  // Index 1 is the second value, written as make3value2.
  master(h).preset(3).def.value[1] = 6;
  master(h).resources->rows[9].rn = "Ki";
  h.frames(1);  // the mirror follows
  save(h);
  EXPECT_EQ(flashes_over(h, save_tab_box), 1);
  ASSERT_TRUE(h.store.bytes);
  EXPECT_EQ(h.store.writes, 1);
  const IniFile f = stored(h);
  // The three profiles that are not current get no section, not even an empty one.
  EXPECT_EQ(f.section_names(), (std::vector<std::string>{"Save", "Save1"}));
  EXPECT_EQ(f.key_names("Save"), std::vector<std::string>{"profile"});
  EXPECT_EQ(f.number("Save", "profile"), 1);
  const auto keys = f.key_names("Save1");
  // The order of the file: name, the sheet's numbers as written, marks,
  // presets 1-10, then rq, rqm and rn; no key added beside them is in use.
  ASSERT_EQ(keys.size(), 327u);
  // The positions follow from the group sizes. The name is at 0, 12 sheet numbers fill 1 to 12 and
  // 24 marks fill 13 to 36. A preset takes 26 keys (two names and three runs of 8), so ten of them
  // fill 37 to 296. Three runs of 10 resource keys end at 326, which makes 327 in all.
  EXPECT_EQ(keys[0], "profilename1");
  const std::vector<std::string> sheet = {"strength", "dexterity",  "constitution", "intelligence",
                                          "wisdom",   "charisma",   "proficiency",  "hitdice",
                                          "dcustomn", "diceamount", "failures",     "saves"};
  for (std::size_t i = 0; i < sheet.size(); ++i) EXPECT_EQ(keys[1 + i], sheet[i]);
  EXPECT_EQ(keys[13], "prof1");
  EXPECT_EQ(keys[36], "prof24");
  EXPECT_EQ(keys[37], "make1name");
  EXPECT_EQ(keys[38], "make1totalname");
  EXPECT_EQ(keys[39], "make1value1");
  EXPECT_EQ(keys[47], "make1value1amount");
  EXPECT_EQ(keys[55], "make1usevalue1");
  // Preset 10 starts at 37 + 9 * 26 = 271, and its last key is 25 further on.
  EXPECT_EQ(keys[296], "make10usevalue8");
  EXPECT_EQ(keys[297], "rq1");
  EXPECT_EQ(keys[307], "rqm1");
  EXPECT_EQ(keys[317], "rn1");
  EXPECT_EQ(keys[326], "rn10");
  EXPECT_EQ(f.text("Save1", "profilename1"), "Kestrel");
  EXPECT_EQ(f.number("Save1", "strength"), 11);
  EXPECT_EQ(f.number("Save1", "hitdice"), 1);  // the value held, not a default
  EXPECT_EQ(f.text("Save1", "make3name"), "Fire bolt");
  EXPECT_EQ(f.number("Save1", "make3value2"), 6);
  EXPECT_EQ(f.text("Save1", "rn10"), "Ki");
  // Only the name of row 10 was changed; its rq is written all the same, since a save covers the
  // whole section.
  EXPECT_EQ(f.number("Save1", "rq10"), 1);
}

TEST(Save, WritesOnlyTheCurrentProfilesSectionAndItsNumber) {
  Harness h(two_profiles);
  next_profile(h);  // 2
  next_profile(h);  // 3
  h.state().charisma = 7;
  save(h);
  const IniFile before = IniFile::parse(two_profiles), after = stored(h);
  EXPECT_EQ(after.number("Save", "profile"), 3);
  EXPECT_EQ(after.number("Save3", "charisma"), 7);
  // Save3 did not exist before this save, and it gets every key although only charisma was
  // changed.
  EXPECT_EQ(after.key_names("Save3").size(), 327u);
  for (const char* sec : {"Save1", "Save2"})
    for (const std::string& k : before.key_names(sec))
      EXPECT_EQ(after.text(sec, k), before.text(sec, k)) << sec << " " << k;
  // The loop above walks the old keys and would miss an added one; equal key lists rule that out
  // for Save1.
  EXPECT_EQ(after.key_names("Save1"), before.key_names("Save1"));
}

TEST(Save, AProfileSavedAndLeftIsTheOneTheNextStartLoads) {
  Harness first;
  next_profile(first);  // 2
  first.state().wisdom = 15;
  save(first);
  // A switch does not touch the stored profile number, so the file still says 2 while 3 is on
  // screen. The wisdom of 4 set next belongs to profile 3 and must not turn up after the restart.
  next_profile(first);  // 3, shown last but never saved
  first.state().wisdom = 4;
  // Starting from the bytes the first game left stands for a restart.
  Harness second(first.store.bytes);
  EXPECT_EQ(second.state().profile, 2);
  EXPECT_EQ(second.state().wisdom, 15);
  second.frames(1);
  EXPECT_EQ(tab_number(second), "2");
}

TEST(Save, ASaveOfUnchangedValuesWritesNothing) {
  Harness h;
  save(h);
  // The first save writes although the player changed nothing, because there was no file yet. The
  // second finds the same values stored, so the count stays at 1.
  EXPECT_EQ(h.store.writes, 1);
  h.frames(20);
  save(h);
  EXPECT_EQ(h.store.writes, 1);
  EXPECT_EQ(flashes_over(h, save_tab_box), 1);  // it still flashes
}

TEST(Reset, DeletesOnlyItsSectionAndBringsBackTheDefaults) {
  // The extra sections stand after Save2, and one of them belongs to no profile: the deletion has
  // to end at the next header and keep what it does not know.
  const std::string file = two_profiles +
                           "[Save3]\nprofilename3=\"Cato\"\n[Save4]\nstrength=4\n"
                           "[Other]\nkeep=\"me\"\n";
  Harness h(file);
  next_profile(h);  // 2: Brom
  go_stats(h);
  master(h).preset(1).def.name = "Unsaved";
  h.state().failures = 2;
  reset(h);
  EXPECT_EQ(flashes_over(h, reset_button_box), 1);
  const GlobalState& s = h.state();
  // A reset empties the profile on screen and stays on it; it does not go back to profile 1.
  EXPECT_EQ(s.profile, 2);
  EXPECT_EQ(s.profilename2, "Profile 2");
  EXPECT_EQ(s.hitdice, 6);
  EXPECT_EQ(s.strength, 10);
  EXPECT_EQ(s.failures, 0);
  for (double m : s.prof) EXPECT_EQ(m, 0);
  EXPECT_EQ(s.profilename1, "Aria");  // another profile's name stays
  EXPECT_EQ(shown_name(h), "Profile 2");
  // The presets came back from the file as the deletion left it.
  EXPECT_EQ(master(h).preset(1).def.name, "Make 1");
  EXPECT_EQ(master(h).resources->rows[0].rn, "Resource 1");
  const IniFile before = IniFile::parse(file), after = stored(h);
  EXPECT_FALSE(after.has_section("Save2"));
  // Save is in the list too: the stored profile number stays as it was, although profile 2 is the
  // one shown and reset.
  for (const char* sec : {"Save", "Save1", "Save3", "Save4", "Other"}) {
    EXPECT_EQ(after.key_names(sec), before.key_names(sec)) << sec;
    for (const std::string& k : before.key_names(sec))
      EXPECT_EQ(after.text(sec, k), before.text(sec, k)) << sec << " " << k;
  }
  // A later save writes the defaults.
  h.frames(20);
  // The section is gone by now, so this save has to create it again from the values in memory.
  save(h);
  EXPECT_EQ(stored(h).number("Save2", "hitdice"), 6);
  EXPECT_EQ(stored(h).text("Save2", "make1name"), "Make 1");
}

// Without a file hitdice starts at 1 and the switch keeps it, so the 6 below can only come from
// the reset, which applies the read defaults even with no section to delete.
TEST(Reset, WithoutAFileGivesTheSameDefaultsAndMakesNoFile) {
  Harness h;
  go_stats(h);
  next_profile(h);  // 2, values kept
  h.state().dexterity = 3;
  reset(h);
  EXPECT_EQ(h.state().hitdice, 6);
  EXPECT_EQ(h.state().dexterity, 10);
  EXPECT_EQ(h.state().profilename2, "Profile 2");
  EXPECT_FALSE(h.store.bytes);
}

TEST(Reset, StandsOnTheStatsScreenOnly) {
  Harness h(two_profiles);
  // Three other tabs are opened in turn and the reset button's place is pressed on each. Profile 1
  // has a section in this file, so a reset that got through would change the bytes.
  for (int x : {dice_x, 130, make_x}) {
    h.press(x, tab_y);
    h.frames(20);
    reset(h);
    EXPECT_EQ(h.store.bytes, two_profiles) << room_name(h.room());
  }
}

struct EdgeCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* what;
  int x, y;
  Button button;
  int profile_after;    // 1: no switch, 2: a switch
  bool reset;           // Save1 deleted
  bool saved;           // the file written
  std::size_t prompts;  // the name field asked
};

class ControlEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(ControlEdges, APressActsOnTheControlsItFallsIn) {
  const EdgeCase& c = GetParam();
  // Each outcome can be seen from this start: a switch gives 2, a reset removes Save1, and a save
  // writes because the section holds only one of its keys.
  Harness h("[Save]\nprofile=1\n[Save1]\nstrength=12\n");
  go_stats(h);
  h.press(c.x, c.y, c.button);
  EXPECT_EQ(h.state().profile, c.profile_after);
  // Save1 is there from the start, so it may be missing only after a reset with no save.
  EXPECT_EQ(stored(h).has_section("Save1"), !c.reset || c.saved);
  // Switching and renaming work in memory alone, so rows with neither flag must leave the write
  // count at zero.
  EXPECT_EQ(h.store.writes > 0, c.reset || c.saved);
  EXPECT_EQ(h.prompt.captions.size(), c.prompts);
  if (c.prompts) {
    EXPECT_EQ(h.prompt.captions[0], "Profile Name:");
  }
  // A press that does nothing must not look as if it did: the other buttons leave no flash
  // anywhere.
  if (c.button != Button::left) {
    EXPECT_TRUE(h.game().find_all<ObjectClick>().empty());
  }
}

// The rows sit on both sides of each edge, and the edges are inclusive. Along the top, x 31 still
// saves, 32 to 62 switches and 63 belongs to the next tab. The reset button takes y 32 to 45, so
// 46 misses it; the name field takes y 33 to 41, so 32 and 42 miss.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlEdges,
    testing::Values(EdgeCase{"profile_tab_corner", 62, 31, Button::left, 2, false, false, 0},
                    EdgeCase{"profile_tab_left", 32, 0, Button::left, 2, false, false, 0},
                    EdgeCase{"make_tab_beside", 63, 31, Button::left, 1, false, false, 0},
                    EdgeCase{"save_tab_corner", 31, 31, Button::left, 1, false, true, 0},
                    EdgeCase{"save_tab_origin", 0, 0, Button::left, 1, false, true, 0},
                    EdgeCase{"reset_top_left", 0, 32, Button::left, 1, true, false, 0},
                    EdgeCase{"reset_bottom_right", 63, 45, Button::left, 1, true, false, 0},
                    EdgeCase{"below_reset", 30, 46, Button::left, 1, false, false, 0},
                    EdgeCase{"name_top_left", 64, 33, Button::left, 1, false, false, 1},
                    EdgeCase{"name_bottom_right", 255, 41, Button::left, 1, false, false, 1},
                    EdgeCase{"above_name", 100, 32, Button::left, 1, false, false, 0},
                    EdgeCase{"below_name", 100, 42, Button::left, 1, false, false, 0},
                    EdgeCase{"profile_tab_right", 47, 10, Button::right, 1, false, false, 0},
                    EdgeCase{"save_tab_middle", 16, 10, Button::middle, 1, false, false, 0},
                    EdgeCase{"save_tab_right", 16, 10, Button::right, 1, false, false, 0},
                    EdgeCase{"save_tab_corner_right", 31, 31, Button::right, 1, false, false, 0},
                    EdgeCase{"reset_right", 30, 40, Button::right, 1, false, false, 0},
                    EdgeCase{"name_right", 150, 37, Button::right, 1, false, false, 0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rollbook
