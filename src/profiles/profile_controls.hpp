// Where the profile controls stand and what they draw: the save and profile
// tabs of the tab bar, and on the stats screen the reset button and the
// profile name field.
#pragma once

#include <cstddef>

#include "draw/art.hpp"
#include "draw/canvas.hpp"
#include "shell/tab_bar.hpp"

namespace rollbook {

class Game;
struct PresetRecord;

inline constexpr Box save_tab_box = tab_save.rect;        // 0,0-31,31
inline constexpr Box profile_tab_box = tab_profile.rect;  // 32,0-62,31
inline constexpr Box profile_name_box{64, 33, 255, 41};

// The profile number on the profile tab and on the reset button, and the
// name's anchor, all in font_pixel_16.
inline constexpr int profile_tab_number_x = 49, profile_tab_number_y = 11;
inline constexpr int reset_number_x = 48, reset_number_y = 40;
inline constexpr int profile_name_x = 65, profile_name_y = 40;
// Where the name's ink may go: the field's face, which the text's 11 rows
// centred on y 40 need (the pressed rectangle is only 9 rows high).
inline constexpr Box profile_name_face{64, 33, 254, 45};
// A name of any length is drawn from its first characters: more than these
// never fit the field, however narrow the glyphs.
inline constexpr std::size_t profile_name_drawn = 200;

// The save tab (saving `presets`, the preset manager's mirror) and the
// profile tab with its name field, on every screen that carries the tab bar.
void add_profile_tabs(Game& g, const PresetRecord& presets);
// The reset button, on the stats screen.
void add_reset_button(Game& g);

// The current profile's number centred on (x, y), as the profile tab and
// the reset button show it.
void draw_profile_number(Game& g, int x, int y);

// The faces of the reset button and of the name field.
void draw_profile_controls_art(ArtPen& pen);

}  // namespace rollbook
