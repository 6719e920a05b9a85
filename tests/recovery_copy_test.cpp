// The recovery copy, Unsaved.sav: what it holds after each series of presses
// (edit, switch, come back, Restore, Discard, save, reset, Undo), what is
// offered from it at a switch back and at start-up, and when it is written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/profile_pick.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/recovery_keeper.hpp"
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
using presses::strength_down;
using presses::strength_up;
using presses::undo;

// Opens the stats view before the press, so later strength_up calls in a case need no stats() of
// their own. With two_profiles loaded it takes Profile 1 from 14 to 15, and that is the "1:15" the
// cases look for.
void edit(Harness& h) {
  stats(h);
  strength_up(h);
}
// One press for each profile ends on the profile it began with. Leaving that profile drops its
// unsaved edit, and coming back loads the saved values and offers the kept ones, so the steps
// after it can answer that offer.
void round_trip(Harness& h) {
  for (int i = 0; i < profile_count; ++i) next_profile(h);
}

// Starts on Profile 1 with strength 14. Profile 2 has 18, so the strength on screen tells which
// profile is showing. There are no sections for Profiles 3 and 4.
const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\n";

// Gives the copy as "profile:strength" pairs parted by spaces, such as "1:15 2:19", and as an
// empty string when no changes are kept.
std::string held(const Harness& h) { return kept_strengths(h.recovery.bytes); }

// One row of the table below: the presses to make, and what must be true once they are done and
// the copy has been written. An empty held means nothing is kept; an empty notice means none is
// showing.
struct CopyCase {
  const char* what;
  std::function<void(Harness&)> presses;
  std::string held;    // what the copy holds then
  double strength;     // on screen
  bool unsaved;        // the current profile
  std::string notice;  // the notice shown
};

const CopyCase copy_cases[] = {
    {"nothing changed", [](Harness&) {}, "", 14, false, ""},
    {"an edit", edit, "1:15", 15, true, ""},
    {"an edit saved",
     [](Harness& h) {
       edit(h);
       save(h);
     },
     "", 15, false, ""},
    {"an edit taken back by hand",
     [](Harness& h) {
       edit(h);
       strength_down(h);
     },
     "", 14, false, ""},
    {"an edit, then a switch",
     [](Harness& h) {
       edit(h);
       // The edit is dropped from the screen but not from the copy: Profile 2 shows its saved 18
       // and counts as unchanged, while the copy still holds 15 for Profile 1.
       next_profile(h);
     },
     "1:15", 18, false, "Unsaved changes of Profile 1 dropped"},
    {"an edit, a switch, and its Undo",
     [](Harness& h) {
       edit(h);
       next_profile(h);
       // A failed ASSERT returns from this lambda only, so the checks in the test body still run
       // afterwards.
       ASSERT_TRUE(undo(h));
     },
     "1:15", 15, true, "Undone: Profile 1 is back"},
    {"edits of two profiles",
     [](Harness& h) {
       edit(h);
       next_profile(h);
       // Profile 2 goes from 18 to 19. Its entry joins that of Profile 1 instead of replacing it,
       // since the copy has a place for each profile.
       strength_up(h);
     },
     "1:15 2:19", 19, true, ""},
    {"an edit, then round all four profiles",
     [](Harness& h) {
       edit(h);
       round_trip(h);
     },
     "1:15", 14, false, "Profile 1 has unsaved changes from 20:41"},
    {"round, then Restore",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       // Choices are counted from 0 in the order the notice lists them: 0 is Restore, 1 is
       // Discard.
       choose(h, 0);
     },
     "1:15", 15, true, "Unsaved changes of Profile 1 restored"},
    {"round, Restore, and its Undo",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       choose(h, 0);
       // Undo puts the saved 14 back on screen, yet the copy must go on holding 15, or taking back
       // a Restore would lose the changes for good.
       ASSERT_TRUE(undo(h));
     },
     "1:15", 14, false, "Undone: the restore of Profile 1"},
    {"round, Restore, save",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       choose(h, 0);
       // Once 15 is in Save.sav there is nothing left to recover, so the entry goes.
       save(h);
     },
     "", 15, false, ""},
    {"round, then Discard",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       choose(h, 1);
     },
     "", 14, false, "Kept changes of Profile 1 discarded"},
    {"round, Discard, and its Undo",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       choose(h, 1);
       ASSERT_TRUE(undo(h));
     },
     "1:15", 14, false, "Undone: the kept changes of Profile 1 are back"},
    {"round, then other presses: the kept changes stay",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       h.press(190, 100);
       next_profile(h);
       // This saves Profile 2, the one showing by now. Only a save of Profile 1 may remove Profile
       // 1's entry, so the unanswered offer outlives it.
       save(h);
     },
     "1:15", 18, false, ""},
    {"round, edit over the saved values, save: the profile's entry goes",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       strength_up(h);
       // Counts up from the saved 14, not from the kept 15, so 16 is saved. Saving the profile
       // also removes the older kept 15, though its offer was never answered.
       strength_up(h);
       save(h);
     },
     "", 16, false, ""},
    {"an edit, then a reset",
     [](Harness& h) {
       edit(h);
       reset(h);
     },
     "", 10, false, "Profile 1 reset"},
    {"round, reset, and its Undo: the kept changes are back too",
     [](Harness& h) {
       edit(h);
       round_trip(h);
       reset(h);
       // Has the copy written before the Undo, so that the next line sees the reset's own effect
       // on it: the kept 15 is gone, and the Undo has to bring it back along with the saved
       // profile.
       h.face().keep_now();
       EXPECT_EQ(held(h), "");
       ASSERT_TRUE(undo(h));
     },
     "1:15", 14, false, "Undone: the reset of Profile 1"},
    {"an edit, a switch, a reset of the next",
     [](Harness& h) {
       edit(h);
       next_profile(h);
       reset(h);
     },
     "1:15", 10, false, "Profile 2 reset"},
};

