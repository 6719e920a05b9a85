// What the desktop window shows beside the game, with no SDL in it so the
// tests draw it too: the game's notice in a strip along the bottom (pressed,
// it takes the offered Undo) and the question asked when the window closes
// with changes not saved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/art.hpp"
#include "draw/canvas.hpp"
#include "draw/font.hpp"
#include "shell/feedback.hpp"

namespace rollbook {

// Canvas pixels, inclusive. The strip takes the banner's place while shown,
// and grows upward over the game's picture as its lines need.
inline constexpr Box notice_strip{0, 450, 255, 479};
inline constexpr Box notice_undo{196, 454, 251, 475};
inline constexpr FontId notice_font = FontId::font_pixel_8;
// A notice longer than this ends its last line with "...".
inline constexpr int notice_max_lines = 12;
inline constexpr Box close_panel{8, 48, 247, 191};
inline constexpr Box close_text{16, 56, 239, 119};
inline constexpr Box close_save{16, 132, 85, 179};
inline constexpr Box close_discard{93, 132, 162, 179};
inline constexpr Box close_cancel{170, 132, 239, 179};

enum class CloseAnswer { none, save, discard, cancel };

// Which of the question's buttons a press at (x, y) lands on.
CloseAnswer close_answer_at(int x, int y);
// Whether a press at (x, y) lands on the notice strip of the banner's rows
// (WindowOverlay::on_notice knows the strip as drawn, however tall).
bool on_notice_strip(int x, int y);

// The notice's text broken into lines no wider than `width` pixels in the
// notice's font: at blanks, and inside a word only when it is wider than a
// line; a newline starts a new line. At most `max_lines`: the last line of
// a longer text ends with "...". Empty for an empty text.
std::vector<std::string> notice_lines(std::string_view text, int width,
                                      int max_lines = notice_max_lines);
// The strip that holds this many lines: the banner's rows at least, with
// its bottom on the canvas's.
Box notice_strip_for(int lines);

// The window a second copy of the app shows before it ends: the top rows of
// a canvas, this many.
inline constexpr int running_rows = 80;
const Canvas& already_running_picture(RoomArt& art);

class WindowOverlay {
 public:
  // The game's picture with the notice over its bottom rows; the game's own
  // picture when there is no notice.
  const Canvas& with_notice(const Canvas& game, const Notice& n, bool can_undo);
  // Whether a press lands on the notice strip last drawn by with_notice.
  bool on_notice(int x, int y) const;
  // The game's picture dimmed, the question and its three buttons.
  const Canvas& close_question(const Canvas& game, std::string_view question);

 private:
  RoomArt art_;
  Box strip_{0, 0, -1, -1};  // none yet
};

}  // namespace rollbook
