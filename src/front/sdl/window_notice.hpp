// What the desktop window shows beside the game, with no SDL in it so the
// tests draw it too: the game's notice in a strip along the bottom (pressed,
// it takes the offered Undo) and the question asked when the window closes
// with changes not saved.
#pragma once

#include <string_view>

#include "draw/art.hpp"
#include "draw/canvas.hpp"
#include "shell/feedback.hpp"

namespace rollbook {

// Canvas pixels, inclusive. The strip takes the banner's place while shown.
inline constexpr Box notice_strip{0, 450, 255, 479};
inline constexpr Box notice_undo{196, 454, 251, 475};
inline constexpr Box close_panel{8, 48, 247, 191};
inline constexpr Box close_text{16, 56, 239, 119};
inline constexpr Box close_save{16, 132, 85, 179};
inline constexpr Box close_discard{93, 132, 162, 179};
inline constexpr Box close_cancel{170, 132, 239, 179};

enum class CloseAnswer { none, save, discard, cancel };

// Which of the question's buttons a press at (x, y) lands on.
CloseAnswer close_answer_at(int x, int y);
// Whether a press at (x, y) lands on the notice strip.
bool on_notice_strip(int x, int y);

// The window a second copy of the app shows before it ends: the top rows of
// a canvas, this many.
inline constexpr int running_rows = 80;
const Canvas& already_running_picture(RoomArt& art);

class WindowOverlay {
 public:
  // The game's picture with the notice over its bottom rows; the game's own
  // picture when there is no notice.
  const Canvas& with_notice(const Canvas& game, const Notice& n, bool can_undo);
  // The game's picture dimmed, the question and its three buttons.
  const Canvas& close_question(const Canvas& game, std::string_view question);

 private:
  RoomArt art_;
};

}  // namespace rollbook
