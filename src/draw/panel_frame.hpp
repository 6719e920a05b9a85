// The frame of a panel the game draws over the canvas for a window (the
// hit points, the caster, the attacks, a handover): the canvas dimmed, the
// panel's box with its title and, where given, the key that closes it.
#pragma once

#include <string_view>

#include "draw/canvas.hpp"
#include "draw/painter.hpp"

namespace rollbook {

inline constexpr Box table_panel_box{6, 6, Canvas::width - 7, Canvas::height - 7};

// Over `under` dimmed, into `out`; `p` is left clipped to the panel, in the
// small font. An empty `closes` draws no key.
void draw_panel_frame(const Canvas& under, Canvas& out, Painter& p, std::string_view title,
                      std::string_view closes);

}  // namespace rollbook
