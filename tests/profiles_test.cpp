// The profile operations through the whole game: the start-up load, the save
// tab, the profile tab's switch, the reset button and the name field.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "platform/file_store.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_controls.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "shell/click.hpp"
#include "support/fake_store.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#define ROLLBOOK_TEST_RLIMIT 1
#endif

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

void go_stats(Harness& h) {
  stats(h);
  h.frames(20);  // the flashes gone
}

std::string drawn_at(Harness& h, int x, int y) {
  const auto t = h.text_at(x, y);
  return t ? t->text : "<none>";
}

// What the profile tab, the reset button and the name field show.
std::string tab_number(Harness& h) { return drawn_at(h, 49, 11); }
std::string reset_number(Harness& h) { return drawn_at(h, 48, 40); }
std::string shown_name(Harness& h) { return drawn_at(h, 65, 40); }

IniFile stored(const Harness& h) { return IniFile::parse(h.store.bytes.value_or("")); }

// The live press flashes over exactly this rectangle.
int flashes_over(Harness& h, const Box& b) {
  int n = 0;
  for (const ObjectClick* c : h.game().find_all<ObjectClick>())
    n += c->x1 == b.x1 && c->y1 == b.y1 && c->x2 == b.x2 && c->y2 == b.y2;
  return n;
}

// A file with profiles 1 and 2 saved, each with values of its own.
const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\nhitdice=10\nprof3=1\nmake1name=\"Bow\"\n"
    "rn1=\"Arrows\"\nrq1=20\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\nhitdice=12\nprof5=1\nmake1name=\"Axe\"\n";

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
  EXPECT_FALSE(h.store.bytes);
  EXPECT_EQ(h.store.writes, 0);
}

TEST(StartUp, AStoredProfileThreeIsLoadedAndTheOtherNamesKeepTheirStartValues) {
  Harness h(
      "[Save]\nprofile=3\n[Save1]\nprofilename1=\"One\"\nstrength=3\n"
      "[Save3]\nprofilename3=\"Cato\"\nstrength=16\nhitdice=8\nprof24=1\nmake1name=\"Staff\"\n");
  const GlobalState& s = h.state();
  EXPECT_EQ(s.profile, 3);
  EXPECT_EQ(s.profilename3, "Cato");
  EXPECT_EQ(s.strength, 16);
  EXPECT_EQ(s.hitdice, 8);
  EXPECT_EQ(s.prof[23], 1);
  EXPECT_EQ(s.dexterity, 10);  // missing keys: the defaults
  EXPECT_EQ(s.profilename1, "Profile 1");
  EXPECT_EQ(s.profilename2, "Profile 2");
  EXPECT_EQ(s.profilename4, "Profile 4");
  EXPECT_EQ(master(h).preset(1).def.name, "Staff");
  h.frames(1);
  EXPECT_EQ(tab_number(h), "3");
}

TEST(StartUp, AFileWithoutTheProfilesSectionGivesTheReadDefaults) {
  Harness h("[Save]\nprofile=2\n");
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().hitdice, 6);  // read, so the read default
  EXPECT_EQ(h.state().profilename2, "Profile 2");
}

TEST(Switch, GoesRoundOneToFourAndShowsTheNumberInTheSameFrame) {
  Harness h;
  go_stats(h);
  for (int want : {2, 3, 4, 1, 2}) {
    next_profile(h);
    EXPECT_EQ(h.state().profile, want);
    EXPECT_EQ(tab_number(h), std::to_string(want));
    EXPECT_EQ(reset_number(h), std::to_string(want));
    EXPECT_EQ(flashes_over(h, profile_tab_box), 1);
    EXPECT_EQ(h.room(), Room::room_stats);  // the switch shows no other screen
    h.frames(20);
  }
}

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
  h.state().hitdice = 1;
  h.prompt.answers.push_back("Renamed one");
  h.press(name_x, name_y);
  h.frames(20);
  next_profile(h);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().strength, 11);
  EXPECT_EQ(h.state().hitdice, 1);
  EXPECT_EQ(shown_name(h), "Profile 2");
  h.frames(20);
  for (int i = 0; i < 3; ++i) next_profile(h);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(shown_name(h), "Renamed one");  // kept in memory for the run
  EXPECT_EQ(h.state().strength, 11);
  EXPECT_FALSE(h.store.bytes);
}

