// The parts the app's table hands the rooms: each is the live component of
// its kind, and the save tab's is the one of the screen shown, never one
// that went with an earlier screen.
#include <gtest/gtest.h>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/recovery_keeper.hpp"
#include "profiles/saver.hpp"
#include "savefile/save_guard.hpp"
#include "table/at_table.hpp"

namespace rollbook {
namespace {

using headless::Harness;

TEST(GameParts, EachWholeRunPartIsTheLiveComponentOfItsKind) {
  Harness h;
  const GameParts& p = h.game().parts();
  EXPECT_NE(p.save_guard, nullptr);
  EXPECT_EQ(p.save_guard, h.find<SaveGuard>());
  EXPECT_NE(p.make_master, nullptr);
  EXPECT_EQ(p.make_master, h.find<ObjectMakeMaster>());
  EXPECT_NE(p.profile_guard, nullptr);
  EXPECT_EQ(p.profile_guard, h.find<ProfileGuard>());
  EXPECT_NE(p.recovery_keeper, nullptr);
  EXPECT_EQ(p.recovery_keeper, h.find<RecoveryKeeper>());
  EXPECT_NE(p.at_table, nullptr);
  EXPECT_EQ(p.at_table, h.find<AtTable>());
}

TEST(GameParts, TheSaveTabIsTheOneOfTheScreenShown) {
  struct Tab {
    int x;
    Room room;
  };
  // Rolls, stats, dice, the make tab, and back to rolls: each switch makes
  // a new save tab and sweeps the last one.
  constexpr Tab tabs[] = {{130, Room::room_rolls},
                          {180, Room::room_stats},
                          {230, Room::room_dice},
                          {80, Room::room_make},
                          {130, Room::room_rolls}};
  Harness h;
  ASSERT_NE(h.game().parts().saver, nullptr);
  EXPECT_EQ(h.game().parts().saver, h.find<ObjectSaver>());
  for (const Tab& t : tabs) {
    h.press(t.x, 10);
    ASSERT_EQ(h.room(), t.room);
    ASSERT_NE(h.game().parts().saver, nullptr) << room_name(t.room);
    EXPECT_EQ(h.game().parts().saver, h.find<ObjectSaver>()) << room_name(t.room);
  }
}

}  // namespace
}  // namespace rollbook
