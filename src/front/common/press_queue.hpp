// Presses waiting for their frames: a front end may take in several between
// two frames (a fast double click, two fingers), and the game takes one a
// frame, in order, none dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/front_end.hpp"
#include "platform/services.hpp"

namespace rollbook {

// A press with the choice a held key gave it as it began (Shift for
// advantage on the desktop), for that press alone.
struct QueuedPress {
  Pointer pointer;
  std::optional<RollMode> held;
};

class PressQueue {
 public:
  void push(const QueuedPress& p) { presses_.push_back(p); }
  void push(const Pointer& p) { presses_.push_back({p, std::nullopt}); }
  // The oldest press, taken out; with none waiting, a frame with no press.
  QueuedPress pop() {
    if (presses_.empty()) return {};
    const QueuedPress p = presses_.front();
    presses_.erase(presses_.begin());
    return p;
  }
  bool empty() const { return presses_.empty(); }
  std::size_t size() const { return presses_.size(); }

 private:
  // A few at most wait at a time: a vector, which the web build's size
  // pays less for than a deque.
  std::vector<QueuedPress> presses_;
};

}  // namespace rollbook
