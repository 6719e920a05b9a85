// A Save.sav that could not be read at the start and reads again while the
// game runs (a permission mended, a sync tool done): nothing the player does
// writes over its profiles, or leaves them for the values on screen,
// before the player chooses "Load it" or "Keep what is on screen".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/front_end.hpp"
#include "disk_game.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using presses::undo;

const std::string in_file =
    "[Save]\nprofile=2\n"
    "[Save1]\nprofilename1=\"Mira\"\nstrength=14\nmake1name=\"Bow\"\n"
    "[Save2]\nprofilename2=\"Kestrel\"\nstrength=9\nmake1name=\"Sling\"\n";

const std::vector<std::string> the_choices = {"Load it", "Keep what is on screen"};

// The game over a memory store whose reads fail at the start.
class ReadableAgain : public ::testing::Test, public disk::StoreGame<headless::MemoryStore> {
 public:
  ReadableAgain() {
    store.bytes = in_file;
    store.unreadable = "permission denied";
    start();
  }
  void save() { presses::save(*this); }
  void switch_profile() { presses::next_profile(*this); }
  void stats() { presses::stats(*this); }
  void reset() { presses::reset(*this); }
  void strength_up() { presses::strength_up(*this); }
  std::string preset_name() { return game->find<ObjectMakeMaster>()->preset(1).def.name; }
  // The question stands, and the file is as it was.
  void expect_question() {
    EXPECT_EQ(game->notice().text, "Save.sav can be read now:");
    EXPECT_EQ(game->notice().choices, the_choices);
    EXPECT_EQ(store.writes, 0);
    ASSERT_TRUE(store.bytes);
    EXPECT_EQ(*store.bytes, in_file);
  }
};

