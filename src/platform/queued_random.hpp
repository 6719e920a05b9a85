// A random generator whose next values can be set from outside: each range
// asked for takes the first waiting value (brought into that range), and
// with none waiting the clock-seeded generator answers. The web page offers
// it to its browser tests; with nothing set it is plain ClockRandom.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/clock_random.hpp"

namespace rollbook {

class QueuedRandom : public Random {
 public:
  // More than any test sets; a page that is handed more keeps the first.
  static constexpr std::size_t max_waiting = 4096;

  void seed_from_clock() override { fallback_.seed_from_clock(); }
  int range(int lo, int hi) override {
    if (next_ == waiting_.size()) return fallback_.range(lo, hi);
    const int v = waiting_[next_++];
    if (next_ == waiting_.size()) clear();
    return std::clamp(v, lo, std::max(lo, hi));
  }
  void push(int value) {
    if (waiting() < max_waiting) waiting_.push_back(value);
  }
  void clear() {
    waiting_.clear();
    next_ = 0;
  }
  std::size_t waiting() const { return waiting_.size() - next_; }

 private:
  // A vector and the index of the next value: the web build is spared the
  // double-ended queue's code (1 KB gzip).
  std::vector<int> waiting_;
  std::size_t next_ = 0;
  ClockRandom fallback_;
};

}  // namespace rollbook
