// What the page shows beside the canvas, brought up to date after each
// frame: the control layer from the game's list, the History's new results
// and the frame's announcements in the live region.
#pragma once

#include <cstdint>

#include "shell/game.hpp"

namespace rollbook::web {

class LiveRegion;

class PageSync {
 public:
  // Hands the page its part of the game: its functions for the control
  // layer and the History.
  void start(const Game& game);
  // After a frame: whatever changed goes to the page.
  void after_frame(Game& game, LiveRegion& live);

  // The layer's button with the keyboard focus, -1 for none.
  int focus = -1;
  // The page cleared its History: the game's goes too.
  void clear_history(Game& game);

 private:
  ControlList shown_;
  std::uint64_t controls_version_ = ~std::uint64_t{0};
  std::uint64_t history_version_ = 0;
};

}  // namespace rollbook::web
