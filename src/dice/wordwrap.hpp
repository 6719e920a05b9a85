// Breaks a text into lines no wider than a width in the font set for drawing.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "draw/painter.hpp"

namespace rollbook {

// A text separator is used as it is; a number stands for "#", the line break.
using Separator = std::variant<std::string, double>;

// Places the separator where a line ends: after the line's last blank when it
// has one, else (with hard_break) before the first character that would make it
// too wide; without hard_break such a line runs on. A text that fits comes back
// unchanged.
std::string script_string_wordwrap_width(const Painter& painter, std::string_view text, int width,
                                         const Separator& separator, bool hard_break);

}  // namespace rollbook
