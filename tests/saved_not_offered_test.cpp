// A save is never offered back as unsaved work. The copy's entry for the
// saved profile goes in the save's own frame, right after the save's write
// (no waiting for the copy's second), and comes back if that write is lost;
// at start an entry Save.sav already holds is dropped without a word, one
// made before the profile's last save brings back only what that save did
// not change, and Restore with saving automatically on never turns a saved
// value back on disk. A kill is a new game started on what the stores hold.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "front/headless/headless.hpp"
#include "profiles/recovery_keeper.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/recovery_copy.hpp"
#include "support/kept_strengths.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::choose;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using presses::strength_up;

const std::string saved_14 =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\n";
const std::string autosave_on = "[Settings]\nautosave=1\n";

double saved(const Harness& h, int n, const char* key) {
  return IniFile::parse(h.store.bytes.value_or(""))
      .number("Save" + std::to_string(n), key)
      .value_or(-1);
}

// A copy that keeps profile 2 at 19, as a kill left it.
std::optional<std::string> profile_2_kept() {
  Harness h(saved_14);
  next_profile(h);
  stats(h);
  strength_up(h);
  return h.recovery.bytes;
}

// The next start, its offer left: profile 1 at 15, the copy written at
// once (the first change), then 16 within the copy's second, so the copy
// still says 15.
void two_kept_then_16(Harness& h) {
  stats(h);
  strength_up(h);
  ASSERT_EQ(kept_strengths(h.recovery.bytes), "1:15 2:19");
  strength_up(h);
  ASSERT_EQ(kept_strengths(h.recovery.bytes), "1:15 2:19");
}

struct Settle {
  const char* what;
  std::function<void(Harness&)> act;
  std::optional<std::string> settings;
  std::string left;  // what the copy holds in the frame of the write
};

const Settle settles[] = {
    {"the save tab", [](Harness& h) { save(h); }, std::nullopt, "2:19"},
    {"a save by itself", [](Harness& h) { h.wait_ms(1000); }, autosave_on, "2:19"},
    {"a save by itself at keep_now", [](Harness& h) { h.face().keep_now(); }, autosave_on, "2:19"},
    {"a reset", [](Harness& h) { reset(h); }, std::nullopt, "2:19"},
};

class CopyGoesWith : public ::testing::TestWithParam<Settle> {};

