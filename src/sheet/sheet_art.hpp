// The character sheet's art: the stats and rolls screens' labels and faces,
// and the mark image.
#pragma once

#include "draw/art.hpp"
#include "draw/canvas.hpp"

namespace rollbook {

// 12 x 12: frame 0 an empty ring (the art's, where a mark can go), frame 1
// the same ring filled (a set mark, a death-save count).
const Sprite& sprite_proficiency_circle();

void draw_stats_art(ArtPen& pen);
void draw_rolls_art(ArtPen& pen);

}  // namespace rollbook