// Runs each row as a test of its own with a fresh Harness, so no row depends on another.
class CopyAfter : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyAfter, Presses) {
  const CopyCase& c = GetParam();
  Harness h(two_profiles);
  h.frames(1);
  c.presses(h);
  h.frames(1);
  // Writes the copy without waiting for the gap between writes. Without this a change made soon
  // after another might not be in the bytes yet, and held() would show the state before it.
  h.face().keep_now();
  EXPECT_EQ(held(h), c.held) << c.what;
  EXPECT_EQ(h.state().strength, c.strength) << c.what;
  EXPECT_EQ(h.game().unsaved(), c.unsaved) << c.what;
  EXPECT_EQ(h.game().notice().text, c.notice) << c.what;
}

// Names the test by its index, because gtest allows only letters, digits and underscores in such
// names and the texts in `what` have spaces and commas. A failure prints `what` instead.
std::string copy_case_name(const ::testing::TestParamInfo<CopyCase>& i) {
  return "Case" + std::to_string(i.index);
}

INSTANTIATE_TEST_SUITE_P(Recovery, CopyAfter, ::testing::ValuesIn(copy_cases), copy_case_name);

TEST(RecoveryCopy, RestoreAndDiscardNeverWriteSaveSav) {
  for (std::size_t answer : {0u, 1u}) {
    Harness h(two_profiles);
    edit(h);
    round_trip(h);
    // Counted after the switches, so that the comparison covers the answer alone.
    const int writes = h.store.writes;
    choose(h, answer);
    h.face().keep_now();
    EXPECT_EQ(h.store.writes, writes) << answer;
    EXPECT_EQ(*h.store.bytes, two_profiles) << answer;
  }
}