TEST_P(CopyGoesWith, TheWriteInItsOwnFrame) {
  const Settle& c = GetParam();
  Harness h(saved_14, profile_2_kept(), c.settings);
  two_kept_then_16(h);
  const int writes = h.recovery.writes;
  c.act(h);
  EXPECT_EQ(kept_strengths(h.recovery.bytes), c.left) << c.what;
  EXPECT_EQ(h.recovery.writes, writes + 2) << c.what << ": its word before the write, and after";
  Harness next(h.store.bytes, h.recovery.bytes, c.settings);
  EXPECT_EQ(next.game().notice().text,
            "Unsaved changes from Dec 25, 20:41 were kept: Profile 2 (Brom)")
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(Writes, CopyGoesWith, ::testing::ValuesIn(settles),
                         [](const auto& i) { return "Case" + std::to_string(i.index); });

TEST(CopyGoesWith, ASaveOnItsWayAndComesBackWhenThatIsLost) {
  Harness h(saved_14, profile_2_kept());
  two_kept_then_16(h);
  h.store.hold = true;  // a browser's write: accepted, not yet on disk
  save(h);
  EXPECT_EQ(kept_strengths(h.recovery.bytes), "2:19") << "in the frame of the save's write";
  h.store.fail_landing(StoreFailure::full);
  h.frames(1);
  EXPECT_TRUE(h.game().unsaved());
  h.face().keep_now();
  EXPECT_EQ(kept_strengths(h.recovery.bytes), "1:16 2:19")
      << "the lost save's values are kept again";
}

// Killed between the save's write and the copy's after it: the copy is the
// one the save wrote just before, which names the section it was writing.
// Profile 1 kept dexterity 12 from an earlier run, unanswered; this run
// saves strength 15 over it, which settles everything kept of the profile.
TEST(KilledBetween, TheSaveAndTheCopyAfterItNothingTheSaveSettledIsOffered) {
  std::optional<std::string> earlier;
  {
    Harness h(saved_14);
    h.state().dexterity = 12;
    h.frames(1);
    h.face().keep_now();
    earlier = h.recovery.bytes;
  }
  const auto run = [&](bool lands) {
    Harness h(saved_14, earlier);
    stats(h);
    strength_up(h);
    if (!lands) h.store.fail = StoreFailure::full;  // the copy is left as the save's word before it
    save(h);
    return std::pair{h.store.bytes, h.recovery.bytes};
  };
  const auto [not_written, word_before] = run(false);
  const auto [saved, after] = run(true);
  ASSERT_EQ(not_written, saved_14);
  EXPECT_EQ(kept_strengths(after), "") << "all of it settled by the save";
  Harness landed(saved, word_before);
  EXPECT_EQ(landed.game().notice().text, "") << "the save landed: nothing of it is offered";
  landed.face().keep_now();
  EXPECT_EQ(kept_strengths(landed.recovery.bytes), "");
  Harness lost(saved_14, word_before);
  EXPECT_EQ(lost.game().notice().text,
            "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria); Profile 1 has changes "
            "from Dec 25, 20:41 and older ones from Dec 25, 20:41")
      << "killed before the save's write: all of it is offered";
  choose(lost, 0);
  EXPECT_EQ(lost.state().strength, 15);
}

// The same kill, with a change taken back before the save: dexterity 12
// kept, then 10 again and strength 15 within the copy's second, and saved.
// What the next start finds never brings the 12 back over the saved 10.
TEST(KilledBetween, TheSaveAndTheCopyAfterItAChangeTakenBackStaysBack) {
  const auto run = [](bool lands) {
    Harness h(saved_14);
    h.state().dexterity = 12;
    h.frames(1);
    EXPECT_NE(h.recovery.bytes, std::nullopt) << "the first change is kept at once";
    h.state().dexterity = 10;
    stats(h);
    strength_up(h);
    if (!lands) h.store.fail = StoreFailure::full;
    save(h);
    return std::pair{h.store.bytes, h.recovery.bytes};
  };
  const auto [not_written, word_before] = run(false);
  const auto [saved, after] = run(true);
  Harness landed(saved, word_before);
  EXPECT_EQ(landed.game().notice().text, "");
  EXPECT_EQ(landed.state().dexterity, 10);
  EXPECT_EQ(landed.state().strength, 15);
}

// The copy as a kill left it, with Save.sav as it was then: strength 15 kept.
std::optional<std::string> copy_of_15() {
  Harness h(saved_14);
  stats(h);
  strength_up(h);
  h.state().dexterity = 12;
  h.frames(1);
  h.face().keep_now();
  return h.recovery.bytes;
}
std::string with(std::string file, const std::string& from, const std::string& to) {
  return file.replace(file.find(from), from.size(), to);
}

struct AtStart {
  const char* what;
  std::string save;            // Save.sav at the next start
  std::string offered;         // the start's notice
  double strength, dexterity;  // on screen after Restore (or without an offer)
};

const std::string saved_15 = with(saved_14, "strength=14\n", "strength=15\ndexterity=12\n");
const AtStart at_start[] = {
    {"Save.sav holds it all", saved_15, "", 15, 12},
    {"saved since, over all it changed",
     with(saved_14, "strength=14\n", "strength=16\ndexterity=9\n"), "", 16, 9},
    {"saved since, over some of it", with(saved_14, "strength=14\n", "strength=16\n"),
     "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria); Save.sav has changed since",
     16, 12},
    {"as it was", saved_14, "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria)", 15,
     12},
};

class KeptAtStart : public ::testing::TestWithParam<AtStart> {};

TEST_P(KeptAtStart, BringsBackOnlyWhatSaveSavDoesNotHold) {
  const AtStart& c = GetParam();
  Harness h(c.save, copy_of_15());
  EXPECT_EQ(h.game().notice().text, c.offered) << c.what;
  if (!c.offered.empty()) choose(h, 0);
  EXPECT_EQ(h.state().strength, c.strength) << c.what;
  EXPECT_EQ(h.state().dexterity, c.dexterity) << c.what;
  EXPECT_EQ(*h.store.bytes, c.save) << c.what;
  h.face().keep_now();
  if (c.offered.empty()) {
    EXPECT_EQ(kept_strengths(h.recovery.bytes), "") << c.what << ": and it goes";
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, KeptAtStart, ::testing::ValuesIn(at_start),
                         [](const auto& i) { return "Case" + std::to_string(i.index); });

// Saving automatically: dcustomn 2 kept, then 3 saved by itself, and the
// app killed at once. Whatever the next start offers, Restore included,
// Save.sav keeps the 3.
TEST(SavingAutomatically, RestoreNeverTurnsASavedValueBack) {
  Harness h(saved_14, std::nullopt, autosave_on);
  h.state().dcustomn = 2;
  h.frames(1);
  const std::optional<std::string> stale = h.recovery.bytes;  // as a copy the save outran
  ASSERT_EQ(kept_strengths(stale), "1:14");
  h.wait_ms(1000);
  h.state().dcustomn = 3;
  h.frames(1);
  h.wait_ms(1000);
  ASSERT_EQ(saved(h, 1, "dcustomn"), 3);
  EXPECT_EQ(kept_strengths(h.recovery.bytes), "") << "the save's own frame rewrote the copy";
  for (const std::optional<std::string>& copy : {h.recovery.bytes, stale}) {
    Harness next(h.store.bytes, copy, autosave_on);
    EXPECT_EQ(next.game().notice().text, "");
    if (!next.game().notice().choices.empty()) choose(next, 0);
    next.wait_ms(5000);
    next.face().keep_now();
    EXPECT_EQ(saved(next, 1, "dcustomn"), 3);
    EXPECT_EQ(next.state().dcustomn, 3);
  }
}

}  // namespace
}  // namespace rollbook
