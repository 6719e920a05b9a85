// Undo of the steps that drop or replace a profile: a switch that dropped
// unsaved changes, a reset, an import. Each puts back exactly what was
// there, once, and only until the next change.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "draw/utf8.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/recovery_copy.hpp"
#include "savefile/store_messages.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using parts::master;
using presses::choose;
using presses::next_profile;
using presses::rename;
using presses::reset;
using presses::save;
using presses::stats;
using presses::strength_up;
using presses::undo;

// The tests compare the whole file with this text and count from its values, so an edit here moves
// many expectations: one press takes strength from 14 to 15, and a switch to profile 2 shows 18.
// Profile 1 has a hitdice and a preset name so that Undo can be seen to bring back more than the
// strength.
const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\nhitdice=10\nmake1name=\"Bow\"\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\n";

// Profile 1 with strength 15 and a renamed preset, neither saved.
void change_profile_1(Harness& h) {
  stats(h);
  strength_up(h);
  // The name is set straight in the state, not by a press, so a frame runs before the game is
  // asked whether anything is unsaved.
  master(h).preset(1).def.name = "Longbow";
  h.frames(1);
  // A fatal assertion in a helper ends only the helper, and the calling test goes on. If this one
  // fails, the later failures of that test follow from it.
  ASSERT_TRUE(h.game().unsaved());
}

TEST(UndoSwitch, BringsBackTheDroppedValuesAndTheirProfile) {
  Harness h(two_profiles);
  change_profile_1(h);
  next_profile(h);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().strength, 18);
  EXPECT_EQ(h.game().notice().text, "Unsaved changes of Profile 1 dropped");
  // The offer is checked before undo() uses it up; the second undo() further down has to return
  // false.
  EXPECT_TRUE(h.game().can_undo());

  EXPECT_TRUE(undo(h));
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(h.state().profilename1, "Aria");
  EXPECT_EQ(master(h).preset(1).def.name, "Longbow");
  EXPECT_TRUE(h.game().unsaved()) << "still unsaved: Undo saves nothing";
  // The dropped values never reached the file, so the switch has no bytes to put back. Strength 15
  // and "Longbow" exist only in memory until the save below.
  EXPECT_EQ(*h.store.bytes, two_profiles) << "a switch's Undo writes nothing";
  EXPECT_EQ(h.game().notice().text, "Undone: Profile 1 is back");
  ASSERT_FALSE(h.announcer.lines.empty());
  EXPECT_EQ(h.announcer.lines.back(), "Undone: Profile 1 is back") << "said, not only shown";
  EXPECT_FALSE(undo(h)) << "once only";
  // And the save then writes what came back.
  save(h);
  // The save is followed by a frame before its effect is read. The file then holds 15, the raised
  // value that Undo brought back, not the 14 it started with.
  h.frames(1);
  EXPECT_FALSE(h.game().unsaved());
  EXPECT_NE(h.store.bytes->find("strength=15"), std::string::npos);
}

// Only the names differ: the rename is all that a switch can drop.
TEST(UndoSwitch, ARenameIsDroppedEvenWhereEveryOtherValueMatchesTheNextProfile) {
  // Both sections hold strength 14 and neither sets any other value besides its name. A check for
  // dropped changes that compared only the values on screen with those of profile 2 would find no
  // difference and lose "Cara" without an offer.
  Harness h(
      "[Save]\nprofile=1\n"
      "[Save1]\nprofilename1=\"Aria\"\nstrength=14\n"
      "[Save2]\nprofilename2=\"Brom\"\nstrength=14\n");
  stats(h);
  rename(h, "Cara");
  h.frames(1);
  ASSERT_EQ(h.state().profilename1, "Cara");
  ASSERT_TRUE(h.game().unsaved());
  next_profile(h);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.game().notice().text, "Unsaved changes of Profile 1 dropped");
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().profilename1, "Cara");
  EXPECT_TRUE(h.game().unsaved());
}

