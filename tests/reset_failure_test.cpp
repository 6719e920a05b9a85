// A reset whose deletion cannot be written changes nothing at all, the
// sheet, the presets and the counters alike, and says so.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "support/fake_store.hpp"

namespace rollbook {
namespace {

constexpr int stats_tab_x = 180, tab_y = 10, reset_x = 30, reset_y = 40;

const std::string stored =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\nhitdice=10\nmake1name=\"Bow\"\n"
    "make1value1=2\nrn1=\"Arrows\"\nrq1=20\nrqm1=30\n";

struct ResetOnAStore : testing::Test {
  ResetOnAStore()
      : game(Services{.prompt = prompt,
                      .save = store_with(stored),
                      .random = random,
                      .banner = banner,
                      .announcer = announcer},
             rollbook_rooms()) {}
  ByteStore& store_with(const std::string& bytes) {
    store.bytes = bytes;
    return store;
  }
  void press(int x, int y) {
    Pointer p;
    p.x = x, p.y = y, p.left = p.any = true;
    GameFace(game).frame(p);
  }
  ObjectMakeMaster& master() { return *game.find<ObjectMakeMaster>(); }
  // Unsaved edits of every kind: a score, the name, a preset, a counter.
  void edit_everything() {
    game.state().strength = 3;
    game.state().profilename1 = "Aria the Bold";
    master().preset(1).def.name = "Longbow";
    master().preset(2).def.value[0] = 6;
    master().resources->rows[0].rq = 7;
    master().resources->rows[4].rn = "Ki points";
  }
  void expect_edits_kept() {
    EXPECT_EQ(game.state().strength, 3);
    EXPECT_EQ(game.state().hitdice, 10);
    EXPECT_EQ(game.state().profilename1, "Aria the Bold");
    EXPECT_EQ(master().preset(1).def.name, "Longbow");
    EXPECT_EQ(master().preset(1).def.value[0], 2);
    EXPECT_EQ(master().preset(2).def.value[0], 6);
    EXPECT_EQ(master().resources->rows[0].rq, 7);
    EXPECT_EQ(master().resources->rows[0].rqm, 30);
    EXPECT_EQ(master().resources->rows[4].rn, "Ki points");
  }

  fakes::RefusingStore store;  // until `fail` is cleared: then a disk that works
  headless::ScriptedRandom random;
  headless::ScriptedPrompt prompt;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  Game game;
};

TEST_F(ResetOnAStore, AFailedResetKeepsSheetPresetsAndCountersAndSaysWhy) {
  press(stats_tab_x, tab_y);
  edit_everything();
  testing::internal::CaptureStderr();
  press(reset_x, reset_y);
  testing::internal::GetCapturedStderr();
  expect_edits_kept();
  EXPECT_EQ(store.bytes, stored);
  EXPECT_EQ(game.notice().text.rfind("Not reset: ", 0), 0u) << game.notice().text;
  EXPECT_GT(game.notice().text.size(), std::string("Not reset: ").size());  // with the reason
  EXPECT_TRUE(game.notice().is_error);
  ASSERT_FALSE(announcer.lines.empty());
  EXPECT_EQ(announcer.lines.back(), game.notice().text);
  // The frames after it change nothing either, and a save then writes the edits.
  for (int i = 0; i < 20; ++i) GameFace(game).frame(Pointer{});
  expect_edits_kept();
  store.fail.reset();
  press(16, tab_y);  // save
  ASSERT_TRUE(store.bytes);
  EXPECT_NE(store.bytes->find("make1name=\"Longbow\""), std::string::npos);
  EXPECT_NE(store.bytes->find("rn5=\"Ki points\""), std::string::npos);
}

TEST_F(ResetOnAStore, AResetThatIsWrittenStillBringsEveryDefaultBack) {
  store.fail.reset();
  press(stats_tab_x, tab_y);
  edit_everything();
  press(reset_x, reset_y);
  EXPECT_EQ(game.state().strength, 10);
  EXPECT_EQ(game.state().hitdice, 6);
  EXPECT_EQ(master().preset(1).def.name, "Make 1");
  EXPECT_EQ(master().preset(2).def.value[0], 0);
  EXPECT_EQ(master().resources->rows[0].rq, 1);
  EXPECT_EQ(master().resources->rows[4].rn, "Resource 5");
  EXPECT_EQ(game.notice().text.rfind("Not reset", 0), std::string::npos);
}

// The manager hears of the failure from that frame's reset alone: a written
// reset after a failed one reloads as ever.
TEST_F(ResetOnAStore, AFailureIsForgottenByTheNextReset) {
  press(stats_tab_x, tab_y);
  edit_everything();
  testing::internal::CaptureStderr();
  press(reset_x, reset_y);
  testing::internal::GetCapturedStderr();
  store.fail.reset();
  press(reset_x, reset_y);
  EXPECT_EQ(master().preset(1).def.name, "Make 1");
  EXPECT_EQ(game.state().strength, 10);
}

}  // namespace
}  // namespace rollbook
