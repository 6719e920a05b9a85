// The random generator front ends use: a Mersenne twister seeded from the clock.
#pragma once

#include <chrono>
#include <random>

#include "platform/services.hpp"

namespace rollbook {

class ClockRandom : public Random {
 public:
  void seed_from_clock() override {
    engine_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  }
  void seed(unsigned s) { engine_.seed(s); }
  int range(int lo, int hi) override {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
  }

 private:
  std::mt19937 engine_{5489u};
};

}  // namespace rollbook
