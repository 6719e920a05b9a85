// The History as a picture over the canvas, for a front end that has no
// list of its own beside it (the desktop shows it with the H key). The
// game's canvas stays as it is: the panel goes into another one.
#pragma once

#include "draw/canvas.hpp"
#include "shell/feedback.hpp"

namespace rollbook {

// `under` dimmed, and over it a panel with the results newest first, each
// with its local time, as many as fit; entry `chosen` (0 the newest) marked
// when it is 0 or more.
void draw_history_panel(const Canvas& under, const History& history, Canvas& out, int chosen = -1);

}  // namespace rollbook
