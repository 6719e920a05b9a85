// One whole frame (step and draw into the canvas) on every screen.

#include <benchmark/benchmark.h>

#include "platform/headless/headless.hpp"
#include "sheet/check_table.hpp"
#include "sheet/roll_row_table.hpp"
#include "presets/make_master.hpp"

using namespace rollbook;

namespace {

void BM_DiceFrame(benchmark::State& state) {
  headless::Harness h;
  h.frames(20);  // flashes of start-up gone
  for (auto _ : state) {
    h.game().frame(Pointer{});
    benchmark::DoNotOptimize(h.game().canvas().data());
  }
}
BENCHMARK(BM_DiceFrame);

void BM_DiceFrameOverlay40(benchmark::State& state) {
  headless::Harness h;
  h.state().diceamount = 40;
  for (int i = 0; i < 40; ++i) h.random.queue.push_back(10 + i % 10);  // two digits each
  h.press(190, 290);                                                   // D20
  h.frames(20);
  for (auto _ : state) {
    h.game().frame(Pointer{});
    benchmark::DoNotOptimize(h.game().canvas().data());
  }
}
BENCHMARK(BM_DiceFrameOverlay40);

// Every check row rolled and marked, initiative and the hit die rolled, the
// death saves counted: the most the rolls screen draws.
void BM_RollsFrameAllRolledAndMarked(benchmark::State& state) {
  headless::Harness h;
  h.press(130, 10);  // Rolls
  h.state().proficiency = 6;
  h.state().hitdice = 12;
  h.state().saves = 2;
  h.state().failures = 1;
  for (const CheckSpec& c : check_rows) {
    h.press(c.mark_rect.cx(), c.mark_rect.cy());
    h.press(c.row.cx(), c.row.cy());
  }
  for (const RollRowSpec& r : roll_rows) h.press(r.rect.cx(), r.rect.cy());
  h.frames(20);
  for (auto _ : state) {
    h.game().frame(Pointer{});
    benchmark::DoNotOptimize(h.game().canvas().data());
  }
}
BENCHMARK(BM_RollsFrameAllRolledAndMarked);

void BM_StatsFrame(benchmark::State& state) {
  headless::Harness h;
  h.press(180, 10);  // Stats
  h.frames(20);
  for (auto _ : state) {
    h.game().frame(Pointer{});
    benchmark::DoNotOptimize(h.game().canvas().data());
  }
}
BENCHMARK(BM_StatsFrame);


// The preset screen after rolling a preset of eight slots of ten dice each.
void BM_PresetFrameRolled(benchmark::State& state) {
  headless::Harness h;
  h.press(80, 10);  // Make tab
  h.frames(1);
  ObjectMakeRoll& p = h.find<ObjectMakeMaster>()->preset(1);
  p.def.name = "Meteor swarm";
  for (std::size_t s = 0; s < 8; ++s) {
    p.def.value[s] = 6;  // D20
    p.def.valueamount[s] = 10;
    p.def.usevalue[s] = 1;
  }
  for (int i = 0; i < 80; ++i) h.random.queue.push_back(10 + i % 11);
  h.press(128, 250);  // roll
  h.frames(20);
  for (auto _ : state) {
    h.game().frame(Pointer{});
    benchmark::DoNotOptimize(h.game().canvas().data());
  }
}
BENCHMARK(BM_PresetFrameRolled);

void BM_ResourceFrame(benchmark::State& state) {
  headless::Harness h;
  h.press(80, 10);  // Make tab
  h.press(50, 40);  // toggle
  h.frames(20);
  for (auto _ : state) {
    h.game().frame(Pointer{});
    benchmark::DoNotOptimize(h.game().canvas().data());
  }
}
BENCHMARK(BM_ResourceFrame);

}  // namespace

BENCHMARK_MAIN();
