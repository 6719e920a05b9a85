// The table's panels as pictures over the canvas, for a front end with no
// page of its own beside it (the desktop shows them on keys, like the
// History): the hit-point panel with every value and the key of each step,
// and the profile list by name. The game's canvas stays as it is.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "draw/canvas.hpp"
#include "draw/painter.hpp"
#include "draw/panel_frame.hpp"
#include "savefile/save_keys.hpp"
#include "shell/counts.hpp"
#include "shell/table_values.hpp"

namespace rollbook {

// The panel's keys and what each does, in the order it lists them.
struct PanelKey {
  const char* key;
  const char* what;
};
inline constexpr PanelKey table_panel_keys[] = {
    {"1", "Damage"},     {"2", "Heal"},          {"3", "Temp"},       {"4", "Maximum"},
    {"5", "Hit dice"},   {"S", "Spend hit die"}, {"Q", "Short rest"}, {"L", "Long rest"},
    {"C", "Conditions"}, {"X", "Exhaustion"},    {"F", "Refills"},
};

// `under` dimmed, and over it the hit points, hit dice, conditions, the
// counters with their refills, the keys, and `said`: the last step's line.
void draw_table_panel(const Canvas& under, const TableValues& t,
                      const std::array<ResourceRow, resource_rows>& counters, std::string_view said,
                      Canvas& out);

// `under` dimmed, and the four profiles by name, the current one marked.
void draw_profile_list(const Canvas& under, const std::array<std::string, profile_count>& names,
                       int current, Canvas& out);

// A step's line from y down in the panel, broken after its commas.
void draw_panel_said(Painter& p, int y, std::string_view said);

// The refills as one text, a letter a counter: "s" short, "l" long, "-"
// neither ("sl--------"); and back: a letter per counter, others neither.
std::string refills_text(const TableValues& t);
void read_refills(std::string_view text, TableValues& t);

}  // namespace rollbook