TEST_F(ReadableAgain, EveryStepThatWouldWriteOrLeaveTheScreenAsksFirst) {
  const struct {
    const char* what;
    void (*act)(ReadableAgain&);
  } cases[] = {
      {"Save", [](ReadableAgain& t) { t.save(); }},
      {"a reset", [](ReadableAgain& t) { t.reset(); }},
      {"a switch", [](ReadableAgain& t) { t.switch_profile(); }},
      {"an import",
       [](ReadableAgain& t) {
         EXPECT_FALSE(
             profile_guard(*t.game)->import_save(*t.game, "[Save1]\nstrength=3\n", "a.sav"));
         t.frames();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store.unreadable = "permission denied";
    frames();
    stats();
    strength_up();  // on screen: profile 1, strength 11, never saved
    ASSERT_EQ(game->state().strength, 11);
    store.unreadable.clear();  // the permission is mended
    c.act(*this);
    expect_question();
    EXPECT_EQ(game->state().profile, 1) << "nothing changed on screen";
    EXPECT_EQ(game->state().strength, 11);
    EXPECT_EQ(preset_name(), "Make 1");
    frames(30);  // the press flashes fade
    EXPECT_TRUE(GameFace(*game).idle()) << "the question costs no frames";
    expect_question();
    game->state().strength = 10;
  }
}

TEST_F(ReadableAgain, LoadReadsTheFileAsTheStartDoesAndOffersUndo) {
  stats();
  strength_up();
  store.unreadable.clear();
  save();
  expect_question();
  ASSERT_TRUE(choose(0));
  // The profile the file names, its values, its presets.
  EXPECT_EQ(game->state().profile, 2);
  EXPECT_EQ(game->state().strength, 9);
  EXPECT_EQ(game->state().profilename2, "Kestrel");
  EXPECT_EQ(preset_name(), "Sling");
  EXPECT_FALSE(game->unsaved());
  EXPECT_TRUE(game->can_undo());
  EXPECT_EQ(store.writes, 0);
  // Loaded: one press saves, and keeps the other profile.
  strength_up();
  save();
  ASSERT_EQ(store.writes, 1);
  EXPECT_NE(store.bytes->find("profilename1=\"Mira\""), std::string::npos);
  EXPECT_NE(store.bytes->find("strength=10"), std::string::npos);
  EXPECT_NE(store.bytes->find("strength=14"), std::string::npos);
}

TEST_F(ReadableAgain, AnUndoOfTheLoadBringsBackTheScreenAndTheSecondPress) {
  stats();
  strength_up();
  store.unreadable.clear();
  save();
  ASSERT_TRUE(choose(0));
  ASSERT_TRUE(GameFace(*game).undo());
  frames();
  EXPECT_EQ(game->state().profile, 1);
  EXPECT_EQ(game->state().strength, 11);
  EXPECT_EQ(preset_name(), "Make 1");
  EXPECT_EQ(game->notice().text, "Undone: the values from before the load are back");
  // The screen is again not the file's: Save asks before it writes.
  save();
  EXPECT_EQ(store.writes, 0);
  EXPECT_TRUE(game->notice().choices.empty());
  EXPECT_NE(game->notice().text.find("Press Save again"), std::string::npos);
  save();
  EXPECT_EQ(store.writes, 1);
}

TEST_F(ReadableAgain, KeepStillNeedsTheSecondPressAndKeepsTheOtherProfiles) {
  stats();
  strength_up();
  store.unreadable.clear();
  save();
  ASSERT_TRUE(choose(1));
  EXPECT_EQ(game->state().strength, 11) << "what is on screen stays";
  EXPECT_TRUE(game->unsaved()) << "profile 1 in the file has strength 14";
  EXPECT_EQ(store.writes, 0);
  save();
  EXPECT_EQ(store.writes, 0) << "one press is not enough";
  EXPECT_NE(game->notice().text.find("Press Save again"), std::string::npos);
  EXPECT_TRUE(game->notice().choices.empty()) << "not asked twice";
  save();
  ASSERT_EQ(store.writes, 1);
  EXPECT_FALSE(game->unsaved());
  // Profile 1 as on screen, profile 2 as it was in the file.
  EXPECT_NE(store.bytes->find("strength=11"), std::string::npos);
  EXPECT_NE(store.bytes->find("profilename2=\"Kestrel\""), std::string::npos);
  EXPECT_NE(store.bytes->find("strength=9"), std::string::npos);
  EXPECT_EQ(store.bytes->find("Mira"), std::string::npos) << *store.bytes;
}

TEST_F(ReadableAgain, AFileStillUnreadableIsAskedAboutAsBefore) {
  save();
  EXPECT_TRUE(game->notice().choices.empty());
  EXPECT_NE(game->notice().text.find("could not be read (permission denied)"), std::string::npos);
  EXPECT_EQ(store.writes, 0);
}

TEST_F(ReadableAgain, AStaleLoadIsRefused) {
  store.unreadable.clear();
  save();
  expect_question();
  // Unreadable again before the answer: a load now would read nothing.
  store.unreadable = "input/output error";
  game->save_store().read();
  ASSERT_TRUE(choose(0));
  EXPECT_EQ(game->state().profile, 1);
  EXPECT_EQ(game->state().strength, 10);
  EXPECT_EQ(store.writes, 0);
}

// A readable file whose current profile was changed from outside since the
// game read it: Save asks before it writes over that change.
class ChangedOnDisk : public ::testing::Test {
 public:
  ChangedOnDisk() : h(on_profile_1()) { presses::stats(h); }
  static std::string on_profile_1() {
    std::string b = in_file;
    b.replace(b.find("profile=2"), 9, "profile=1");
    return b;
  }
  void save() { presses::save(h); }
  void strength_up() { presses::strength_up(h); }
  bool choose(std::size_t i) {
    const bool answered = h.face().choose(i);
    h.frames(1);
    return answered;
  }
  // The section of profile 1 edited by hand, strength 14 to 16.
  std::string edited() const {
    std::string b = on_profile_1();
    b.replace(b.find("strength=14"), 11, "strength=16");
    return b;
  }
  headless::Harness h;
};

TEST_F(ChangedOnDisk, SaveAsksAndLoadBringsTheFilesProfile) {
  ASSERT_EQ(h.state().profile, 1);
  ASSERT_EQ(h.state().strength, 14);
  strength_up();
  h.store.bytes = edited();
  const int writes = h.store.writes;
  save();
  EXPECT_EQ(h.game().notice().text, "Profile 1 changed in Save.sav since it was read:");
  EXPECT_EQ(h.game().notice().choices, the_choices);
  EXPECT_EQ(h.store.writes, writes);
  EXPECT_EQ(*h.store.bytes, edited());
  ASSERT_TRUE(choose(0));
  EXPECT_EQ(h.state().strength, 16);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_FALSE(h.game().unsaved());
  // Undo: 15 is back, and a save asks again, since it is not the file's.
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().strength, 15);
  save();
  EXPECT_EQ(h.store.writes, writes);
  EXPECT_EQ(h.game().notice().choices, the_choices);
}

TEST_F(ChangedOnDisk, KeepLetsTheNextSaveWriteAndKeepsTheOtherProfiles) {
  strength_up();
  h.store.bytes = edited();
  save();
  ASSERT_TRUE(choose(1));
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_TRUE(h.game().unsaved());
  save();
  EXPECT_NE(h.store.bytes->find("strength=15"), std::string::npos) << *h.store.bytes;
  EXPECT_NE(h.store.bytes->find("profilename2=\"Kestrel\""), std::string::npos);
  EXPECT_FALSE(h.game().unsaved());
}

TEST_F(ChangedOnDisk, AChangeToAnotherProfileOrNoneAsksNothing) {
  strength_up();
  // Profile 2 edited by hand: profile 1's save writes, and keeps the edit.
  std::string b = on_profile_1();
  b.replace(b.find("strength=9"), 10, "strength=8");
  h.store.bytes = b;
  save();
  EXPECT_TRUE(h.game().notice().choices.empty());
  EXPECT_NE(h.store.bytes->find("strength=15"), std::string::npos);
  EXPECT_NE(h.store.bytes->find("strength=8"), std::string::npos);
  // Our own save is no change from outside.
  strength_up();
  save();
  EXPECT_TRUE(h.game().notice().choices.empty());
  EXPECT_NE(h.store.bytes->find("strength=16"), std::string::npos);
}

}  // namespace
}  // namespace rollbook