// The same switch as above but without a change first: no notice, no offer, and undo() returns
// false and leaves profile 2 in place.
TEST(UndoSwitch, NothingIsOfferedWhenNothingWasDropped) {
  Harness h(two_profiles);
  next_profile(h);
  EXPECT_FALSE(h.game().can_undo());
  EXPECT_EQ(h.game().notice().text, "");
  EXPECT_FALSE(undo(h));
  EXPECT_EQ(h.state().profile, 2);
}

// With no file there is no section to load for the next profile, so the raised strength stays on
// screen and nothing is lost. Presets go back to defaults on the same switch, so a renamed one is
// a real loss. The two halves use separate harnesses so that the change of one cannot count in the
// other.
TEST(UndoSwitch, WithoutAFileCarriedValuesAreNotDroppedButPresetsAre) {
  Harness h;
  stats(h);
  strength_up(h);
  next_profile(h);
  EXPECT_FALSE(h.game().can_undo()) << "the strength came along";
  Harness p;
  p.frames(1);  // the saved form taken
  master(p).preset(3).def.name = "Fireball";
  p.frames(1);
  next_profile(p);
  EXPECT_TRUE(p.game().can_undo()) << "the presets were reloaded as defaults";
  EXPECT_TRUE(undo(p));
  EXPECT_EQ(master(p).preset(3).def.name, "Fireball");
  EXPECT_EQ(p.state().profile, 1);
  // Neither the switch nor its Undo may create a file where there was none.
  EXPECT_FALSE(p.store.bytes.has_value());
}

TEST(UndoReset, PutsBackTheFilesBytesAndTheValuesOnScreen) {
  Harness h(two_profiles);
  change_profile_1(h);
  reset(h);
  EXPECT_EQ(h.state().strength, 10);
  EXPECT_EQ(h.game().notice().text, "Profile 1 reset");
  // A reset takes the whole section out of the file, not only its values, so Undo has to write the
  // file as well as the screen.
  EXPECT_EQ(h.store.bytes->find("[Save1]"), std::string::npos);

  EXPECT_TRUE(undo(h));
  EXPECT_EQ(*h.store.bytes, two_profiles) << "the same bytes";
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(h.state().hitdice, 10);
  EXPECT_EQ(master(h).preset(1).def.name, "Longbow");
  EXPECT_TRUE(h.game().unsaved()) << "unsaved as before the reset";
  EXPECT_EQ(h.game().notice().text, "Undone: the reset of Profile 1");
}

// With no file the strength starts at 10, and one press makes it 11. Undo has to go back to no
// file at all, which an empty file would not match.
TEST(UndoReset, OfAProfileNeverSavedLeavesNoFile) {
  Harness h;
  stats(h);
  strength_up(h);
  reset(h);
  EXPECT_TRUE(undo(h));
  EXPECT_FALSE(h.store.bytes.has_value());
  EXPECT_EQ(h.state().strength, 11);
  EXPECT_EQ(h.state().hitdice, 1);
}

TEST(UndoReset, AFailedWriteBackSaysSoAndKeepsTheValuesUnsaved) {
  Harness h(two_profiles);
  stats(h);
  reset(h);
  const std::string after_reset = *h.store.bytes;
  // The failure is set only after the reset, so that the reset's own write succeeds and just the
  // write of the Undo fails.
  h.store.fail = StoreFailure::full;
  // True here means that an offer was taken up, not that the file was written. The notice alone
  // tells that the write failed.
  EXPECT_TRUE(undo(h));
  EXPECT_EQ(*h.store.bytes, after_reset);
  EXPECT_EQ(h.game().notice().text, "Not undone: the disk is full");
  EXPECT_EQ(h.state().strength, 14) << "back on screen";
  EXPECT_TRUE(h.game().unsaved()) << "and a save can still keep them";
  h.store.fail.reset();
  save(h);
  EXPECT_NE(h.store.bytes->find("strength=14"), std::string::npos);
}

