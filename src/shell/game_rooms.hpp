// What the engine is handed to build its screens: the table itself lives in
// app/, where every room meets, so the engine and the rooms never include it.
#pragma once

#include "draw/art.hpp"
#include "shell/rooms.hpp"

namespace rollbook {

class Game;
struct Clock;

// What whoever builds a Game hands it: the components that live for the
// whole run, and how each screen is made and drawn.
struct GameRooms {
  // Made once at start-up, in start-up order.
  void (*add_whole_run_components)(Game&);
  // Makes the components of a screen that is being entered.
  void (*populate_room)(Game&, Room);
  // Draws a screen's art: background, tab bar, labels and button faces.
  void (*draw_room_art)(ArtPen&, Room);
  // The wall clock of a game whose services bring none; with neither, the
  // game's clock stands at 1970 (the engine alone reads no time).
  Clock& (*clock)() = nullptr;
};

}  // namespace rollbook
