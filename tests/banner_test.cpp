// object_banner: the service's calls in their order and the position's arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "shell/banner.hpp"

namespace rollbook {
namespace {

using headless::RecordingBanner;

struct Placement {
  int display_w, display_h;
  double banner_w, banner_h;
  double x, y;
};

class BannerPlacement : public ::testing::TestWithParam<Placement> {};

// A game of its own, since the display's size is fixed when the game starts.
TEST_P(BannerPlacement, CentredOnTheBottomEdgeWithoutRounding) {
  const Placement& c = GetParam();
  headless::ScriptedPrompt prompt;
  headless::MemoryStore store;
  headless::ScriptedRandom random;
  headless::RecordingAnnouncer announcer;
  RecordingBanner banner;
  banner.banner_w = c.banner_w;
  banner.banner_h = c.banner_h;
  Game game(Services{.prompt = prompt,
                     .save = store,
                     .random = random,
                     .banner = banner,
                     .announcer = announcer,
                     .display_w = c.display_w,
                     .display_h = c.display_h},
            rollbook_rooms());
  EXPECT_DOUBLE_EQ(banner.moved_x, c.x);
  EXPECT_DOUBLE_EQ(banner.moved_y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Displays, BannerPlacement,
                         ::testing::Values(Placement{720, 960, 320, 50, 200, 910},
                                           Placement{721, 960, 320, 50, 200.5, 910},
                                           // Wider than the display: off its left edge.
                                           Placement{300, 400, 320, 50, -10, 350},
                                           Placement{1080, 1920, 320.5, 50.25, 379.75, 1869.75}));

TEST(Banner, SetUpOnceAtStartInTheServicesOrder) {
  headless::Harness h;
  const std::vector<std::string> expected = {
      std::string("init ") + ROLLBOOK_BANNER_ID,
      std::string("test 0 ") + ROLLBOOK_TEST_DEVICE_ID,
      std::string("add 6 ") + ROLLBOOK_BANNER_ID,
      "move",
  };
  EXPECT_EQ(h.banner.calls, expected);
  ASSERT_NE(h.find<ObjectBanner>(), nullptr);
}

TEST(Banner, NeverMovedAgainNorLostOnScreenChanges) {
  headless::Harness h;
  // Through every tab and back to the dice screen.
  for (int x : {135, 180, 230}) {
    h.press(x, 16);
    h.frames(20);
  }
  EXPECT_EQ(h.banner.calls.size(), 4u);
  EXPECT_NE(h.find<ObjectBanner>(), nullptr);
}

}  // namespace
}  // namespace rollbook
