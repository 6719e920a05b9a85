// The face's handover commands and what it shows of a handover.
#pragma once

#include <string_view>

#include "app/front_end.hpp"

namespace rollbook {

// One of the handover rows of the command table, its number already checked.
Said handover_act(Game& g, Command c, int number, std::string_view text, std::string_view name);
void show_handover(Game& g, HandoverShown& s);
// The window's handover panel over `under`.
void draw_handover_window(Game& g, const Canvas& under, std::string_view said, Canvas& out);

}  // namespace rollbook