// Written at most once a second: the game asks to be woken for the rest.
TEST(RecoveryCopy, IsWrittenAtMostOnceASecondAndWakesTheGameForIt) {
  Harness h(two_profiles);
  h.frames(1);
  edit(h);
  EXPECT_EQ(held(h), "1:15") << "the first change after a quiet second goes at once";
  const int writes = h.recovery.writes;
  h.clock.step(100);
  strength_up(h);
  EXPECT_EQ(held(h), "1:15");
  // The clock has moved 100 ms since the first write, so now - 100 is the time of that write, and
  // the next one is due a full gap after it, not after the latest change.
  EXPECT_EQ(h.face().wake_at_ms(), h.clock.now - 100 + recovery_gap_ms);
  h.frames(20);  // the press's flash fades
  EXPECT_TRUE(h.face().idle()) << "waiting is no frame";
  // Frames do not move this clock: 100 + 899 ms is still one short of the second, and the 1 ms
  // below completes it.
  h.wait_ms(899);
  EXPECT_EQ(held(h), "1:15");
  h.wait_ms(1);
  EXPECT_EQ(held(h), "1:16");
  EXPECT_EQ(h.recovery.writes, writes + 1);
  // -1 means no wake is wanted, as nothing is waiting to be written.
  EXPECT_EQ(h.face().wake_at_ms(), -1);
}

// The match is with the exact bytes of Save.sav: one newline more, or no file at all, makes it a
// different one. This is what lets a later start say that the file has changed.
TEST(RecoveryCopy, SaysWhichSaveSavItWasMadeAgainst) {
  Harness h(two_profiles);
  edit(h);
  const auto copy = decode_recovery(*h.recovery.bytes);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->based_on(two_profiles));
  EXPECT_FALSE(copy->based_on(two_profiles + "\n"));
  EXPECT_FALSE(copy->based_on(std::nullopt));
  EXPECT_EQ(copy->written_ms, h.clock.now);
  EXPECT_NE(h.recovery.bytes->find("[Unsaved]"), std::string::npos);
}

TEST(RecoveryCopy, AFailedWriteIsToldOnce) {
  Harness h(two_profiles);
  h.recovery.fail = StoreFailure::full;
  edit(h);
  EXPECT_EQ(h.game().notice().text, "Unsaved changes not kept: the disk is full");
  EXPECT_TRUE(h.game().notice().is_error);
  h.game().clear_notice();
  // Steps past the gap so that the next change tries the write again at once. That try fails too,
  // and must stay silent.
  h.clock.step(2000);
  strength_up(h);
  EXPECT_EQ(h.game().notice().text, "") << "told once";
  EXPECT_EQ(h.state().strength, 16) << "nothing else breaks";
  h.recovery.fail.reset();
  h.clock.step(2000);
  strength_up(h);
  // 14 plus three presses: the edits made while writes failed were never lost from the game, so
  // the first write that works holds them all.
  EXPECT_EQ(held(h), "1:17");
}

// A copy left by a run that was killed.
std::string left_copy() {
  Harness h(two_profiles);
  edit(h);
  next_profile(h);
  strength_up(h);
  // The edit of Profile 2 comes within the gap after the first write, so it has to be written by
  // hand here. Nothing was saved, so a start with two_profiles opens on Profile 1 at 14, with 15
  // and 19 waiting in the copy.
  h.face().keep_now();
  return *h.recovery.bytes;
}

TEST(RecoveryAtStart, IsOfferedNamingEveryKeptProfile) {
  Harness h(two_profiles, left_copy());
  EXPECT_EQ(h.game().notice().text,
            "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria), Profile 2 (Brom)");
  EXPECT_EQ(h.game().notice().choices, (std::vector<std::string>{"Restore", "Discard"}));
  EXPECT_EQ(h.state().strength, 14) << "the start is as it always was";
  EXPECT_FALSE(h.game().unsaved());
}

TEST(RecoveryAtStart, SaysWhenSaveSavChangedSince) {
  // The added section makes the file differ from the one the copy names. The changes are still
  // offered, only with the warning added.
  Harness h(two_profiles + "[Save3]\nstrength=9\n", left_copy());
  EXPECT_EQ(h.game().notice().text,
            "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria), Profile 2 (Brom); "
            "Save.sav has changed since");
}

