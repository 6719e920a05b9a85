// One whole frame (step and draw into the canvas) of every scenario, start-up
// to the first drawn frame, and one save and one load of a full file.

#include <benchmark/benchmark.h>

#include "presets/make_master.hpp"
#include "savefile/save_cache.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_limits.hpp"
#include "savefile/save_store.hpp"
#include "scenarios.hpp"

using namespace rollbook;

namespace {

void frame(benchmark::State& state, const bench::Scenario* s) {
  headless::Harness h;
  h.random.fallback.seed(1);
  if (s->setup) s->setup(h);
  for (auto _ : state) {
    bench::run_frame(*s, h);
    benchmark::DoNotOptimize(h.face().canvas().data());
  }
}

const bool registered = [] {
  for (const bench::Scenario& s : bench::scenarios())
    benchmark::RegisterBenchmark(("frame/" + std::string(s.name)).c_str(), frame, &s);
  return true;
}();

// From nothing to the first frame drawn: the services, start-up with its
// loads, the first screen and its art.
void BM_StartUp(benchmark::State& state, std::string (*make_file)()) {
  const std::optional<std::string> file =
      make_file ? std::optional<std::string>(make_file()) : std::nullopt;
  for (auto _ : state) {
    // As a new process starts: nothing parsed yet (the last run's parse
    // dropped outside the timing, as no start-up does that).
    state.PauseTiming();
    forget_parsed_save();
    save_unreadable_reason("");  // and the reader's last answer, kept for other bytes
    state.ResumeTiming();
    headless::Harness h(file);
    h.frames(1);
    benchmark::DoNotOptimize(h.face().canvas().data());
  }
}
BENCHMARK_CAPTURE(BM_StartUp, no_file, nullptr)->Name("startup/no_file");
BENCHMARK_CAPTURE(BM_StartUp, four_profiles, bench::full_save_file)->Name("startup/four_profiles");
// The same with as many unused lines as a file may hold.
BENCHMARK_CAPTURE(BM_StartUp, at_the_bounds, bench::bounds_save_file)
    ->Name("startup/at_the_bounds");

// What the save tab does to the full file: open it, write a profile, close.
void BM_Save(benchmark::State& state) {
  headless::Harness h(bench::full_save_file());
  const PresetRecord& presets = h.find<ObjectMakeMaster>()->mirror;
  for (auto _ : state) {
    SaveStore s(h.store);
    h.state().strength = h.state().strength == 10 ? 11 : 10;  // a change, so it writes
    write_profile(s, 4, h.state(), presets);
    s.close();
  }
}
BENCHMARK(BM_Save)->Name("save/four_profiles");

// What a profile load reads from the full file: open it (parsed afresh), every
// key of a profile.
void BM_Load(benchmark::State& state) {
  headless::MemoryStore store;
  store.bytes = bench::full_save_file();
  for (auto _ : state) {
    // A file not parsed yet, as at a start or after a write.
    state.PauseTiming();
    forget_parsed_save();
    state.ResumeTiming();
    const SaveStore s(store);
    GlobalState g;
    read_character_keys(s, 4, g);
    PresetRecord r = default_presets();
    read_preset_keys(s, 4, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Load)->Name("load/four_profiles");

}  // namespace

BENCHMARK_MAIN();
