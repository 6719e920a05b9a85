// One press a frame: presses that arrive between frames wait here, and each
// frame takes the oldest, so a quick double tap is two presses, never one,
// never lost. (The shared room of the front ends will hold one for all.)
#pragma once

#include <deque>

#include "app/front_end.hpp"

namespace rollbook::front_template {

struct QueuedPress {
  Pointer pointer;
  bool held = false;  // a roll mode held down as it began (Shift, Ctrl)
  RollMode mode = RollMode::normal;
};

class PressQueue {
 public:
  void push(const QueuedPress& p) { waiting_.push_back(p); }
  bool empty() const { return waiting_.empty(); }
  // One frame with the oldest press (or none), its held mode for it alone.
  void run_frame(GameFace& face) {
    QueuedPress p;
    if (!waiting_.empty()) {
      p = waiting_.front();
      waiting_.pop_front();
    }
    if (p.held)
      face.frame_holding(p.pointer, p.mode);
    else
      face.frame(p.pointer);
  }

 private:
  std::deque<QueuedPress> waiting_;
};

}  // namespace rollbook::front_template
