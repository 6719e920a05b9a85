// Whether bytes from outside (a file the user picked) hold a save, read by
// the same reader as Save.sav itself.
#pragma once

#include <array>
#include <string_view>

#include "shell/counts.hpp"

namespace rollbook {

// Which of the profile sections Save1 to Save4 the bytes hold with at least
// one key of a profile in it; [i] is profile i + 1.
std::array<bool, profile_count> profiles_in(std::string_view bytes);

// True when the bytes hold at least one such profile. Anything else (an
// empty file, a picture, a lone [Save] section, another program's INI) is no
// save: importing it would wipe every profile for nothing.
bool readable_save(std::string_view bytes);

}  // namespace rollbook
