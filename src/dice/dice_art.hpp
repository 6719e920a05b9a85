// The dice screen's art and the overlay picture.
#pragma once

#include "draw/art.hpp"
#include "draw/canvas.hpp"

namespace rollbook {

void draw_dice_art(ArtPen& pen);

// The overlay of a roll: a framed panel below the tab bar, over the die
// buttons; the custom die and the amount stepper stay in sight under it.
const Sprite& sprite_viewer();

}  // namespace rollbook
