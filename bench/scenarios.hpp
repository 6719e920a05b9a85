// Each screen in its heaviest state, for the frame benchmarks and for
// counting a frame's instructions under callgrind: the same setups for both.
#pragma once

#include <span>
#include <string_view>

#include "platform/headless/headless.hpp"

namespace rollbook::bench {

struct Scenario {
  const char* name;
  const char* what;
  void (*setup)(headless::Harness& h);
  // Runs before every measured frame, for states that need feeding (flashes).
  void (*before_frame)(headless::Harness& h) = nullptr;
};

std::span<const Scenario> scenarios();
const Scenario* find_scenario(std::string_view name);

// One measured frame of a scenario.
inline void run_frame(const Scenario& s, headless::Harness& h) {
  if (s.before_frame) s.before_frame(h);
  h.game().frame(Pointer{});
}

}  // namespace rollbook::bench
