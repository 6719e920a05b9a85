// The handover's panel over the canvas, for a window with no page beside
// it (the desktop shows it on O and I): the handover made, its text and
// where its file went; or the one waiting to be taken in, with what it
// would change and each conflict with both values, the pick marked.
#pragma once

#include <string_view>

#include "draw/canvas.hpp"
#include "profiles/handover_desk.hpp"

namespace rollbook {

// The panel's keys while a handover waits, in the order it lists them.
inline constexpr std::string_view take_panel_keys =
    "1-9 picks a side   H all here   E all there   N next profile   Enter takes   Esc cancels   "
    "R names this device";

void draw_handover_panel(const Canvas& under, const TakeShown& take, const HandedOver& made,
                         std::string_view said, Canvas& out);

}  // namespace rollbook
