// The profile operations over stores that are not the harness's memory: a
// real file across restarts, a store that refuses every write, a full disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "platform/file_store.hpp"
#include "presets/make_master.hpp"
#include "savefile/ini_file.hpp"
#include "support/fake_store.hpp"
#include "support/presses.hpp"
#include "support/profile_views.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#define ROLLBOOK_TEST_RLIMIT 1
#endif

namespace rollbook {
namespace {

using presses::name_x;
using presses::name_y;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using profile_views::two_profiles;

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
