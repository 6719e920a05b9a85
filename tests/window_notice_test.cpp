// The desktop window's own pictures: the notice along the bottom and the
// question asked on closing with changes unsaved.
#include <gtest/gtest.h>

#include "front/sdl/window_notice.hpp"

namespace rollbook {
namespace {

TEST(WindowNotice, DrawsTheStripOnlyWhileThereIsANotice) {
  Canvas game;
  game.clear(0x102030);
  WindowOverlay overlay;
  EXPECT_EQ(&overlay.with_notice(game, Notice{}, false), &game) << "no notice: the game's picture";
  Notice n;
  n.text = "Profile 2 reset";
  n.offers_undo = true;
  const Canvas& shown = overlay.with_notice(game, n, true);
  EXPECT_EQ(shown.at(100, 453), palette::panel);
  EXPECT_EQ(shown.at(100, 100), 0x102030u) << "above the strip the game shows";
  EXPECT_NE(shown.at(notice_undo.x1 + 2, notice_undo.y1 + 2), palette::panel)
      << "the Undo button's face";
  // A notice of any length stays in one line left of the button.
  n.text = std::string(500, 'W') + "\n#";
  const Canvas& long_one = overlay.with_notice(game, n, true);
  EXPECT_EQ(long_one.at(notice_undo.x1 - 3, 466), palette::panel);
}

TEST(WindowNotice, TheCloseQuestionsButtons) {
  const struct {
    int x, y;
    CloseAnswer a;
  } cases[] = {
      {close_save.x1, close_save.y1, CloseAnswer::save},
      {close_discard.x2, close_discard.y2, CloseAnswer::discard},
      {close_cancel.x1 + 10, close_cancel.y1 + 10, CloseAnswer::cancel},
      {(close_save.x2 + close_discard.x1) / 2, 150, CloseAnswer::none},
      {128, 300, CloseAnswer::none},
  };
  for (const auto& c : cases) EXPECT_EQ(close_answer_at(c.x, c.y), c.a) << c.x << "," << c.y;
  EXPECT_TRUE(on_notice_strip(0, 479));
  EXPECT_FALSE(on_notice_strip(0, 449));
}

}  // namespace
}  // namespace rollbook