TEST(Switch, FourSwitchesDropEveryUnsavedChange) {
  Harness h(two_profiles);
  go_stats(h);
  h.press(190 + 20, 56 + 10);  // strength plus: 15
  h.prompt.answers.push_back("Not kept");
  h.press(name_x, name_y);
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

TEST(Save, WritesProfileThenTheWholeSectionInTheWriteOrder) {
  Harness h;
  go_stats(h);
  h.press(190 + 20, 56 + 10);  // strength 11
  h.prompt.answers.push_back("Kestrel");
  h.press(name_x, name_y);
  master(h).preset(3).def.name = "Fire bolt";
  master(h).preset(3).def.value[1] = 6;
  master(h).resources->rows[9].rn = "Ki";
  h.frames(1);  // the mirror follows
  save(h);
  EXPECT_EQ(flashes_over(h, save_tab_box), 1);
  ASSERT_TRUE(h.store.bytes);
  EXPECT_EQ(h.store.writes, 1);
  const IniFile f = stored(h);
  EXPECT_EQ(f.section_names(), (std::vector<std::string>{"Save", "Save1"}));
  EXPECT_EQ(f.key_names("Save"), std::vector<std::string>{"profile"});
  EXPECT_EQ(f.number("Save", "profile"), 1);
  const auto keys = f.key_names("Save1");
  // The order of the file: name, the sheet's numbers as written, marks,
  // presets 1-10, then rq, rqm and rn; no key added beside them is in use.
  ASSERT_EQ(keys.size(), 327u);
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
  EXPECT_EQ(after.key_names("Save3").size(), 327u);
  for (const char* sec : {"Save1", "Save2"})
    for (const std::string& k : before.key_names(sec))
      EXPECT_EQ(after.text(sec, k), before.text(sec, k)) << sec << " " << k;
  EXPECT_EQ(after.key_names("Save1"), before.key_names("Save1"));
}

TEST(Save, AProfileSavedAndLeftIsTheOneTheNextStartLoads) {
  Harness first;
  next_profile(first);  // 2
  first.state().wisdom = 15;
  save(first);
  next_profile(first);  // 3, shown last but never saved
  first.state().wisdom = 4;
  Harness second(first.store.bytes);
  EXPECT_EQ(second.state().profile, 2);
  EXPECT_EQ(second.state().wisdom, 15);
  second.frames(1);
  EXPECT_EQ(tab_number(second), "2");
}

TEST(Save, ASaveOfUnchangedValuesWritesNothing) {
  Harness h;
  save(h);
  EXPECT_EQ(h.store.writes, 1);
  h.frames(20);
  save(h);
  EXPECT_EQ(h.store.writes, 1);
  EXPECT_EQ(flashes_over(h, save_tab_box), 1);  // it still flashes
}

TEST(Reset, DeletesOnlyItsSectionAndBringsBackTheDefaults) {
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
  for (const char* sec : {"Save", "Save1", "Save3", "Save4", "Other"}) {
    EXPECT_EQ(after.key_names(sec), before.key_names(sec)) << sec;
    for (const std::string& k : before.key_names(sec))
      EXPECT_EQ(after.text(sec, k), before.text(sec, k)) << sec << " " << k;
  }
  // A later save writes the defaults.
  h.frames(20);
  save(h);
  EXPECT_EQ(stored(h).number("Save2", "hitdice"), 6);
  EXPECT_EQ(stored(h).text("Save2", "make1name"), "Make 1");
}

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
  for (int x : {dice_x, 130, make_x}) {
    h.press(x, tab_y);
    h.frames(20);
    reset(h);
    EXPECT_EQ(h.store.bytes, two_profiles) << room_name(h.room());
  }
}

struct EdgeCase {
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
  Harness h("[Save]\nprofile=1\n[Save1]\nstrength=12\n");
  go_stats(h);
  h.press(c.x, c.y, c.button);
  EXPECT_EQ(h.state().profile, c.profile_after);
  EXPECT_EQ(stored(h).has_section("Save1"), !c.reset || c.saved);
  EXPECT_EQ(h.store.writes > 0, c.reset || c.saved);
  EXPECT_EQ(h.prompt.captions.size(), c.prompts);
  if (c.prompts) {
    EXPECT_EQ(h.prompt.captions[0], "Profile Name:");
  }
  if (c.button != Button::left) {
    EXPECT_TRUE(h.game().find_all<ObjectClick>().empty());
  }
}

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

