// A roll is said in one line, for those who cannot see the canvas.
#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"

namespace rollbook {
namespace {

TEST(Announce, ADiceRollSaysCountDieTotalAndValuesLargestFirst) {
  headless::Harness h;
  h.random.push({2, 6, 4});
  h.press(220, 400);  // two more dice
  h.press(220, 400);
  h.press(190, 90);  // the D6
  ASSERT_EQ(h.announcer.lines.size(), 1u);
  EXPECT_EQ(h.announcer.lines[0], "3D6: 12 (6, 4, 2)");
}

TEST(Announce, NothingIsSaidWithoutAResult) {
  headless::Harness h;
  h.press(220, 400);
  h.frames(30);
  EXPECT_TRUE(h.announcer.lines.empty());
}

}  // namespace
}  // namespace rollbook
