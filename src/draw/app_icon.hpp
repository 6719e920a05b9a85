// The app's mark: a die showing five, on the screen background. One design
// for the web manifest's icons, the desktop entry's icon and the house banner.
#pragma once

#include "draw/canvas.hpp"

namespace rollbook {

// The design's size in its own pixels; it is drawn at whole multiples.
inline constexpr int app_icon_cells = 16;

// Draws the mark with its top left at (x, y), each design pixel scale x scale.
void draw_app_icon(Canvas& canvas, int x, int y, int scale);

}  // namespace rollbook
