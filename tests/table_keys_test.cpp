// The keys the table's values keep in Save.sav, after every other key:
// written by a save, read back within their ranges, carried by a switch,
// a reset and an import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/profile_pick.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"
#include "support/table_parts.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using presses::tab_y;
using presses::undo;
using table_parts::hp;
using table_parts::values;

const std::string kestrel =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Kestrel\"\nstrength=14 ; kept as written\nhitdice=8\n"
    "rq1=0\nrqm1=3\nrn1=\"Rage\"\n"
    "[Save2]\nprofilename2=\"Brom\"\nhp=9\nhpmax=12\nconditions=\"prone\"\n";

void table_values_set(Harness& h) {
  TableValues& t = values(h);
  t = hp(27, 31, 5);
  t.hitdicemax = 5;
  t.hitdiceleft = 3;
  set_condition(t, condition_named("poisoned"), true);
  set_condition(t, condition_named("prone"), true);
  t.exhaustion = 2;
  t.rest[0] = 1;
  t.rest[9] = 2;
  h.frames(1);
}

TEST(TableKeys, ASaveWritesThemAfterEveryOtherKeyAndKeepsTheOthersBytes) {
  Harness h(kestrel);
  table_values_set(h);
  EXPECT_TRUE(h.game().unsaved()) << "they count for the unsaved mark";
  save(h);
  EXPECT_FALSE(h.game().unsaved());
  const IniFile f = IniFile::parse(*h.store.bytes);
  const std::vector<std::string> keys = f.key_names("Save1");
  // The table's block, in its order, of the keys in use: no refill of
  // counters 2 to 9 and the critical range left at 20 are not written.
  ASSERT_GE(keys.size(), 9u);
  const std::vector<std::string> tail(keys.end() - 9, keys.end());
  const std::vector<std::string> want = {"hp",         "hpmax",       "hptemp",
                                         "hitdicemax", "hitdiceleft", "conditions",
                                         "exhaustion", "rest1",       "rest10"};
  EXPECT_EQ(tail, want);
  EXPECT_FALSE(f.text("Save1", "rest2"));
  EXPECT_FALSE(f.text("Save1", "critrange"));
  EXPECT_EQ(f.text("Save1", "conditions"), "poisoned,prone");
  EXPECT_EQ(f.number("Save1", "hp"), 27);
  EXPECT_EQ(f.number("Save1", "rest10"), 2);
  EXPECT_NE(h.store.bytes->find("strength=14 ; kept as written\n"), std::string::npos)
      << "a key whose value did not change keeps its bytes";
  EXPECT_NE(h.store.bytes->find("[Save2]\nprofilename2=\"Brom\"\nhp=9\nhpmax=12\n"),
            std::string::npos);

  // Read back as a start reads them.
  Harness again(*h.store.bytes);
  EXPECT_EQ(again.state().table, values(h));
  // And a second save of the same values changes no byte.
  const std::string first = *h.store.bytes;
  save(again);
  EXPECT_EQ(*again.store.bytes, first);
}

