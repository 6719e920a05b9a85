// One whole frame (step and draw into the canvas) on the dice screen.
#include <benchmark/benchmark.h>

#include "platform/headless/headless.hpp"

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

}  // namespace

BENCHMARK_MAIN();
