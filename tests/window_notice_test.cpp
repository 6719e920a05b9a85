// The desktop window's own pictures: the notice along the bottom and the
// question asked on closing with changes unsaved.
#include <gtest/gtest.h>

#include "shell/close_autosave.hpp"
#include "shell/notice_choices.hpp"
#include "shell/window_notice.hpp"

#include <string>
#include <vector>

#include "draw/font.hpp"
#include "draw/utf8.hpp"

namespace rollbook {
namespace {

// The first check compares addresses, not pixels: without a notice with_notice hands back the very
// canvas it was given. With one, the strip is painted near the bottom and the rows above keep the
// game's colour.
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
  // A notice of any length stays left of the button.
  n.text = std::string(500, 'W') + "\n#";
  // Five hundred wide letters are far more than one row holds, yet the pixels three columns left
  // of the button keep the panel's colour.
  const Canvas& long_one = overlay.with_notice(game, n, true);
  EXPECT_EQ(long_one.at(notice_undo.x1 - 3, 466), palette::panel);
}

// The points are chosen at the edges: a button's first corner and its last both count as on it, so
// the boxes include x2 and y2. The middle of the gap between two buttons, and a point far below
// them, answer none.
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

// Measures with the notice's own font, and decodes first so that a character of several bytes is
// measured as one.
int width_of(const std::string& line) {
  return Font::get(notice_font).line_width(decode_utf8(line));
}

// The words of a text, in order, whatever the lines it was broken into.
std::string words_of(const std::vector<std::string>& lines) {
  // Puts one blank between lines, so the result equals the source text only if that text had
  // single blanks and no newline and no word was split.
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : " ") + l;
  return out;
}

TEST(WindowNoticeLines, BreakAtBlanksIntoLinesNoWiderThanAsked) {
  const std::string unread =
      "Save.sav could not be read (it is larger than 64 MB). Rollbook started with the default "
      "values and leaves the file as it is. To replace it with this profile, press Save twice.";
  const struct {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> want;  // empty: only the general rules are checked
  } cases[] = {
      {"a text that fits is one line, as it is", "Profile 2 reset", 180, {"Profile 2 reset"}},
      {"nothing for nothing", "", 180, {}},
      {"a break at the last blank that fits", "aa bb cc", width_of("aa bb"), {"aa bb", "cc"}},
      {"a newline starts a line", "one\ntwo", 180, {"one", "two"}},
      {"blanks in a row count as one", "aa   bb", 180, {"aa bb"}},
      {"a word wider than a line is broken at the edge",
       "WWWWWWWWWW",
       width_of("WWWW"),
       {"WWWW", "WWWW", "WW"}},
      {"the unread file's notice, with what to press", unread, 186, {}},
      {"non-ASCII text", "\xC3\x89lan \xC3\xA0 la fa\xC3\xA7on de Kestrel", 60, {}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = notice_lines(c.text, c.width);
    // An empty `want` skips the exact comparison, except for the empty text, where no lines at all
    // is the real expectation.
    if (!c.want.empty() || c.text.empty()) {
      EXPECT_EQ(lines, c.want) << c.what;
    }
    for (const std::string& l : lines) EXPECT_LE(width_of(l), c.width) << c.what << ": " << l;
    // Texts with a newline, a run of blanks or a word too wide for a line cannot be joined back by
    // words_of, so they are left out of this check.
    if (c.text.find('\n') == std::string::npos && c.text.find("WWW") == std::string::npos &&
        c.text.find("  ") == std::string::npos) {
      EXPECT_EQ(words_of(lines), c.text) << c.what << ": every word kept, in order";
    }
  }
  const std::vector<std::string> lines = notice_lines(unread, 186);
  EXPECT_GT(lines.size(), 2u);
  EXPECT_EQ(lines.back().substr(lines.back().size() - 6), "twice.") << "the end is shown, not cut";
}

TEST(WindowNoticeLines, ATextOfAnyLengthIsCutAtTheLastLineWithDots) {
  std::string huge;
  for (int i = 0; i < 20000; ++i) huge += "word ";
  // About 105,000 bytes, ending in one unbroken word. The last line must end in dots and still be
  // no wider than 186, so the dots have to find room inside the width.
  const std::vector<std::string> lines = notice_lines(huge + std::string(5000, 'W'), 186);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(notice_max_lines));
  EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "...");
  for (const std::string& l : lines) EXPECT_LE(width_of(l), 186);
  // Exactly the most lines: no dots.
  std::string full;
  // Each line ends with a newline, the last one too. That final newline must not count as one
  // more, empty line, or the text would be over the limit and end in dots.
  for (int i = 0; i < notice_max_lines; ++i) full += "line\n";
  EXPECT_EQ(notice_lines(full, 186).back(), "line");
}