TEST(TableKeys, AFileWithoutThemReadsAsBeforeAndOutOfRangeValuesAreClamped) {
  Harness plain(kestrel);
  EXPECT_EQ(plain.state().table, TableValues{});
  EXPECT_EQ(plain.state().strength, 14);

  Harness h(
      "[Save]\nprofile=1\n[Save1]\nhp=50\nhpmax=31\nhptemp=-4\nhitdicemax=25\nhitdiceleft=30\n"
      "conditions=\"Poisoned, PRONE, flying\"\nexhaustion=9\nrest1=7\nrest2=-1\nrest3=1.5\n"
      "rest4=\"short\"\n");
  h.frames(1);  // the clamp
  const TableValues& t = values(h);
  EXPECT_EQ(t.hpmax, 31);
  EXPECT_EQ(t.hp, 31);
  EXPECT_EQ(t.hptemp, 0);
  EXPECT_EQ(t.hitdicemax, 20);
  EXPECT_EQ(t.hitdiceleft, 20);
  EXPECT_EQ(conditions_line(t), "Poisoned, Prone, Exhaustion 6");
  EXPECT_EQ(t.rest[0], 2);
  EXPECT_EQ(t.rest[1], 0);
  EXPECT_EQ(t.rest[2], 1);
  EXPECT_EQ(t.rest[3], 0);
  EXPECT_FALSE(h.game().unsaved()) << "what the clamp changes on a load is no change";

  Harness huge("[Save]\nprofile=1\n[Save1]\nhpmax=1e300\nhp=nan\nhptemp=20000\n");
  huge.frames(1);
  EXPECT_EQ(values(huge).hpmax, 9999);
  EXPECT_EQ(values(huge).hp, 0);
  EXPECT_EQ(values(huge).hptemp, 9999);
}

// Hit dice as a file holds them: the level at 20 and one past it, and the
// dice left within the profile's own level, not only within 20.
TEST(TableKeys, HitDiceLeftReadWithinTheLevelAndTheLevelWithin20) {
  struct Read {
    const char* keys;
    double max, left;
  };
  const Read cases[] = {
      {"hitdicemax=20\nhitdiceleft=20\n", 20, 20},
      {"hitdicemax=21\nhitdiceleft=3\n", 20, 3},
      {"hitdicemax=20\nhitdiceleft=21\n", 20, 20},
      {"hitdicemax=5\nhitdiceleft=5\n", 5, 5},
      {"hitdicemax=5\nhitdiceleft=6\n", 5, 5},
      {"hitdicemax=5\nhitdiceleft=9\n", 5, 5},
      {"hitdiceleft=4\n", 0, 0},  // no level set: none left
  };
  for (const Read& c : cases) {
    Harness h(std::string("[Save]\nprofile=1\n[Save1]\nstrength=12\n") + c.keys);
    h.frames(1);
    EXPECT_EQ(values(h).hitdicemax, c.max) << c.keys;
    EXPECT_EQ(values(h).hitdiceleft, c.left) << c.keys;
    EXPECT_FALSE(h.game().unsaved()) << c.keys;
  }
  // A switch reads them as a start does.
  Harness h("[Save]\nprofile=1\n[Save1]\nstrength=12\n[Save2]\nhitdicemax=5\nhitdiceleft=9\n");
  next_profile(h);
  h.frames(1);
  EXPECT_EQ(values(h).hitdicemax, 5);
  EXPECT_EQ(values(h).hitdiceleft, 5);
}

TEST(TableKeys, ASwitchReadsTheOtherProfilesAndAResetGivesTheDefaults) {
  Harness h(kestrel);
  table_values_set(h);
  next_profile(h);
  EXPECT_EQ(values(h).hp, 9);
  EXPECT_EQ(values(h).hpmax, 12);
  EXPECT_EQ(conditions_line(values(h)), "Prone");
  ASSERT_TRUE(undo(h)) << "the dropped values are offered back";
  EXPECT_EQ(values(h).hp, 27);
  EXPECT_EQ(values(h).exhaustion, 2);
  stats(h);
  reset(h);
  EXPECT_EQ(values(h), TableValues{});
}

TEST(TableKeys, WithoutAFileTheyCarryOverASwitch) {
  Harness h;
  table_values_set(h);
  const TableValues kept = values(h);
  next_profile(h);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(values(h), kept);
}

TEST(TableKeys, AnImportBringsThemAndUndoTakesThemBack) {
  Harness h;
  table_values_set(h);
  const TableValues kept = values(h);
  ASSERT_TRUE(profile_guard(h.game())->import_save(h.game(), kestrel, "party.sav"));
  h.frames(1);
  EXPECT_EQ(values(h), TableValues{});
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(values(h), kept);
}

}  // namespace
}  // namespace rollbook
