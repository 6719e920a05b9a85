/*
 * Paints the app icon, a die showing five spots, from a table of coloured boxes on a 16 by 16
 * grid, enlarged by a whole factor.
 */
#include "draw/app_icon.hpp"

#include "draw/art.hpp"

namespace rollbook {

namespace {

struct Cell {
  Box box;  // in design pixels
  Colour colour;
};

// Drawn in order, later over earlier.
constexpr Cell icon_cells[] = {
    {{0, 0, 15, 15}, palette::background},
    {{2, 2, 13, 13}, palette::border},
    {{2, 2, 2, 2}, palette::background},  // rounded corners
    {{13, 2, 13, 2}, palette::background},
    {{2, 13, 2, 13}, palette::background},
    {{13, 13, 13, 13}, palette::background},
    {{3, 3, 12, 12}, palette::face},
    {{3, 3, 12, 3}, palette::highlight},
    {{4, 5, 5, 6}, c_white},
    {{10, 5, 11, 6}, c_white},
    {{7, 7, 8, 8}, palette::accent},
    {{4, 9, 5, 10}, c_white},
    {{10, 9, 11, 10}, c_white},
};

}  // namespace

// Box corners are inclusive, hence the +1 and -1: at scale 2, columns 4 to 5 fill x + 8 to x + 11.
void draw_app_icon(Canvas& canvas, int x, int y, int scale) {
  for (const Cell& c : icon_cells)
    canvas.fill({x + c.box.x1 * scale, y + c.box.y1 * scale, x + (c.box.x2 + 1) * scale - 1,
                 y + (c.box.y2 + 1) * scale - 1},
                c.colour);
}

}  // namespace rollbook
