// A write the store accepts but has not yet made durable (a browser's
// storage): a save, reset, import or Undo says so, and its profile counts
// as saved, only once the write has landed; one that never lands is told
// as a failed write, and the file and the screen keep what the disk holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::reset;
using presses::save;
using presses::stats;
using presses::strength_up;
using presses::tab_y;
using presses::undo;

const std::string one_profile = "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\nstrength=14\n";
const std::string imported = "[Save]\nprofile=2\n[Save2]\nprofilename2=\"Brom\"\nstrength=18\n";

bool announced(const Harness& h, const std::string& line) {
  const auto& l = h.announcer.lines;
  return std::find(l.begin(), l.end(), line) != l.end();
}

struct LandingCase {
  const char* what;
  std::function<void(Harness&)> before;  // durable writes that set the scene
  std::function<void(Harness&)> step;    // the step whose write waits
  std::string told;                      // its notice or announcement once it lands
  std::string lost;                      // the error when it never lands
  int strength_kept;                     // on screen after a lost write
};

const LandingCase landing_cases[] = {
    {"a save",
     [](Harness& h) {
       stats(h);
       strength_up(h);
     },
     save, "Profile 1 saved", "Not saved: the disk is full", 15},
    {"a reset", stats, reset, "Profile 1 reset", "Not reset: the disk is full", 14},
    {"an import", [](Harness&) {},
     [](Harness& h) {
       ASSERT_TRUE(profile_guard(h.game())->import_save(h.game(), imported, "party.sav"));
       h.frames(1);
     },
     "Imported party.sav: profile 2", "Not imported: the disk is full", 14},
    {"an Undo of a reset",
     [](Harness& h) {
       stats(h);
       reset(h);
     },
     [](Harness& h) { ASSERT_TRUE(undo(h)); }, "Undone: the reset of Profile 1",
     "Not undone: the disk is full", 14},
};

class Landing : public ::testing::TestWithParam<LandingCase> {
 protected:
  // The scene, then the step with the store holding its write.
  void start(Harness& h) {
    const LandingCase& c = GetParam();
    h.frames(1);
    c.before(h);
    h.store.hold = true;
    h.announcer.lines.clear();
    c.step(h);
    h.frames(1);
  }
  std::string told_now(Harness& h) const {
    const std::string& t = GetParam().told;
    return h.game().notice().text == t || announced(h, t) ? t : "";
  }
};

TEST_P(Landing, IsSaidOnlyOnceTheWriteLands) {
  const LandingCase& c = GetParam();
  Harness h(one_profile);
  start(h);
  ASSERT_EQ(h.store.write_state(), WriteState::pending) << c.what;
  EXPECT_EQ(told_now(h), "") << c.what << ": said before it landed";
  EXPECT_TRUE(h.game().unsaved()) << c.what << ": saved before it landed";
  EXPECT_FALSE(h.game().can_undo()) << c.what;
  h.frames(3);
  EXPECT_EQ(told_now(h), "") << c.what << ": frames alone land nothing";

  h.store.settle();
  h.frames(1);
  EXPECT_EQ(told_now(h), c.told) << c.what;
  EXPECT_FALSE(h.game().unsaved()) << c.what;
  EXPECT_FALSE(h.game().notice().is_error) << c.what;
}

TEST_P(Landing, ThatNeverLandsIsToldAsAFailedWrite) {
  const LandingCase& c = GetParam();
  Harness h(one_profile);
  start(h);
  const std::optional<std::string> on_disk = [&] {
    headless::MemoryStore& s = h.store;
    s.fail_landing(StoreFailure::full);
    return s.bytes;
  }();
  h.frames(1);
  EXPECT_EQ(h.game().notice().text, c.lost) << c.what;
  EXPECT_TRUE(h.game().notice().is_error) << c.what;
  EXPECT_FALSE(announced(h, c.told)) << c.what;
  EXPECT_EQ(h.state().strength, c.strength_kept) << c.what;
  EXPECT_EQ(h.store.bytes, on_disk) << c.what;
  // What the disk holds is the saved form: a save over it now is a save.
  h.store.hold = false;
  stats(h);
  save(h);
  h.frames(1);
  EXPECT_FALSE(h.game().unsaved()) << c.what;
  EXPECT_NE(h.store.bytes->find("strength=" + std::to_string(c.strength_kept)), std::string::npos)
      << c.what;
}

std::string landing_name(const ::testing::TestParamInfo<LandingCase>& i) {
  static const char* const names[] = {"Save", "Reset", "Import", "UndoOfAReset"};
  return names[i.index];
}

INSTANTIATE_TEST_SUITE_P(Writes, Landing, ::testing::ValuesIn(landing_cases), landing_name);

}  // namespace
}  // namespace rollbook
