// Where the rooms meet: the one call a front end makes to build the game.
#pragma once

#include <memory>

#include "platform/services.hpp"
#include "shell/game.hpp"

namespace rollbook {

// The screens and the whole-run components of Rollbook, for Game's constructor.
const GameRooms& rollbook_rooms();

// Rollbook with these services, started up.
std::unique_ptr<Game> make_game(const Services& services);

}  // namespace rollbook