TEST(RecoveryAtStart, RestoreBringsTheCurrentProfileBackAndOffersTheOthersWhenShown) {
  Harness h(two_profiles, left_copy());
  h.frames(1);
  // Restore at the start acts on the profile showing, Profile 1. Profile 2's 19 stays in the copy
  // until that profile is shown and gets an offer of its own.
  choose(h, 0);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_TRUE(h.game().unsaved());
  EXPECT_EQ(*h.store.bytes, two_profiles) << "Restore writes nothing to Save.sav";
  EXPECT_TRUE(h.game().can_undo());
  // Saving removes Profile 1's entry, which is why only "2:19" is left at the end.
  save(h);
  next_profile(h);
  EXPECT_EQ(h.game().notice().text, "Profile 2 has unsaved changes from 20:41");
  choose(h, 0);
  EXPECT_EQ(h.state().strength, 19);
  h.face().keep_now();
  EXPECT_EQ(held(h), "2:19");
}

TEST(RecoveryAtStart, DiscardAsksNothingMoreAndUndoBringsItBack) {
  const std::string left = left_copy();
  Harness h(two_profiles, left);
  h.frames(1);
  // Discard at the start covers every kept profile at once, unlike the one after a switch back, so
  // the Undo must return both entries.
  choose(h, 1);
  EXPECT_EQ(h.game().notice().text, "Kept changes discarded");
  h.face().keep_now();
  EXPECT_EQ(held(h), "");
  EXPECT_EQ(*h.store.bytes, two_profiles) << "Save.sav byte for byte as it was";
  ASSERT_TRUE(undo(h));
  h.face().keep_now();
  EXPECT_EQ(held(h), "1:15 2:19");
}

TEST(RecoveryAtStart, AnyBytesInTheCopyStartTheGameSoundly) {
  // In turn: an empty copy, one without sections, a kept time without values, a profile number out
  // of range, and an absurd time with text where a number belongs. After each, the edit must still
  // go from 14 to 15.
  for (const char* bytes :
       {"", "garbage\n", "[Unsaved]\nkept1=5\n", "[Unsaved]\nkept9=1\n[Save9]\n",
        "[Unsaved]\nkept2=-4e300\n[Save2]\nstrength=\"x\"\n"}) {
    Harness h(two_profiles, std::string(bytes));
    h.frames(1);
    edit(h);
    EXPECT_EQ(h.state().strength, 15) << bytes;
  }
}

}  // namespace
}  // namespace rollbook

namespace rollbook {
namespace {

// A browser's store takes the write and loses it later (its storage full):
// told once, like a failed save, and the next change tries again.
TEST(RecoveryCopy, AWriteLostOnItsWayIsToldOnce) {
  Harness h(two_profiles);
  h.recovery.hold = true;
  h.recovery.where = StorePlace::browser;
  edit(h);
  EXPECT_EQ(h.game().notice().text, "");
  // The write was accepted earlier and fails only now; the game learns of it in the next frame,
  // which is why no notice was there before.
  h.recovery.fail_landing(StoreFailure::full);
  h.frames(1);
  EXPECT_EQ(h.game().notice().text, "Unsaved changes not kept: this browser's storage is full");
  h.game().clear_notice();
  for (int i = 0; i < 3; ++i) {
    h.clock.step(2000);
    strength_up(h);
    h.recovery.fail_landing(StoreFailure::full);
    h.frames(1);
  }
  EXPECT_EQ(h.game().notice().text, "") << "told once";
  // A lost write is not tried again on a timer, only with the next change, so a full storage does
  // not keep waking the game.
  EXPECT_EQ(h.face().wake_at_ms(), -1) << "no frames while nothing changes";
  h.clock.step(2000);
  strength_up(h);
  h.recovery.settle();
  h.frames(1);
  // 15 from the edit, 18 after the loop's three presses, 19 with the last one, whose write is let
  // through.
  EXPECT_EQ(held(h), "1:19");
}

}  // namespace
}  // namespace rollbook