// What changed in the file between a reset and its Undo, and what the Undo
// makes of the file: profile 1's section goes back in its place in the file
// as it is now, and the notice says when the file had changed.
struct Meanwhile {
  // Also the name of the test case, so it may hold only letters, digits and underscores and must
  // be unique in the table.
  const char* name;
  // A plain function pointer: the lambdas in the table cannot capture anything.
  void (*edit)(std::optional<std::string>& file);
  // The whole file expected after the Undo, compared as an optional, so that a missing file and an
  // empty one differ.
  std::optional<std::string> after_undo;
  bool told;  // the notice says the file had changed
};

// The same text as profile 1's section in two_profiles. The two must stay equal, because the rows
// below build their expected files from this one.
const std::string save1 =
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\nhitdice=10\nmake1name=\"Bow\"\n";

// The rows copy two_profiles and save1 while the globals are set up, which runs from top to bottom
// in a file, so the table has to stay below both. The edits run on the file as the reset left it,
// without [Save1]. The replaced text "strength=18" is 11 characters long. With the file removed,
// only the section itself comes back, without the [Save] lines.
const Meanwhile meanwhile[] = {
    {"nothing", [](std::optional<std::string>&) {}, two_profiles, false},
    {"a_section_added", [](std::optional<std::string>& f) { *f += "[Save3]\nstrength=7\n"; },
     two_profiles + "[Save3]\nstrength=7\n", true},
    {"another_profile_edited",
     [](std::optional<std::string>& f) { f->replace(f->find("strength=18"), 11, "strength=19"); },
     "[Save]\nprofile=1\n" + save1 + "[Save2]\nprofilename2=\"Brom\"\nstrength=19\n", true},
    {"the_file_removed", [](std::optional<std::string>& f) { f.reset(); }, save1, true},
};

class UndoResetMeanwhile : public testing::TestWithParam<Meanwhile> {};

TEST_P(UndoResetMeanwhile, PutsBackItsSectionIntoTheFileAsItIsNow) {
  const Meanwhile& c = GetParam();
  Harness h(two_profiles);
  change_profile_1(h);
  reset(h);
  // The edit goes straight into the stored bytes, past the game, as another program would change
  // the file. The game can learn of it only by reading the file again at the Undo.
  c.edit(h.store.bytes);
  EXPECT_TRUE(undo(h));
  EXPECT_EQ(h.store.bytes, c.after_undo);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(master(h).preset(1).def.name, "Longbow");
  EXPECT_EQ(h.game().notice().text,
            c.told ? "Undone: the reset of Profile 1 (Save.sav had changed since the reset: only "
                     "Profile 1's section was put back, the changes kept)"
                   : "Undone: the reset of Profile 1");
}

INSTANTIATE_TEST_SUITE_P(Table, UndoResetMeanwhile, testing::ValuesIn(meanwhile),
                         [](const auto& info) { return std::string(info.param.name); });

// A section of the reset profile written by hand after the reset: the Undo
// replaces neither it nor the reset one unasked. Whichever is not kept in
// Save.sav is kept with the unsaved changes and offered from there.
const std::string by_hand = "[Save1]\nstrength=3\n";

// Leaves the harness with the question open: undo() returns true although it has only asked. At
// this point the file holds strength 3, the reset profile had 15 on screen, and the screen shows
// the reset values.
void reset_then_by_hand(Harness& h) {
  change_profile_1(h);
  reset(h);
  *h.store.bytes += by_hand;
  ASSERT_TRUE(undo(h));
}

// The strengths of profile 1's kept values in the copy, the newest first.
std::string kept_strengths(Harness& h) {
  // The copy is written now, so that the bytes read next hold the current values. No copy, an
  // unreadable one or one without profile 1 all give an empty string.
  h.face().keep_now();
  const auto c = h.recovery.bytes ? decode_recovery(*h.recovery.bytes) : std::nullopt;
  if (!c || !c->of(1)) return "";
  // The cast makes the text a whole number, such as "15 3" for a newest value of 15 and an older
  // one of 3.
  std::string out = std::to_string(static_cast<int>(c->of(1)->character.strength));
  for (const KeptProfile& k : c->older_of(1))
    out += " " + std::to_string(static_cast<int>(k.character.strength));
  return out;
}

