// Each screen in its heaviest state, the tab bar with 17 live flashes and
// the bare floor: one list for the frame benchmarks, for counting a frame's
// instructions under callgrind and for scripts/bench.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "front/headless/headless.hpp"

namespace rollbook::bench {

struct Scenario {
  const char* name;
  const char* what;
  void (*setup)(headless::Harness& h);
  // Runs before every measured frame, for states that need feeding (flashes).
  void (*before_frame)(headless::Harness& h) = nullptr;
  // In place of the game's frame without a press: the floor's clear and
  // fill, or a frame with one.
  void (*instead)(headless::Harness& h) = nullptr;
};

std::span<const Scenario> scenarios();
const Scenario* find_scenario(std::string_view name);

// One measured frame of a scenario.
void run_frame(const Scenario& s, headless::Harness& h);

// Save.sav with all four profiles saved through the save tab, every text
// long and every number set: the heaviest file a user makes.
std::string full_save_file();

// The full file with as many lines the game does not use as it keeps: keys
// it has no use for in every profile section, and comment lines, up to
// 10,000 of them and about 1 MB (savefile/save_limits.hpp); one more and
// the file would be refused.
std::string bounds_save_file();

}  // namespace rollbook::bench