// The overlay remembers the strip it last drew, and on_notice answers from that. with_notice
// therefore has to run first, even where its picture is not used, as in the first call here.
TEST(WindowNotice, ALongNoticeGrowsTheStripUpwardAndItsPressesAreTheStrips) {
  Canvas game;
  game.clear(0x102030);
  WindowOverlay overlay;
  Notice n;
  n.text = "Profile 2 reset";
  overlay.with_notice(game, n, true);
  EXPECT_TRUE(overlay.on_notice(0, notice_strip.y1));
  EXPECT_FALSE(overlay.on_notice(0, notice_strip.y1 - 1)) << "one line: the banner's rows";
  n.text =
      "Save.sav could not be read (it is larger than 64 MB); saving replaces all of it, every "
      "profile in it included. Press Save again to replace it with this profile.";
  const Canvas& shown = overlay.with_notice(game, n, false);
  // The width must be the one the overlay breaks its text at; with another, the line count and the
  // strip worked out from it would not match what was drawn.
  const int lines = static_cast<int>(notice_lines(n.text, notice_strip.x2 - 4 - 4 + 1 - 2).size());
  // The strip only has to grow for a text longer than this, so the checks below would mean nothing
  // for a shorter one.
  ASSERT_GT(lines, 2);
  // The bottom edge stays where it is and only the top moves, so every added line covers more of
  // the game's picture.
  const Box strip = notice_strip_for(lines);
  EXPECT_LT(strip.y1, notice_strip.y1);
  EXPECT_EQ(strip.y2, notice_strip.y2);
  EXPECT_GE(strip.h(), lines * Font::get(notice_font).line_height());
  EXPECT_EQ(shown.at(100, strip.y1), palette::border) << "its top edge";
  EXPECT_EQ(shown.at(100, strip.y1 - 1), 0x102030u) << "above it the game shows";
  EXPECT_TRUE(overlay.on_notice(10, strip.y1));
  EXPECT_FALSE(overlay.on_notice(10, strip.y1 - 1));
  // Canvas::height is one past the last row, so a press there is on no strip.
  EXPECT_FALSE(overlay.on_notice(10, Canvas::height)) << "below the canvas";
  // Drawing without a notice also clears the remembered strip. Otherwise presses on the bottom
  // rows would still be taken from the game after the notice had gone.
  overlay.with_notice(game, Notice{}, false);
  EXPECT_FALSE(overlay.on_notice(10, 470)) << "no notice, no strip";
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
  // The arguments are the answer's index and the number of answers; the index is also what
  // notice_choice_at gives back for a press.
  const Box restore = notice_choice_box(0, 2), discard = notice_choice_box(1, 2);
  EXPECT_LT(restore.x2, discard.x1) << "read left to right";
  EXPECT_LE(discard.x2, notice_strip.x2);
  const Canvas& shown = overlay.with_notice(game, n, false);
  EXPECT_NE(shown.at(restore.x1 + 2, restore.y1 + 2), palette::panel) << "a button's face";
  EXPECT_EQ(shown.at(restore.x1 - 3, 466), palette::panel) << "the text ends before the buttons";
  // The last corner of a button counts as on it. The gap two pixels to its right, the notice's
  // text and the game above all give -1, meaning no answer.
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
  // The answers come back in a new list behind the game's own controls. `controls` itself is not
  // changed: the call below with an empty notice still finds one entry.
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

// The item has its own panel and its own hit test, with y2 as its last row. close_answer_at has to
// give none there, so that pressing the item does not also answer the question and close the
// window.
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
