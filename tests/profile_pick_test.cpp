// The profile picked by name, as the front ends' list offers it, and the
// share text that names the profile a roll was made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/profile_pick.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"
#include "support/table_parts.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::next_profile;
using presses::undo;
using table_parts::counter;

// Profile 3 has no section, so the list has to fall back on its default name. The strengths differ
// (12, 18, 8) and only profile 4 names a counter, so each check tells which profile was loaded.
const std::string four =
    "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Kestrel\"\nstrength=12\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\n[Save4]\nprofilename4=\"Wren\"\nstrength=8\n"
    "rn1=\"Songs\"\n";

TEST(ProfilePick, SwitchesAsThatManyPressesAndOffersOneUndo) {
  Harness h(four);
  h.state().strength = 15;  // unsaved
  h.frames(1);
  const auto names = profile_list_names(h.game());
  EXPECT_EQ(names, (std::array<std::string, 4>{"Kestrel", "Brom", "Profile 3", "Wren"}));
  EXPECT_EQ(h.state().profilename4, "Profile 4") << "the list loads nothing";

  EXPECT_TRUE(pick_profile(h.game(), 4));
  h.frames(1);
  EXPECT_EQ(h.state().profile, 4);
  EXPECT_EQ(h.state().strength, 8);
  EXPECT_EQ(counter(h, 1).rn, "Songs") << "the presets and counters of the profile reached";
  EXPECT_EQ(h.game().notice().text, "Unsaved changes of Profile 1 dropped");
  // Undo brings back the unsaved 15, not the 12 in the file, together with the profile number and
  // the counter's default name.
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_EQ(counter(h, 1).rn, "Resource 1");
}

// Profile 1 is the current one, and 0 and 5 lie just outside 1 to 4. A reload on any of these
// picks would show as strength 12 and lose the unsaved state.
TEST(ProfilePick, PickingTheCurrentOneDoesNothing) {
  Harness h(four);
  h.state().strength = 15;
  h.frames(1);
  EXPECT_FALSE(pick_profile(h.game(), 1));
  EXPECT_FALSE(pick_profile(h.game(), 0));
  EXPECT_FALSE(pick_profile(h.game(), 5));
  h.frames(1);
  EXPECT_EQ(h.state().strength, 15);
  EXPECT_TRUE(h.game().unsaved());
}

// Three tab presses pass through profiles 2 and 3 on the way to 4, while the pick names 4 at once.
// A value left over from a profile passed on the way would make the two differ.
TEST(ProfilePick, ReachesTheSameValuesAsTheTabDoes) {
  Harness by_tab(four), by_name(four);
  for (int i = 0; i < 3; ++i) next_profile(by_tab);
  pick_profile(by_name.game(), 4);
  by_name.frames(1);
  EXPECT_EQ(by_name.state().profile, by_tab.state().profile);
  EXPECT_EQ(by_name.state().strength, by_tab.state().strength);
  EXPECT_EQ(by_name.state().profilename4, by_tab.state().profilename4);
  EXPECT_EQ(counter(by_name, 1).rn, counter(by_tab, 1).rn);
  EXPECT_EQ(by_name.game().unsaved(), by_tab.game().unsaved());
}

// --- Sharing ---

TEST(Share, NamesTheProfileAndTheTime) {
  HistoryEntry e;
  e.line = "Stealth: 17 (adv 15 / 9, +2 +0)";
  e.unix_ms = (20 * 60 + 41) * 60000LL + 59000;  // 20:41:59 UTC, 1 January 1970
  EXPECT_EQ(share_text("Kestrel", e, 0), "Kestrel \u2014 Stealth: 17 (adv 15 / 9, +2 +0), 20:41");
  EXPECT_EQ(share_text("Kestrel", e, 120), "Kestrel \u2014 Stealth: 17 (adv 15 / 9, +2 +0), 22:41");
  EXPECT_EQ(share_text("K", e, 4 * 60), "K \u2014 Stealth: 17 (adv 15 / 9, +2 +0), 00:41");
  // The offset is in minutes and the clock wraps at midnight both ways. Here 20:41:59 less 21
  // hours is 18 minutes and 1 second before midnight, which must round down to 23:41; dropping the
  // fraction toward zero would give 23:42.
  EXPECT_EQ(share_text("K", e, -21 * 60), "K \u2014 Stealth: 17 (adv 15 / 9, +2 +0), 23:41");
}

TEST(Share, NamesTheProfileTheRollWasMadeFor) {
  Harness h;
  h.state().profilename1 = "Kestrel";
  h.random.push({4});
  h.press(190, 90);  // the D6
  h.press(190, 90);  // closes the overlay
  next_profile(h);   // no file: the values carry over to profile 2
  ASSERT_FALSE(h.game().history().entries().empty());
  const HistoryEntry& e = h.game().history().entries().front();
  // Profile 2's name is passed in, yet the text opens with Kestrel: the name kept with the roll
  // wins over the argument. rfind from position 0 tests only the beginning, so the time at the end
  // is left open.
  EXPECT_EQ(share_text(h.state().profilename2, e, 0).rfind("Kestrel \u2014 1D6: 4 (4), ", 0), 0u);
}

}  // namespace
}  // namespace rollbook
