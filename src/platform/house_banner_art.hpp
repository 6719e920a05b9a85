// Our own banner's picture, the same on every front end: drawn at half the
// banner's 320 x 50 display pixels and shown doubled.
#pragma once

#include "draw/canvas.hpp"

namespace rollbook {

inline constexpr int house_banner_art_w = 160;
inline constexpr int house_banner_art_h = 25;

// Draws the banner into the canvas's top left house_banner_art_w x house_banner_art_h.
void draw_house_banner_art(Canvas& canvas);

}  // namespace rollbook
