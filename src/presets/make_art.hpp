// The art of the two make screens and their backgrounds, sprite_bg_make_1
// (presets) and sprite_bg_make_2 (resource counters): the same pixels as the
// art below the tab bar, which the screen's art holds, drawn once.
#pragma once

#include "draw/art.hpp"

namespace rollbook {

// Below the tab bar: the faces, frames and words of each screen.
void draw_make_art(ArtPen& pen);
void draw_resources_art(ArtPen& pen);

const Sprite& sprite_bg_make_1();
const Sprite& sprite_bg_make_2();

// The pixels of a picture from row `top` down that differ from `skip`, as
// rectangles: runs of a row, merged down the rows where they repeat.
Sprite sprite_from_picture(const Canvas& picture, int top, Colour skip);

}  // namespace rollbook
