// A random generator whose next values can be set from outside: each range
// asked for takes the first waiting value (brought into that range), and
// with none waiting the clock-seeded generator answers. The web page offers
// it to its browser tests; with nothing set it is plain ClockRandom.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>

#include "platform/clock_random.hpp"

namespace rollbook {

class QueuedRandom : public Random {
 public:
  // More than any test sets; a page that is handed more keeps the first.
  static constexpr std::size_t max_waiting = 4096;

  void seed_from_clock() override { fallback_.seed_from_clock(); }
  int range(int lo, int hi) override {
    if (waiting_.empty()) return fallback_.range(lo, hi);
    const int v = waiting_.front();
    waiting_.pop_front();
    return std::clamp(v, lo, std::max(lo, hi));
  }
  void push(int value) {
    if (waiting_.size() < max_waiting) waiting_.push_back(value);
  }
  void clear() { waiting_.clear(); }
  std::size_t waiting() const { return waiting_.size(); }

 private:
  std::deque<int> waiting_;
  ClockRandom fallback_;
};

}  // namespace rollbook
