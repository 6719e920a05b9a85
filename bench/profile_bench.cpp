// The frames of the profile controls over a file of four whole profiles, and
// over the same with as many lines the game does not use as it keeps.

#include <benchmark/benchmark.h>

#include "front/headless/headless.hpp"
#include "scenarios.hpp"
#include "shell/tab_bar.hpp"

using namespace rollbook;

namespace {

// The frame of a press on the profile tab: the character keys read, then the
// presets and counters reloaded, from a file of four whole profiles.
void BM_SwitchFrame(benchmark::State& state, std::string (*make_file)()) {
  headless::Harness h(make_file());
  for (auto _ : state) {
    h.press(tab_profile.rect.cx(), tab_profile.rect.cy());
    benchmark::DoNotOptimize(h.face().canvas().data());
  }
}
BENCHMARK_CAPTURE(BM_SwitchFrame, four_profiles, bench::full_save_file)
    ->Name("switch_frame/four_profiles");
// The same with as many unused lines as a file may hold.
BENCHMARK_CAPTURE(BM_SwitchFrame, at_the_bounds, bench::bounds_save_file)
    ->Name("switch_frame/at_the_bounds");

// The frame of a press on the save tab, with a value changed each time so
// that the file is written.
void BM_SaveFrame(benchmark::State& state, std::string (*make_file)()) {
  headless::Harness h(make_file());
  double v = 0;
  for (auto _ : state) {
    h.state().wisdom = (v = v < 20 ? v + 1 : 0);
    h.press(tab_save.rect.cx(), tab_save.rect.cy());
    benchmark::DoNotOptimize(h.store.bytes);
  }
}
BENCHMARK_CAPTURE(BM_SaveFrame, four_profiles, bench::full_save_file)
    ->Name("save_frame/four_profiles");
BENCHMARK_CAPTURE(BM_SaveFrame, at_the_bounds, bench::bounds_save_file)
    ->Name("save_frame/at_the_bounds");

}  // namespace
