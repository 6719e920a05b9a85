// The answers of a question the game's notice puts ("Restore", "Discard"),
// as buttons at the right end of the window's notice strip: where they
// stand, which one a press lands on, and the controls the keyboard's focus
// reaches them by. No SDL here, so the tests draw and press them too.
#pragma once

#include <cstddef>

#include "draw/art.hpp"
#include "draw/canvas.hpp"
#include "shell/controls.hpp"
#include "shell/feedback.hpp"

namespace rollbook {

// The button of choice i of `count`, right to left from the strip's end.
Box notice_choice_box(std::size_t i, std::size_t count);
// The left edge of the buttons, for the text beside them; the strip's end
// when there are none.
int notice_choices_left(const Notice& n);
// The choice a press at (x, y) lands on, or -1.
int notice_choice_at(const Notice& n, int x, int y);
// Draws the buttons into the strip.
void draw_notice_choices(ArtPen& pen, const Notice& n);
// The game's controls with the choices after them (reading order keeps the
// game's first: a Tab past the last control reaches them).
ControlList with_notice_choices(const ControlList& game, const Notice& n);

}  // namespace rollbook
