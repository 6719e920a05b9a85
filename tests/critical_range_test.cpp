// The critical range of attacks, a profile's own value: which rolls call a
// 19 or an 18 critical and which keep the natural 20 alone, how the key
// `critrange` is read, written and clamped, and that it is a value like any
// other for the unsaved mark, Undo and an import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "sheet/check_table.hpp"
#include "shell/table_rules.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::MemoryStore;
using presses::undo;

// One case: how many kept dice show each face, the range in force, and the exact call out expected
// for them.
struct Call {
  int twenties, nineteens, eighteens, ones, range;
  const char* said;
};

TEST(CriticalRange, TheCallOutNamesTheFacesInTheRange) {
  // A face below the range says nothing, so a 19 is silent at 20 and an 18 at 19. One die is named
  // without a count; two or more take the count and a plural, as in "2 critical 19s". Faces are
  // said from the highest down, and a natural 1 comes last whatever the range.
  const Call calls[] = {
      {0, 1, 1, 0, 20, ""},
      {1, 1, 1, 1, 20, "natural 20, natural 1"},
      {0, 1, 0, 0, 19, "critical 19"},
      {0, 0, 1, 0, 19, ""},
      {0, 2, 1, 0, 18, "2 critical 19s, critical 18"},
      {1, 0, 3, 1, 18, "natural 20, 3 critical 18s, natural 1"},
      {0, 0, 0, 1, 18, "natural 1"},
      {0, 0, 0, 0, 18, ""},
  };
  for (const Call& c : calls)
    EXPECT_EQ(attack_call(c.twenties, c.nineteens, c.eighteens, c.ones, c.range), c.said)
        << c.range << " " << c.said;
  // The step goes round: 20, 19, 18 and back to 20.
  EXPECT_EQ(next_critical_range(20), 19);
  EXPECT_EQ(next_critical_range(19), 18);
  EXPECT_EQ(next_critical_range(18), 20);
}

struct AttackRolls : testing::Test {
  // Rolls `text` with the faces in `dice` instead of chance and returns the mark of the newest
  // history entry, which is at the front. Assigning the queue drops any faces an earlier call left
  // over, so each case starts clean.
  std::string typed(const char* text, std::vector<int> dice, int range) {
    h.state().critrange = range;
    h.random.queue.assign(dice.begin(), dice.end());
    EXPECT_EQ(typed_roll(h.game(), text), "") << text;
    return h.game().history().entries().front().mark;
  }
  Harness h;
};

TEST_F(AttackRolls, ATypedRollCallsItsKeptDiceInTheRange) {
  EXPECT_EQ(typed("1d20+5", {19}, 20), "");
  EXPECT_EQ(typed("1d20+5", {19}, 19), "critical 19");
  // The range is still 19 from the call above. The total is 19 + 5 = 24, and the mark is joined to
  // the end of the line after a comma.
  EXPECT_EQ(h.game().history().entries().front().line, "1d20+5: 24 (19; +5), critical 19");
  EXPECT_EQ(typed("1d20+5", {18}, 19), "");
  // The 18 falls first, yet the call out goes by face and not by the order of the dice.
  EXPECT_EQ(typed("2d20", {18, 19}, 18), "critical 19, critical 18");
  EXPECT_EQ(typed("1d20", {20}, 18), "natural 20");
  EXPECT_EQ(typed("1d20", {1}, 18), "natural 1") << "a 1 stays a 1";
  // Keeping the lowest of 19 and 4 leaves the 4, which no range calls.
  EXPECT_EQ(typed("2d20kl1", {19, 4}, 19), "") << "the 19 was dropped";
  EXPECT_EQ(typed("1d19", {19}, 18), "") << "only 20-faced dice";
  // The 1 is rolled again and takes the next queued face, so the 19 is what the die ends on.
  EXPECT_EQ(typed("1d20ro1", {1, 19}, 19), "critical 19") << "the last face counts";
}

TEST_F(AttackRolls, APresetsD20SlotCallsTheRangeAndACheckDoesNot) {
  h.state().critrange = 19;
  h.press(80, 10);  // the presets
  h.frames(20);
  // The slot is set directly in the component, which can be found only once the presets screen is
  // open.
  PresetDefinition& def = h.find<ObjectMakeMaster>()->preset(1).def;
  def.value[0] = 6;  // D20, counted
  def.valueamount[0] = 1;
  def.usevalue[0] = 1;
  h.random.push({19});
  h.press(128, 250);
  EXPECT_EQ(h.game().history().entries().front().mark, "critical 19");

  // Stealth, on the rolls screen: a check keeps the natural 20 alone.
  h.press(130, 10);
  h.frames(20);
  // The range is still 19 and the die shows the same 19 the preset called, so silence here can
  // come only from the check ignoring the range.
  h.random.push({19});
  h.press(check_rows[16].row.cx(), check_rows[16].row.cy());
  EXPECT_EQ(h.game().history().entries().front().line.find("critical"), std::string::npos)
      << h.game().history().entries().front().line;
  EXPECT_EQ(h.game().history().entries().front().mark, "");
}

struct Stored {
  const char* value;  // as the file holds it; nullptr for no key
  double read;        // after the load's clamp
};