TEST(UndoResetOverASectionWrittenSince, AsksWhichToKeepAndWritesNothingMeanwhile) {
  Harness h(two_profiles);
  reset_then_by_hand(h);
  const std::string file = *h.store.bytes;
  EXPECT_EQ(h.game().notice().text,
            "Save.sav has a section of Profile 1 written since the reset. Which one to keep? The "
            "other is kept with the unsaved changes");
  EXPECT_EQ(h.game().notice().choices,
            (std::vector<std::string>{"Keep Save.sav's", "Keep the reset one"}));
  EXPECT_EQ(h.state().strength, 10) << "nothing undone before the answer";
  // Further frames without an answer must not settle the question or touch the file.
  h.frames(3);
  EXPECT_EQ(*h.store.bytes, file);
}

TEST(UndoResetOverASectionWrittenSince, KeepingSaveSavsKeepsTheResetOneAside) {
  Harness h(two_profiles);
  reset_then_by_hand(h);
  const std::string file = *h.store.bytes;
  // The number is the place in the notice's list of choices: 0 is "Keep Save.sav's", 1 is "Keep
  // the reset one".
  choose(h, 0);
  EXPECT_EQ(*h.store.bytes, file) << "Save.sav stays as it is";
  EXPECT_EQ(h.state().strength, 3) << "its section on screen, as saved";
  EXPECT_FALSE(h.game().unsaved());
  EXPECT_EQ(h.game().notice().text,
            "Profile 1 is as Save.sav has it; as it was before the reset, it is kept with the "
            "unsaved changes");
  EXPECT_EQ(kept_strengths(h), "15");
  // This answers the offer of the kept values, not the question about the reset. Restoring brings
  // 15 and "Longbow" to the screen as unsaved changes and leaves strength 3 in the file.
  ASSERT_TRUE(h.face().choose(0));  // Restore
  h.frames(1);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(master(h).preset(1).def.name, "Longbow");
  EXPECT_TRUE(h.game().unsaved());
  EXPECT_EQ(*h.store.bytes, file);
}

TEST(UndoResetOverASectionWrittenSince, KeepingTheResetOneKeepsSaveSavsAside) {
  Harness h(two_profiles);
  reset_then_by_hand(h);
  choose(h, 1);
  // The section written by hand is gone from the end of the file and the old one stands before
  // [Save2] again, so the bytes equal the starting file.
  EXPECT_EQ(*h.store.bytes, two_profiles) << "the reset one back in its place";
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_TRUE(h.game().unsaved()) << "unsaved as before the reset";
  EXPECT_EQ(h.game().notice().text,
            "Undone: the reset of Profile 1; its section written since the reset is kept with the "
            "unsaved changes");
  EXPECT_EQ(kept_strengths(h), "15 3") << "the screen's values the newest, the file's beside";
  ASSERT_TRUE(h.face().choose(0));  // Restore
  h.frames(1);
  // Restore offers 3, although 15 is the newest kept value: 15 is already on screen, and the
  // file's section is the one that would otherwise be lost.
  EXPECT_EQ(h.state().strength, 3);
}

// Both sections have the same text, so either choice would lose nothing and the Undo goes through
// without asking.
TEST(UndoResetOverASectionWrittenSince, TheSameSectionAgainIsNoQuestion) {
  Harness h(two_profiles);
  change_profile_1(h);
  reset(h);
  *h.store.bytes += save1;
  EXPECT_TRUE(undo(h));
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_TRUE(h.game().notice().choices.empty());
}

