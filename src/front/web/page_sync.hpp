// What the page shows beside the canvas, brought up to date after each
// frame: the control layer from the game's list, the History's new results
// and the frame's announcements in the live region.
#pragma once

#include <cstdint>

#include "app/front_end.hpp"

namespace rollbook::web {

class LiveRegion;

class PageSync {
 public:
  // After a frame: whatever changed goes to the page. The control list is
  // made afresh (a string a control) at once when `settle` says a press was
  // taken or the game has come to rest, else at most every 200 ms: while
  // something moves, no frame pays for it.
  void after_frame(GameFace& face, LiveRegion& live, bool settle);
  // The list the layer's buttons stand for: a button's press and an arrow
  // key go by it, whatever the game's list has become since.
  const ControlList& shown() const { return shown_; }

  // The layer's button with the keyboard focus, -1 for none.
  int focus = -1;

 private:
  ControlList shown_;
  std::uint64_t controls_version_ = ~std::uint64_t{0};
  double controls_at_ms_ = -1e9;
  // The History as the page lists it; the first frame lists what a start kept.
  std::uint64_t history_version_ = 0;
  std::uint64_t history_generation_ = 0;
};

}  // namespace rollbook::web
