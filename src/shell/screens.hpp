// What stands on each screen, and what the engine is handed to build them.
#pragma once

#include "draw/art.hpp"
#include "shell/rooms.hpp"

namespace rollbook {

class Game;
struct TabLayout;

// One row per screen, in the order of Room; the table itself lives in app/,
// where every room meets, so the engine and the rooms never include it.
struct ScreenRow {
  Room room;
  const TabLayout* tab;     // the tab drawn lit while it is shown; null for none
  void (*art)(ArtPen&);     // its art below the tab bar; null for none
  void (*populate)(Game&);  // makes its components; null for none
  bool has_tab_bar;
  const char* spoken;  // said when it is entered
};

// What whoever builds a Game hands it: the components that live for the
// whole run, and how each screen is made and drawn.
struct GameRooms {
  // Made once at start-up, in start-up order.
  void (*add_whole_run_components)(Game&);
  // Makes the components of a screen that is being entered.
  void (*populate_room)(Game&, Room);
  // Draws a screen's art: background, tab bar, labels and button faces.
  void (*draw_room_art)(ArtPen&, Room);
};

}  // namespace rollbook
