// What stands on each screen: its components and its art.
#pragma once

#include "platform/art.hpp"
#include "shell/rooms.hpp"

namespace rollbook {

class Game;

// Makes the components of a screen that is being entered.
void populate_room(Game& g, Room r);

// Draws a screen's art: background, labels and button faces.
void draw_room_art(ArtPen& pen, Room r);

}  // namespace rollbook
