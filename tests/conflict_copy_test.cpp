// A sync tool's copies of Save.sav: the names taken, and a copy offered as
// a handover merged against the Save.sav last read, the copy left on disk.
#include <gtest/gtest.h>

#include <fstream>

#include "disk_game.hpp"
#include "front/common/conflict_watch.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

using headless::Harness;

// A sync-conflict name needs eight digits of date, so 2024122 with seven is refused, and a closing
// id that is neither empty nor broken by a space. A numbered backup needs digits between the dot
// and the tilde.
TEST(ConflictCopies, TheNamesSyncToolsGive) {
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {
      {"Save.sync-conflict-20241228-210500-ABC1234.sav", true},
      {"Save.sync-conflict-20241228-210500-a1.sav", true},
      {"Save.sync-conflict-2024122-210500-ABC1234.sav", false},
      {"Save.sync-conflict-20241228-210500-.sav", false},
      {"Save.sync-conflict-20241228-210500-AB C.sav", false},
      {"Save (conflicted copy 2024-12-28).sav", true},
      {"Save (laptop's conflicted copy 2024-12-28).sav", true},
      {"Save (copy).sav", false},
      {"Save.sav.1~", true},
      {"Save.sav.12~", true},
      {"Save.sav.~", false},
      {"Save.sav.x~", false},
      {"Save.sav", false},
      {"Unsaved.sav", false},
      {"Save.sav.rollbook-tmp-1-2-3-4", false},
      {"Other.sync-conflict-20241228-210500-ABC1234.sav", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_conflict_copy(c.name), c.taken) << c.name;
}

// [Save1] is the last section, so a line appended to this text becomes a key of profile 1. The
// tests build their copies that way.
const std::string save = "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Kestrel\"\nstrength=14\n";

// Runs a frame after the command, so the state and the shown texts can be checked at once. The
// answer returned is the one given before that frame.
Said act(Harness& h, std::string_view command, int number = 0, std::string_view text = {},
         std::string_view name = {}) {
  const Said s = h.face().act(command, number, text, name);
  h.frames(1);
  return s;
}

TEST(ConflictCopies, ACopyIsMergedAgainstTheSaveLastRead) {
  Harness h(save);
  h.frames(1);
  h.state().wisdom = 12;  // unsaved here
  h.frames(1);
  const std::string copy = save + "dexterity=16\n";
  const std::string name = "Save.sync-conflict-20241228-210500-ABC1234.sav";
  const Said s = act(h, "take_copy", 0, copy, name);
  ASSERT_TRUE(s.ok) << s.text;
  const HandoverShown& shown = h.face().shown().handover;
  // One change: the copy's dexterity. The unsaved wisdom here is not counted as the copy's. The
  // save has no dexterity key, so the old value shown is the default 10.
  EXPECT_EQ(shown.take_heading, "From " + name + ", Dec 25 20:41: Kestrel, 1 change");
  EXPECT_EQ(shown.take_changes, std::vector<std::string>{"Dexterity 10 \u2192 16"});
  EXPECT_FALSE(shown.take_no_base);
  ASSERT_TRUE(act(h, "take_apply").ok);
  EXPECT_EQ(h.state().dexterity, 16);
  EXPECT_EQ(h.state().wisdom, 12);
  // Applying merges into the running state and writes nothing: the store still holds the text it
  // began with.
  EXPECT_EQ(h.store.bytes, save);
  // A copy is no device: nothing of it goes into Handover.sav.
  EXPECT_EQ(h.handover.bytes.value_or("").find(name), std::string::npos);
}

TEST(ConflictCopies, AKeyBothChangedIsAConflictAndACopyLikeSaveSavOffersNothing) {
  Harness h(save);
  h.frames(1);
  h.state().strength = 15;
  h.frames(1);
  // Overwrites the three characters "=14" with "=16". From a base of 14 this side went to 15 and
  // the copy to 16, so neither value can win by itself.
  ASSERT_TRUE(
      act(h, "take_copy", 0, std::string(save).replace(save.find("=14"), 3, "=16"), "Save.sav.1~")
          .ok);
  ASSERT_EQ(h.face().shown().handover.take_conflicts.size(), 1u);
  EXPECT_EQ(h.face().shown().handover.take_conflicts[0],
            (HandoverConflict{"Strength", "15", "16", false}));
  act(h, "take_cancel");
  // The copy equals the save, so there is nothing to take, even though the state still holds an
  // unsaved 15.
  const Said same = act(h, "take_copy", 0, save, "Save.sav.2~");
  EXPECT_FALSE(same.ok);
  EXPECT_EQ(same.text, "Save.sav.2~ holds nothing other than Save.sav");
}

TEST(ConflictCopies, TheWatchOffersEachCopyOnceAndLeavesItOnDisk) {
  const disk::TempFolder temp;
  const std::filesystem::path folder = temp.path;
  Harness h(save);
  h.frames(1);
  WindowView view(h.face());
  ConflictWatch watch(folder);
  EXPECT_FALSE(watch.offer(h.face(), view));
  const auto copy = folder / "Save (conflicted copy 2024-12-28).sav";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // watch looks at the folder.
  std::ofstream(copy) << save << "charisma=7\n";
  // A neighbour whose name is no conflict copy. Its charisma of 9 would show below if it were
  // taken in place of the 7.
  std::ofstream(folder / "Save.sav.bak") << save << "charisma=9\n";
  ASSERT_TRUE(watch.offer(h.face(), view));
  h.frames(1);
  EXPECT_TRUE(view.panels.handover);
  EXPECT_EQ(view.panels.said,
            "A sync tool left Save (conflicted copy 2024-12-28).sav beside Save.sav");
  ASSERT_TRUE(act(h, "take_apply").ok);
  EXPECT_EQ(h.state().charisma, 7);
  // Closed first, so the refusal that follows can't be put down to a panel still open.
  view.panels.handover = false;
  EXPECT_FALSE(watch.offer(h.face(), view));  // once a run
  EXPECT_TRUE(std::filesystem::exists(copy));
}

}  // namespace
}  // namespace rollbook
