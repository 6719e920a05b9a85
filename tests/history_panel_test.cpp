// The History as the desktop shows it over the canvas: its own picture, the
// game's canvas untouched, one line a result.
#include <gtest/gtest.h>

#include <vector>

#include "front/headless/headless.hpp"
#include "shell/history_panel.hpp"

namespace rollbook {
namespace {

std::vector<std::uint8_t> bytes(const Canvas& c) {
  return {c.data(), c.data() + Canvas::width * Canvas::height * 4};
}

TEST(HistoryPanel, DrawsOverACopyAndLeavesTheGamesCanvasAsItWas) {
  headless::Harness h;
  const auto game_before = bytes(h.game().canvas());
  Canvas empty, two;
  draw_history_panel(h.game().canvas(), h.game().history(), empty);
  EXPECT_EQ(bytes(h.game().canvas()), game_before);
  EXPECT_NE(bytes(empty), game_before);

  h.random.push({4, 17});
  h.press(66, 96);  // D4
  h.press(66, 96);  // closes
  h.frames(2);
  h.press(191, 287);  // D20
  ASSERT_EQ(h.game().history().entries().size(), 2u);
  const auto game_now = bytes(h.game().canvas());
  draw_history_panel(h.game().canvas(), h.game().history(), two);
  EXPECT_EQ(bytes(h.game().canvas()), game_now);
  EXPECT_NE(bytes(two), bytes(empty));

  // A full History fits its panel: no line is drawn past the canvas.
  for (int i = 0; i < 120; ++i) h.game().history().add("Athletics: 12 (10 +0 +2)");
  Canvas full;
  draw_history_panel(h.game().canvas(), h.game().history(), full);
  EXPECT_EQ(h.game().history().entries().size(), History::capacity);
  EXPECT_EQ(full.at(Canvas::width / 2, Canvas::height - 3),
            two.at(Canvas::width / 2, Canvas::height - 3));
}

}  // namespace
}  // namespace rollbook
