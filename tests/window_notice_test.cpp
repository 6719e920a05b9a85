// The desktop window's own pictures: the notice along the bottom and the
// question asked on closing with changes unsaved.
#include <gtest/gtest.h>

#include "front/sdl/close_autosave.hpp"
#include "front/sdl/notice_choices.hpp"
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

namespace rollbook {
namespace {

// The notice's question: its answers are buttons at the strip's right end,
// the text stays left of them, and the keyboard reaches them after the
// game's controls.
TEST(WindowNoticeChoices, AreButtonsAPressAndTheFocusReach) {
  Canvas game;
  game.clear(0x102030);
  WindowOverlay overlay;
  Notice n;
  n.text = "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Kestrel), Profile 3 " +
           std::string(300, 'W');
  n.choices = {"Restore", "Discard"};
  const Box restore = notice_choice_box(0, 2), discard = notice_choice_box(1, 2);
  EXPECT_LT(restore.x2, discard.x1) << "read left to right";
  EXPECT_LE(discard.x2, notice_strip.x2);
  const Canvas& shown = overlay.with_notice(game, n, false);
  EXPECT_NE(shown.at(restore.x1 + 2, restore.y1 + 2), palette::panel) << "a button's face";
  EXPECT_EQ(shown.at(restore.x1 - 3, 466), palette::panel) << "the text ends before the buttons";
  const struct {
    int x, y, choice;
  } presses[] = {{restore.cx(), restore.cy(), 0},
                 {discard.x2, discard.y2, 1},
                 {restore.x2 + 2, restore.cy(), -1},
                 {20, 466, -1},
                 {restore.cx(), 300, -1}};
  for (const auto& p : presses) EXPECT_EQ(notice_choice_at(n, p.x, p.y), p.choice) << p.x;

  ControlList controls;
  controls.add("Save", {0, 0, 31, 20});
  const ControlList all = with_notice_choices(controls, n);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].name, "Restore");
  EXPECT_EQ(all[2].rect, discard);
  EXPECT_EQ(with_notice_choices(controls, Notice{}).size(), 1u) << "no notice, no answers";
  EXPECT_EQ(notice_choice_at(Notice{}, restore.cx(), restore.cy()), -1);
}

}  // namespace
}  // namespace rollbook

namespace rollbook {
namespace {

TEST(CloseQuestionAutosave, ItsItemStandsUnderThePanelAndIsPressedThere) {
  Canvas question;
  question.clear(0x102030);
  RoomArt art;
  const Canvas& shown = with_close_autosave(question, art);
  EXPECT_NE(shown.at(close_autosave.x1 + 2, close_autosave.y1 + 2), 0x102030u);
  EXPECT_EQ(shown.at(100, 300), 0x102030u) << "below it the question's picture";
  EXPECT_GT(close_autosave_panel.y1, close_panel.y2) << "apart from the three answers";
  EXPECT_TRUE(on_close_autosave(close_autosave.x1, close_autosave.y2));
  EXPECT_FALSE(on_close_autosave(close_autosave.x1, close_autosave.y2 + 1));
  EXPECT_EQ(close_answer_at(close_autosave.cx(), close_autosave.cy()), CloseAnswer::none);
}

}  // namespace
}  // namespace rollbook
