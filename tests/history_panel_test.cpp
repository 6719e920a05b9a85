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
  const auto game_before = bytes(h.face().canvas());
  Canvas empty, two;
  draw_history_panel(h.face().canvas(), h.game().history(), empty);
  EXPECT_EQ(bytes(h.face().canvas()), game_before);
  EXPECT_NE(bytes(empty), game_before);

  h.random.push({4, 17});
  h.press(66, 96);  // D4
  h.press(66, 96);  // closes
  h.frames(2);
  h.press(191, 287);  // D20
  ASSERT_EQ(h.game().history().entries().size(), 2u);
  const auto game_now = bytes(h.face().canvas());
  draw_history_panel(h.face().canvas(), h.game().history(), two);
  EXPECT_EQ(bytes(h.face().canvas()), game_now);
  EXPECT_NE(bytes(two), bytes(empty));

  // A full History fits its panel: no line is drawn past the canvas.
  for (int i = 0; i < 120; ++i) h.game().history().add("Athletics: 12 (10 +0 +2)");
  Canvas full;
  draw_history_panel(h.face().canvas(), h.game().history(), full);
  EXPECT_EQ(h.game().history().entries().size(), History::capacity);
  EXPECT_EQ(full.at(Canvas::width / 2, Canvas::height - 3),
            two.at(Canvas::width / 2, Canvas::height - 3));
}

// A result whose preset name holds "#" keeps to its one line in the panel,
// where the canvas would break it.
TEST(HistoryPanel, AHashInAResultIsDrawnAsItselfOnItsLine) {
  headless::Harness h;
  h.game().history().add("Bow #2: 15 (13 +2)");
  h.game().history().add("Second: 4");
  Canvas out;
  draw_history_panel(h.face().canvas(), h.game().history(), out);
  Canvas plain;
  headless::Harness g;
  g.game().history().add("Bow  2: 15 (13 +2)");
  g.game().history().add("Second: 4");
  draw_history_panel(g.face().canvas(), g.game().history(), plain);
  // The rows of the newest line and the one under it: only the "#" differs,
  // within the newest line's own height.
  int differing_rows = 0, lowest = -1;
  for (int y = 0; y < Canvas::height; ++y) {
    bool differs = false;
    for (int x = 0; x < Canvas::width; ++x) differs |= out.at(x, y) != plain.at(x, y);
    if (differs) ++differing_rows, lowest = y;
  }
  EXPECT_GT(differing_rows, 0) << "the hash is drawn";
  EXPECT_LE(differing_rows, 11) << "within one line of the small font";
  EXPECT_LT(lowest, 60) << "nothing moved down to a second line";
}

}  // namespace
}  // namespace rollbook
