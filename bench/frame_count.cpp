// Sets up one scenario and runs its frames, for callgrind to count what a
// frame costs: the count with N frames less the count with none, over N.
//   valgrind --tool=callgrind rollbook_frame_count SCENARIO N
#include <cstdio>
#include <cstdlib>

#include "scenarios.hpp"

int main(int argc, char** argv) {
  using namespace rollbook::bench;
  const Scenario* s = argc == 3 ? find_scenario(argv[1]) : nullptr;
  if (!s) {
    std::fprintf(stderr, "usage: rollbook_frame_count SCENARIO FRAMES\nscenarios:");
    for (const Scenario& each : scenarios()) std::fprintf(stderr, " %s", each.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  rollbook::headless::Harness h;
  h.random.fallback.seed(1);
  if (s->setup) s->setup(h);
  const int frames = std::atoi(argv[2]);
  for (int i = 0; i < frames; ++i) run_frame(*s, h);
  return 0;
}