TEST(UndoReset, PutsBackTheSectionsUnreadLinesAndKeepsWhatFollows) {
  // The section has a comment after its header, a comment line, a comment after a value and a
  // blank line at its end, all of which must survive. The header "[Save2" lacks its bracket but
  // still ends the section before it, so the reset leaves that line and its notes alone.
  const std::string file =
      "[Save]\nprofile=1\n\n[Save1] ; mine\n; my fighter\nstrength=14 ; rolled\n\n"
      "[Save2\nnotes of no section\n[Save3]\nwisdom=4\n";
  Harness h(file);
  stats(h);
  reset(h);
  EXPECT_EQ(*h.store.bytes,
            "[Save]\nprofile=1\n\n[Save2\nnotes of no section\n[Save3]\nwisdom=4\n");
  EXPECT_TRUE(undo(h));
  EXPECT_EQ(*h.store.bytes, file);
}

TEST(UndoReset, OverAFileThatCannotBeReadNowWritesNothingAndSaysSo) {
  Harness h(two_profiles);
  stats(h);
  reset(h);
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end: three control bytes, four letters and one last byte make 8.
  const std::string binary("\0\x01\x02junk\xFF", 8);
  h.store.bytes = binary;
  EXPECT_TRUE(undo(h));
  EXPECT_EQ(h.store.bytes, binary);
  EXPECT_EQ(h.game().notice().text,
            "Not undone: Save.sav could not be read, so it is kept as it is");
  EXPECT_EQ(h.state().strength, 14) << "the values are back on screen";
}

// Has no section for profiles 1 and 2, so an import that merged instead of replacing would leave
// "Aria" behind.
const std::string other_save =
    "[Save]\nprofile=3\n[Save3]\nprofilename3=\"Cid\"\nstrength=7\nmake2name=\"Club\"\n"
    "[Save4]\nrq1=4\n";

TEST(UndoImport, PutsBackTheFileAndEveryValue) {
  Harness h(two_profiles);
  change_profile_1(h);
  ProfileGuard& guard = *profile_guard(h.game());
  ASSERT_TRUE(guard.import_save(h.game(), other_save, "party.sav"));
  h.frames(1);
  // The imported text becomes the file byte for byte, and its own profile=3 decides which profile
  // is shown.
  EXPECT_EQ(*h.store.bytes, other_save);
  EXPECT_EQ(h.state().profile, 3);
  EXPECT_EQ(h.state().strength, 7);
  EXPECT_EQ(h.state().profilename1, "Profile 1") << "as at a start";
  EXPECT_EQ(master(h).preset(2).def.name, "Club");
  EXPECT_FALSE(h.game().unsaved());
  EXPECT_EQ(h.game().notice().text, "Imported party.sav: profiles 3 and 4");
  EXPECT_TRUE(h.game().can_undo());

  EXPECT_TRUE(undo(h));
  EXPECT_EQ(*h.store.bytes, two_profiles);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(h.state().profilename1, "Aria");
  EXPECT_EQ(master(h).preset(1).def.name, "Longbow");
  EXPECT_TRUE(h.game().unsaved());
  EXPECT_EQ(h.game().notice().text, "Undone: the import of party.sav");
}

// The import creates the file here, so its Undo has to remove it and return to profile 1, the one
// shown at a start without a file.
TEST(UndoImport, IntoNoFileRemovesTheFileAgain) {
  Harness h;
  ASSERT_TRUE(profile_guard(h.game())->import_save(h.game(), other_save, "a.sav"));
  h.frames(1);
  EXPECT_TRUE(undo(h));
  EXPECT_FALSE(h.store.bytes.has_value());
  EXPECT_EQ(h.state().profile, 1);
}

// The place changes only the wording. In both cases the import returns false, the file and the
// values stay, and no Undo is offered, as there is nothing to take back.
TEST(UndoImport, AFullStorageChangesNothingAndSaysWhere) {
  for (const auto& [where, said] :
       {std::pair{StorePlace::browser, "Not imported: this browser's storage is full"},
        std::pair{StorePlace::disk, "Not imported: the disk is full"}}) {
    Harness h(two_profiles);
    h.store.fail = StoreFailure::full;
    h.store.where = where;
    EXPECT_FALSE(profile_guard(h.game())->import_save(h.game(), other_save, "big.sav"));
    EXPECT_EQ(h.game().notice().text, said);
    EXPECT_TRUE(h.game().notice().is_error);
    EXPECT_EQ(*h.store.bytes, two_profiles);
    EXPECT_EQ(h.state().strength, 14);
    EXPECT_FALSE(h.game().can_undo());
  }
}

