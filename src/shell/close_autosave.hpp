// The close question's own item for saving by itself: under the Save /
// Discard / Cancel panel, "Save, and from now on automatically" saves as
// Save does and turns "Save automatically" on. No SDL here, so the tests
// draw and press it too.
#pragma once

#include "draw/art.hpp"
#include "draw/canvas.hpp"

namespace rollbook {

inline constexpr Box close_autosave_panel{8, 196, 247, 235};
inline constexpr Box close_autosave{16, 204, 239, 227};

bool on_close_autosave(int x, int y);
// The question's picture with the item under its panel.
const Canvas& with_close_autosave(const Canvas& question, RoomArt& art);

}  // namespace rollbook
