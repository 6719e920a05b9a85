// A profile picked by name: as many switches as the profile tab would need,
// each as a press on it does, taken by the player as one step (one Undo
// offer for what the first switch dropped). Front ends call it between
// frames, then run a frame.
#pragma once

#include <array>
#include <string>

#include "shell/counts.hpp"
#include "shell/game.hpp"

namespace rollbook {

// False when n is the current profile (nothing happens) or not 1 to 4.
bool pick_profile(Game& g, int n);

// The four names for the list: the current profile's as it stands, each other
// profile's from its section of the file where it has one, else the name it
// has in memory. Nothing is loaded.
std::array<std::string, profile_count> profile_list_names(Game& g);

}  // namespace rollbook
