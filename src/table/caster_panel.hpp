// The caster's panel as a picture over the canvas, for a front end with no
// page beside it (the desktop shows it on a key, like the hit-point panel):
// the spellcasting numbers, each level's slots as marks, the pact pool,
// concentration and the keys of each step.
#pragma once

#include <string_view>

#include "draw/canvas.hpp"
#include "shell/global_state.hpp"
#include "table/table_panel.hpp"

namespace rollbook {

inline constexpr PanelKey caster_panel_keys[] = {
    {"1-9", "Spend a slot"},  {"R", "Restore a slot"},    {"S", "Slot maximums"},
    {"P", "Spend pact slot"}, {"O", "Restore pact"},      {"K", "Pact slots"},
    {"J", "Pact slot level"}, {"B", "Ability"},           {"V", "Spell attack"},
    {"N", "Concentrate on"},  {"E", "End concentration"},
};

// `under` dimmed, and over it the caster's values and keys, and `said`:
// the last step's line.
void draw_caster_panel(const Canvas& under, const GlobalState& g, std::string_view said,
                       Canvas& out);

}  // namespace rollbook