TEST(Rename, AsksWithTheCurrentNameAndStoresTheAnswerUnchanged) {
  Harness h(two_profiles);
  go_stats(h);
  const std::string typed = "  Zed \"the\" #1 [Save3]\nk=v\t\x01 ;x  ";
  h.prompt.answers.push_back(typed);
  h.press(name_x, name_y);
  EXPECT_EQ(h.prompt.captions, std::vector<std::string>{"Profile Name:"});
  EXPECT_EQ(h.state().profilename1, typed);
  EXPECT_TRUE(h.game().find_all<ObjectClick>().empty());  // the field makes no flash
  EXPECT_EQ(shown_name(h), typed);                        // at once
  EXPECT_EQ(h.store.bytes, two_profiles);                 // the file only on a save
  save(h);
  Harness again(h.store.bytes);
  EXPECT_EQ(again.state().profilename1, typed);
  EXPECT_FALSE(stored(h).has_section("Save3"));  // the name made no section
  // A cancel gives the old name back.
  go_stats(again);
  again.prompt.answers.push_back(std::nullopt);
  again.press(name_x, name_y);
  EXPECT_EQ(again.state().profilename1, typed);
}

TEST(Rename, RenamesTheCurrentProfileOnly) {
  Harness h;
  go_stats(h);
  next_profile(h);
  next_profile(h);  // 3
  h.prompt.answers.push_back("Third");
  h.press(name_x, name_y);
  EXPECT_EQ(h.state().profilename3, "Third");
  EXPECT_EQ(h.state().profilename1, "Profile 1");
  EXPECT_EQ(h.state().profilename2, "Profile 2");
}

TEST(Rename, TheFieldActsAndDrawsOnTheStatsScreenOnly) {
  Harness h;
  for (int x : {dice_x, 130, make_x}) {
    h.press(x, tab_y);
    h.frames(20);
    h.press(name_x, name_y);
    EXPECT_TRUE(h.prompt.captions.empty()) << room_name(h.room());
    EXPECT_EQ(shown_name(h), "<none>") << room_name(h.room());
    EXPECT_EQ(tab_number(h), "1") << room_name(h.room());
    EXPECT_EQ(reset_number(h), "<none>") << room_name(h.room());
  }
}

TEST(Rename, ANameOfMegabytesDrawsClippedToItsFieldAndSavesBackWhole) {
  std::string huge;
  for (int i = 0; huge.size() < 3'000'000; ++i) huge += "W\xC3\xA9#\x7F" + std::to_string(i);
  Harness h;
  go_stats(h);
  h.prompt.answers.push_back(huge);
  h.press(name_x, name_y);
  h.frames(1);
  const auto t = h.text_at(65, 40);
  ASSERT_TRUE(t);
  EXPECT_EQ(huge.compare(0, t->text.size(), t->text), 0);  // its beginning
  EXPECT_LT(t->text.size(), 1000u);
  // No ink outside the field's face in the rows of the name.
  Harness plain;
  go_stats(plain);
  plain.frames(1);
  for (int y = 32; y <= 52; ++y)
    for (int x = 64; x < Canvas::width; ++x) {
      const bool inside = y >= profile_name_face.y1 && y <= profile_name_face.y2 &&
                          x >= profile_name_face.x1 && x <= profile_name_face.x2;
      if (!inside) {
        ASSERT_EQ(h.face().canvas().at(x, y), plain.face().canvas().at(x, y)) << x << "," << y;
      }
    }
  save(h);
  Harness again(h.store.bytes);
  EXPECT_TRUE(again.state().profilename1 == huge);
}

// The game over a store of the test's choosing: a real file, or one that
// refuses to write.
struct Session {
  explicit Session(ByteStore& store)
      : game(Services{.prompt = prompt,
                      .save = store,
                      .random = random,
                      .banner = banner,
                      .announcer = announcer,
                      .display_w = 720,
                      .display_h = 960},
             rollbook_rooms()) {}
  void press(int x, int y) {
    Pointer p;
    p.x = x, p.y = y, p.left = p.any = true;
    GameFace(game).frame(p);
  }
  headless::ScriptedRandom random;
  headless::ScriptedPrompt prompt;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  Game game;
};

