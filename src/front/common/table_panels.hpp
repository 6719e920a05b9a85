// The table's panels a window draws over the canvas: the hit-point panel
// and the profile list, with what the last step said and the History entry
// a copy takes.
#pragma once

#include <string>

#include "draw/canvas.hpp"

namespace rollbook {

class Game;

struct TablePanels {
  bool table = false;     // the hit-point panel shows
  bool profiles = false;  // the profile list shows
  int history_pick = 0;   // the History entry a copy takes, 0 the newest
  std::string said;       // the panel's last step
  Canvas picture;         // what shows while one of them does

  bool shown() const { return table || profiles; }
};

// The panel or list over `under`, in panels.picture.
const Canvas& draw_panels(Game& g, const Canvas& under, TablePanels& panels);

}  // namespace rollbook