TEST(UndoImport, TheCheckAndTheQuestionNameTheFileShortly) {
  // A [Save] section alone does not count as a profile. An empty string means that the file may be
  // imported.
  EXPECT_EQ(import_refusal("[Save]\nprofile=1\n", "a.sav"),
            "a.sav holds no Rollbook profile; nothing changed");
  EXPECT_EQ(import_refusal(other_save, "a.sav"), "");
  EXPECT_EQ(import_question("Save.sav"), "Replace all four profiles with the ones in Save.sav?");
  // The name has 293 code points: 280 x's, one accented letter of two bytes, and 12 more. The
  // shown form keeps 24 in front and 12 at the end, which leaves room for at most one between them
  // within 37. The accented letter sits right at the cut, where a cut by bytes could split it.
  const std::string long_name = std::string(280, 'x') + "\u00e9nd-of-it.sav";
  const std::string shown = short_file_name(long_name);
  EXPECT_LE(count_code_points(shown), 37u);
  EXPECT_EQ(shown.substr(0, 24), std::string(24, 'x'));
  EXPECT_EQ(shown.substr(shown.size() - 12), "nd-of-it.sav");
  EXPECT_EQ(short_file_name("short.sav"), "short.sav");
  // The byte 0xff never occurs in UTF-8. The shortened name must pass through valid_utf8
  // unchanged, even when the file name itself is not valid text.
  EXPECT_EQ(valid_utf8(short_file_name(std::string(50, '\xff'))),
            short_file_name(std::string(50, '\xff')));
}

// The offer ends at the next change of any value, switch, reset, import or
// save: Undo never throws away later work.
TEST(UndoOffer, EndsAtTheNextChange) {
  struct Case {
    const char* what;
    void (*then)(Harness&);
  } cases[] = {
      {"a raised strength", [](Harness& h) { strength_up(h); }},
      {"a preset renamed",
       [](Harness& h) {
         master(h).preset(5).def.name = "Other";
         h.frames(1);
       }},
      {"a save", [](Harness& h) { save(h); }},
      {"a switch", [](Harness& h) { next_profile(h); }},
  };
  for (const Case& c : cases) {
    // A new harness for each case, since each one uses up the offer of its own reset.
    Harness h(two_profiles);
    stats(h);
    reset(h);
    ASSERT_TRUE(h.game().can_undo());
    c.then(h);
    // The offer is read after a frame, so that a change made in any of the four ways has been
    // noticed.
    h.frames(1);
    EXPECT_FALSE(h.game().can_undo()) << c.what;
    EXPECT_FALSE(undo(h)) << c.what;
  }
  // A press that changes no value keeps it.
  Harness h(two_profiles);
  stats(h);
  reset(h);
  // Pressing stats again and letting 20 frames pass change no value, so the offer has no time
  // limit that short.
  stats(h);
  h.frames(20);
  EXPECT_TRUE(h.game().can_undo());
}

// Only one offer is held at a time. After the switch drops profile 1's changes, the reset of
// profile 2 takes over the offer, so Undo brings back strength 18 and the file's bytes but stays
// on profile 2.
TEST(UndoOffer, AResetReplacesTheOfferOfASwitch) {
  Harness h(two_profiles);
  change_profile_1(h);
  next_profile(h);
  ASSERT_TRUE(h.game().can_undo());
  stats(h);
  reset(h);
  EXPECT_EQ(h.game().notice().text, "Profile 2 reset");
  EXPECT_TRUE(undo(h));
  EXPECT_EQ(h.state().profile, 2) << "the reset is undone, not the switch";
  EXPECT_EQ(h.state().strength, 18);
  EXPECT_EQ(*h.store.bytes, two_profiles);
}

}  // namespace
}  // namespace rollbook
