// The dice screen's art and the overlay picture.
#pragma once

#include "draw/art.hpp"
#include "draw/canvas.hpp"

namespace rollbook {

inline constexpr Box custom_caption{16, 419, 127, 432};
inline constexpr Box amount_caption{160, 419, 239, 432};

void draw_dice_art(ArtPen& pen);

// The overlay of a roll: a framed panel below the tab bar, over the die
// buttons; the custom die, the amount stepper and their captions stay in
// sight below it.
const Sprite& sprite_viewer();

}  // namespace rollbook