namespace rollbook {
namespace {

// With no Save.sav a switch carries the character values over; what it does
// drop, the leaving profile's presets and counters, is what comes back.
TEST(RecoveryCopy, WithNoFileKeepsWhatTheSwitchDrops) {
  Harness h;
  h.frames(1);
  ObjectMakeMaster& m = *h.find<ObjectMakeMaster>();
  // These are set directly, not by presses, so a frame has to run before the game is asked whether
  // the profile is unsaved.
  m.resources->rows[0].rq = 5;
  m.preset(2).def.name = "Bow";
  h.frames(1);
  ASSERT_TRUE(h.game().unsaved());
  round_trip(h);
  EXPECT_EQ(m.resources->rows[0].rq, 1) << "the switch reloaded the defaults";
  EXPECT_EQ(h.game().notice().text, "Profile 1 has unsaved changes from 20:41");
  choose(h, 0);
  EXPECT_EQ(m.resources->rows[0].rq, 5);
  EXPECT_EQ(m.preset(2).def.name, "Bow");
  EXPECT_TRUE(h.game().unsaved());
  EXPECT_FALSE(h.store.bytes.has_value()) << "Restore writes no Save.sav";
}

// A pick by name is one switch for the player: what it drops is kept, and
// picking the profile again offers it back.
TEST(RecoveryCopy, APickByNameKeepsWhatItDropsAndOffersItBack) {
  Harness h(two_profiles);
  edit(h);
  ASSERT_TRUE(pick_profile(h.game(), 3));
  h.frames(1);
  EXPECT_EQ(h.state().profile, 3);
  h.face().keep_now();
  EXPECT_EQ(held(h), "1:15");
  ASSERT_TRUE(h.game().can_undo()) << "the pick's own Undo stays as a switch's";
  ASSERT_TRUE(pick_profile(h.game(), 1));
  h.frames(1);
  // Picking the profile loads the saved 14; the kept 15 returns only through Restore.
  EXPECT_EQ(h.state().strength, 14);
  EXPECT_EQ(h.game().notice().text, "Profile 1 has unsaved changes from 20:41");
  choose(h, 0);
  EXPECT_EQ(h.state().strength, 15);
}

// Every value of the profile travels in the copy: the hit points, the
// conditions and the critical range as well as the sheet's own.
TEST(RecoveryCopy, KeepsTheTablesValuesAndTheCriticalRange) {
  Harness h(two_profiles);
  h.frames(1);
  h.state().table.hpmax = 31;
  h.state().table.hp = 12;
  h.state().table.conditions = 3;
  h.state().table.rest[4] = 2;
  h.state().critrange = 19;
  h.frames(1);
  ASSERT_TRUE(h.game().unsaved());
  // A copy by value, since the switches below overwrite h.state().
  const GlobalState changed = h.state();
  round_trip(h);
  EXPECT_EQ(h.state().table, TableValues{}) << "the switch back shows the saved values";
  choose(h, 0);
  EXPECT_EQ(h.state().table, changed.table);
  EXPECT_EQ(h.state().critrange, 19);
}

}  // namespace
}  // namespace rollbook

