// The window's or page's title: the app, the current profile and whether it
// has changes not yet saved ("Rollbook — Profile 1, unsaved").
#pragma once

#include <string>

namespace rollbook {

class Game;

std::string window_title(const Game& g);

}  // namespace rollbook