class OnDisk : public testing::Test {
 protected:
  OnDisk() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    dir =
        std::filesystem::temp_directory_path() / ("rollbook_profiles_" + std::string(test->name()) +
                                                  "_" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(dir);
  }
  ~OnDisk() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

// What a user does: change strength, rename, save, quit, start again and
// find both; then switch, reset one and see its defaults.
TEST_F(OnDisk, ValuesSavedSurviveARestartAndTheProfileSavedLastComesBack) {
  FileStore file(dir / "Save.sav");
  {
    Session run(file);
    stats(run);
    run.press(190 + 20, 56 + 10);  // strength 11
    run.prompt.answers.push_back("Ilse");
    run.press(name_x, name_y);
    save(run);
  }
  {
    Session run(file);
    EXPECT_EQ(run.game.state().strength, 11);
    EXPECT_EQ(run.game.state().profilename1, "Ilse");
    next_profile(run);  // 2, never saved
    EXPECT_EQ(run.game.state().hitdice, 6);
    run.game.state().wisdom = 17;
    save(run);
    next_profile(run);  // 3, shown last
  }
  {
    Session run(file);
    EXPECT_EQ(run.game.state().profile, 2);
    EXPECT_EQ(run.game.state().wisdom, 17);
    for (int i = 0; i < 3; ++i) next_profile(run);  // 3, 4, 1
    EXPECT_EQ(run.game.state().strength, 11);
    stats(run);
    reset(run);
    EXPECT_EQ(run.game.state().strength, 10);
    EXPECT_EQ(run.game.state().profilename1, "Profile 1");
    EXPECT_EQ(run.game.state().hitdice, 6);
  }
  const IniFile f = IniFile::parse(*file.read());
  EXPECT_FALSE(f.has_section("Save1"));
  EXPECT_EQ(f.number("Save2", "wisdom"), 17);
  EXPECT_EQ(f.number("Save", "profile"), 2);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Save.sav"});
}

TEST(FailedWrite, ASaveOrAResetLeavesTheFileAndTheValuesAndSaysWhy) {
  fakes::RefusingStore store(two_profiles);
  Session run(store);
  GlobalState& s = run.game.state();
  s.strength = 3;
  save(run);
  // The notice says why (the desktop writes it to stderr too).
  EXPECT_TRUE(run.game.notice().is_error);
  EXPECT_EQ(run.game.notice().text.rfind("Not saved: ", 0), 0u) << run.game.notice().text;
  EXPECT_EQ(store.writes, 1);
  EXPECT_EQ(store.bytes, two_profiles);
  EXPECT_EQ(s.strength, 3);
  EXPECT_EQ(s.profilename1, "Aria");
  // The reset cannot delete the section either: the values stay too.
  stats(run);
  reset(run);
  EXPECT_TRUE(run.game.notice().is_error);
  EXPECT_EQ(run.game.notice().text.rfind("Not reset: ", 0), 0u) << run.game.notice().text;
  EXPECT_EQ(store.writes, 2);
  EXPECT_EQ(store.bytes, two_profiles);
  EXPECT_EQ(s.strength, 3);
  EXPECT_EQ(s.hitdice, 10);
  EXPECT_EQ(s.profilename1, "Aria");
  EXPECT_EQ(run.game.find<ObjectMakeMaster>()->preset(1).def.name, "Bow");  // as the file has it
}

#ifdef ROLLBOOK_TEST_RLIMIT
// A real full disk, as a file-size limit makes one (root too is bound by it):
// the save fails part way, the file stays whole and nothing is left beside it.
TEST_F(OnDisk, ASaveOntoAFullDiskKeepsTheOldFileWhole) {
  FileStore file(dir / "Save.sav");
  ASSERT_TRUE(file.replace(two_profiles));
  Session run(file);
  run.game.state().strength = 2;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 2048;  // a whole save is over 6 KB
  // The limit holds for every file of the process: what waits in stdout's
  // buffer (a file of this test's output, perhaps over the limit already)
  // goes first, or its flush before the first line to stderr would fail.
  std::fflush(nullptr);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  save(run);
  const std::string err = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_NE(err.find("Save.sav"), std::string::npos)
      << err << "; notice: " << run.game.notice().text;
  EXPECT_EQ(file.read(), two_profiles);
  EXPECT_EQ(run.game.state().strength, 2);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Save.sav"});
}
#endif

}  // namespace
}  // namespace rollbook
