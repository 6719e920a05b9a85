// The tab bar along the top edge, rows 0 to 31.
#pragma once

#include "platform/art.hpp"
#include "shell/component.hpp"
#include "shell/rooms.hpp"

namespace rollbook {

class Game;

struct TabSpec {
  const char* label;
  Box rect;
  Room shows;  // the screen it opens (room_start for the save and profile tabs)
};

// Left to right, without gap or overlap from x 0 to 255.
inline constexpr TabSpec tab_save{"Save", {0, 0, 31, 31}, Room::room_start};
inline constexpr TabSpec tab_profile{"Prof", {32, 0, 62, 31}, Room::room_start};
inline constexpr TabSpec tab_make{"Make", {63, 0, 110, 31}, Room::room_make};
inline constexpr TabSpec tab_rolls{"Rolls", {111, 0, 158, 31}, Room::room_rolls};
inline constexpr TabSpec tab_stats{"Stats", {159, 0, 206, 31}, Room::room_stats};
inline constexpr TabSpec tab_dice{"Dice", {207, 0, 255, 31}, Room::room_dice};

// object_rolls, object_stats and object_dice: one kind, configured by its tab.
class NavigationTab : public Component {
 public:
  explicit NavigationTab(const TabSpec& tab) : tab(tab) {}
  void step(Game& g) override;

  const TabSpec& tab;
};

void add_navigation_tabs(Game& g);

// The faces of all six tabs, the one of the screen shown lit.
void draw_tab_bar_art(ArtPen& pen, Room shown);

}  // namespace rollbook
