// The attacks and the bonus chips as pictures over the canvas, for a front
// end with no page beside it (the desktop shows them on keys, like the
// hit-point panel): each attack with its number key, what the panel's keys
// do, and the last step's line. The game's canvas stays as it is.
#pragma once

#include <string_view>

#include "draw/canvas.hpp"
#include "shell/attack_values.hpp"
#include "shell/bonus_chips.hpp"
#include "table/table_panel.hpp"

namespace rollbook {

inline constexpr PanelKey attack_panel_keys[] = {
    {"1-0", "Roll attack 1 to 10"},
    {"N", "New attack"},
    {"E", "Edit to hit and damage"},
    {"W", "Rename"},
    {"X", "Delete"},
    {"K", "Close"},
};
inline constexpr PanelKey bonus_panel_keys[] = {
    {"1", "Bless: +1d4 attack or save"},
    {"2", "Guidance: +1d4 check"},
    {"3", "Bane: -1d4 attack or save"},
    {"F", "Flat bonus, -10 to +10"},
    {"0", "None waits"},
    {"B", "Close"},
};

void draw_attacks_panel(const Canvas& under, const Attacks& attacks, std::string_view said,
                        Canvas& out);
void draw_bonus_panel(const Canvas& under, const BonusChips& chips, std::string_view said,
                      Canvas& out);

}  // namespace rollbook