TEST(CriticalRangeKey, ReadsThroughTheDefaultsAndTheClamp) {
  // A fraction is dropped, not rounded: 19.999 reads as 19. A number outside 18 to 20 goes to the
  // default and not to the nearer end, so 17 gives 20 rather than 18. Text that is no number gives
  // 20 too.
  const Stored cases[] = {
      {nullptr, 20}, {"20", 20},     {"19", 19}, {"18", 18},  {"\"19\"", 19},
      {"18.7", 18},  {"19.999", 19}, {"17", 20}, {"21", 20},  {"0", 20},
      {"-19", 20},   {"1e300", 20},  {"x", 20},  {"nan", 20}, {"", 20},
  };
  for (const Stored& c : cases) {
    std::string file = "[Save]\nprofile=1\n[Save1]\nstrength=12\n";
    // Appended after the strength line, the key falls in [Save1], the section of the profile in
    // use.
    if (c.value) file += std::string("critrange=") + c.value + "\n";
    Harness h(file);
    h.frames(1);
    EXPECT_EQ(h.state().critrange, c.read) << (c.value ? c.value : "no key");
    EXPECT_FALSE(h.game().unsaved()) << "the clamp is no change of the player's";
  }
}

TEST(CriticalRangeKey, IsWrittenLastOnlyWhenUsedAndAFileWithoutItKeepsEveryOtherByte) {
  MemoryStore mem;
  GlobalState g;
  g.strength = 13;
  {
    SaveStore s(mem);
    write_profile(s, 1, g, default_presets());
  }
  // At 20 it is not written: the file is that of a build before the key.
  const std::string without = *mem.bytes;
  EXPECT_EQ(without.find("critrange"), std::string::npos);
  g.critrange = 19;
  {
    SaveStore s(mem);
    // This writes over the bytes of the first save, so the comparison below also shows that a
    // second save leaves the existing lines alone.
    write_profile(s, 1, g, default_presets());
  }
  EXPECT_EQ(*mem.bytes, without + "critrange=19\n") << "last, every other byte kept";
  GlobalState read;
  // Starts away from the default, so the 20 found after reading shows that a missing key sets the
  // field instead of leaving it as it was.
  read.critrange = 18;
  PresetRecord presets = default_presets();
  mem.bytes = without;
  {
    SaveStore s(mem);
    read_character_keys(s, 1, read);
    read_preset_keys(s, 1, presets);
  }
  EXPECT_EQ(read.critrange, 20);
  read.critrange = 18;
  {
    SaveStore s(mem);
    // Writes back what was just read with only the range changed, so one new line is all that may
    // differ.
    write_profile(s, 1, read, presets);
  }
  EXPECT_EQ(*mem.bytes, without + "critrange=18\n");
  EXPECT_TRUE(is_profile_key(1, "critrange"));
  // The key belongs to other profiles too, and its name is matched whatever its case.
  EXPECT_TRUE(is_profile_key(4, "CritRange"));
}

// The profiles hold different ranges, so the value on screen tells which of them was loaded.
const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\ncritrange=19\n"
    "[Save2]\nprofilename2=\"Brom\"\ncritrange=18\n";

TEST(CriticalRangeValue, MarksUnsavedSavesAndComesBackWithUndo) {
  Harness h(two_profiles);
  h.frames(1);
  EXPECT_EQ(h.state().critrange, 19);
  EXPECT_FALSE(h.game().unsaved());
  h.state().critrange = 18;
  h.frames(1);
  EXPECT_TRUE(h.game().unsaved());
  h.state().critrange = 19;
  h.frames(1);
  EXPECT_FALSE(h.game().unsaved()) << "back to the saved value";

  // Neither profile in the file holds 20, so when it returns after Undo it can only be the
  // dropped, unsaved value.
  h.state().critrange = 20;
  h.frames(1);
  h.press(47, 10);  // the next profile drops the change
  h.frames(1);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().critrange, 18);
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().critrange, 20);
  // Undo brings back the profile with its change still pending: the file says 19 and the screen
  // 20.
  EXPECT_TRUE(h.game().unsaved());
  h.press(16, 10);  // save
  h.frames(1);
  EXPECT_FALSE(h.game().unsaved());
  // The section already holds the key, so the default 20 replaces the 19 there instead of being
  // left out as it is from a file without the key.
  EXPECT_NE(h.store.bytes->find("[Save1]\nprofilename1=\"Aria\"\ncritrange=20\n"),
            std::string::npos)
      << *h.store.bytes;
}

TEST(CriticalRangeValue, AnImportBringsTheFilesAndUndoTakesItBack) {
  Harness h(two_profiles);
  h.frames(1);
  ProfileGuard& guard = *profile_guard(h.game());
  // The imported file names profile 2 as current, while the game starts on profile 1 with 19, so
  // an 18 shows that the switch took place.
  const std::string other = "[Save]\nprofile=2\n[Save2]\nprofilename2=\"Cade\"\ncritrange=18\n";
  ASSERT_TRUE(guard.import_save(h.game(), other, "party.sav"));
  h.frames(1);
  EXPECT_EQ(h.state().critrange, 18);
  EXPECT_FALSE(h.game().unsaved());
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().critrange, 19);
  // Undo restores the stored file byte for byte, not just the values on screen.
  EXPECT_EQ(*h.store.bytes, two_profiles);
}

}  // namespace
}  // namespace rollbook