namespace rollbook {
namespace {

// Builds kept changes from the defaults with only the strength varied. The base holds the values
// the changes were made against; with nullopt it is left unset, as for changes whose base is not
// known.
KeptProfile kept_at(std::int64_t since, double strength, std::optional<double> base_strength) {
  KeptProfile k{since, start_values(), default_presets()};
  k.character.strength = strength;
  if (base_strength) {
    k.base = ProfileValues{start_values(), default_presets()};
    k.base->character.strength = *base_strength;
  }
  return k;
}

// "15@7/14": strength, time and its base's strength ("-" for none).
std::string said(const KeptProfile& k) {
  // The casts to int keep the text short: std::to_string of a double would give "15.000000".
  return std::to_string(static_cast<int>(k.character.strength)) + "@" + std::to_string(k.since_ms) +
         "/" + (k.base ? std::to_string(static_cast<int>(k.base->character.strength)) : "-");
}

TEST(RecoveryFormat, KeepsOlderValuesAndBasesThroughARoundTrip) {
  RecoveryCopy copy;
  copy.of(1) = kept_at(30, 15, 14);
  // Pushes nine older values, newest first, from 13@20 down to 5@12. The last one to come back is
  // 7@14, the seventh, so the two oldest are cut.
  for (int i = 0; i < 9; ++i) copy.older_of(1).push_back(kept_at(20 - i, 13 - i, 10));
  copy.of(3) = kept_at(40, 7, std::nullopt);
  const std::string bytes = encode_recovery(copy);
  const auto back = decode_recovery(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(said(*back->of(1)), "15@30/14");
  ASSERT_EQ(back->older_of(1).size(), kept_older_most) << "the oldest beyond go";
  EXPECT_EQ(said(back->older_of(1).front()), "13@20/10");
  EXPECT_EQ(said(back->older_of(1).back()), "7@14/10");
  EXPECT_EQ(said(*back->of(3)), "7@40/-");
  EXPECT_FALSE(back->of(2));
  // Equal bytes mean that the cut was already made when the copy was first written, and that
  // reading and writing it again loses nothing more.
  EXPECT_EQ(encode_recovery(*back), bytes);
  // Older ones are read up to the first one missing its values.
  std::string gap = bytes;
  const std::size_t from = gap.find("[Save1.2]");
  // Takes out the values of the second older entry but leaves its base. The entries after it are
  // still whole, yet reading stops there and only the first older one is returned.
  gap.erase(from, gap.find("[Base1.2]") - from);
  EXPECT_EQ(decode_recovery(gap)->older_of(1).size(), 1u);
}

// A copy as the format before older values and bases wrote it: its newest
// values alone, each in "SaveN", and the Save.sav it was made against.
std::string older_form(const std::string& save, const std::string& section) {
  // The size and hash are worked out from `save`, so the copy matches that file and no other. The
  // kept time is for Profile 1 alone, so `section` should be its [Save1].
  return "[Unsaved]\nwritten=1798231260000\nsavefound=1\nsavesize=" + std::to_string(save.size()) +
         "\nsavehash=\"" + save_hash(save) + "\"\nkept1=1798231260000\n" + section;
}

TEST(RecoveryFormat, ACopyOfTheOlderFormIsReadAsItAlwaysWas) {
  const std::string copy =
      older_form(two_profiles, "[Save1]\nprofilename1=\"Aria\"\nstrength=15\n");
  {
    Harness h(two_profiles, copy);
    EXPECT_EQ(h.game().notice().text,
              "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria)");
    choose(h, 0);
    EXPECT_EQ(h.state().strength, 15);
    EXPECT_EQ(profile_name(h.state(), 1), "Aria");
  }
  {
    // Made against another Save.sav: what it was made against is not known,
    // so it is offered, and restored, as it always was.
    const std::string other = two_profiles + "[Save3]\nstrength=9\n";
    Harness h(other, copy);
    EXPECT_EQ(
        h.game().notice().text,
        "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria); Save.sav has changed "
        "since");
    choose(h, 0);
    EXPECT_EQ(h.state().strength, 15);
  }
  {
    // What Save.sav holds already is offered no more.
    const std::string same =
        older_form(two_profiles, "[Save1]\nprofilename1=\"Aria\"\nstrength=14\n");
    Harness h(two_profiles, same);
    EXPECT_EQ(h.game().notice().text, "");
    h.face().keep_now();
    // The copy is removed altogether, not left behind as an empty one.
    EXPECT_FALSE(h.recovery.bytes.has_value());
  }
}

}  // namespace
}  // namespace rollbook
