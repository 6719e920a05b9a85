// The random generator front ends use: a Mersenne twister seeded from the clock.
#pragma once

#include <chrono>

#include "platform/services.hpp"
#include "platform/uniform.hpp"

namespace rollbook {

class ClockRandom : public Random {
 public:
  void seed_from_clock() override {
    engine_.seed(static_cast<Generator::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  }
  void seed(unsigned s) { engine_.seed(s); }
  int range(int lo, int hi) override { return uniform_int(engine_, lo, hi); }

 private:
  Generator engine_{5489u};
};

}  // namespace rollbook
