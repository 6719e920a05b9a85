// What stands on each screen: one row per screen, in the order of Room.
#pragma once

#include "draw/art.hpp"
#include "shell/rooms.hpp"

namespace rollbook {

class Game;
struct TabLayout;

struct ScreenRow {
  Room room;
  const char* name;
  const TabLayout* tab;     // the tab drawn lit while it is shown; null for none
  void (*art)(ArtPen&);     // its art below the tab bar; null for none
  void (*populate)(Game&);  // makes its components; null for none
  bool has_tab_bar;
};

// Defined with the table in app/, where every room meets; the shell sees only
// these declarations, so no room includes another.
const ScreenRow& screen_row(Room r);

// The components made once at start-up, object_controller first, which live
// for the whole run.
void add_whole_run_components(Game& g);

// Makes the components of a screen that is being entered.
void populate_room(Game& g, Room r);

// Draws a screen's art: background, tab bar, labels and button faces.
void draw_room_art(ArtPen& pen, Room r);

}  // namespace rollbook
