// The slowest typed roll found within the bounds: a thousand dice of 10000
// faces, exploded three times to 1300 dice, then raised and kept in turn, so
// each keep sorts them again; read, rolled and said as the roll field does.
// It must stay well under a millisecond. Beside it the worst with repeats
// and sheet names: twenty rolls of fifty such dice each, a sheet's name in
// each, and the longest label, so the bounds over all the rolls are met.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "dice/typed_roll.hpp"
#include "platform/services.hpp"

using namespace rollbook;

namespace {

// A fixed sequence of faces, so every run rolls the same.
struct SteadyRandom : Random {
  void seed_from_clock() override {}
  int range(int lo, int hi) override {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return lo + static_cast<int>((state >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
  }
  std::uint64_t state = 1;
};

const char* const worst_text = "1000d10000!<10000!<10000!<10000mi2kh999mi3kl998mi4";

void BM_TypedRollWorst(benchmark::State& state) {
  SteadyRandom random;
  for (auto _ : state) {
    const TypedRoll r = parse_typed_roll(worst_text);
    const TypedResult res = roll_typed(r, random);
    benchmark::DoNotOptimize(res.line.data());
  }
}
BENCHMARK(BM_TypedRollWorst)->Name("typed_roll/worst");

std::string repeats_worst_text() {
  std::string label;
  for (int k = 0; k < typed_max_label_chars; ++k) label += "\xc3\xa9";  // two bytes each
  return "20 50d10000!<10000!<10000!<10000mi2kh49mi3kl48mi4+@str # " + label;
}

void BM_TypedRollRepeatsWorst(benchmark::State& state) {
  SteadyRandom random;
  const std::string text = repeats_worst_text();
  SheetNumbers sheet;
  sheet.str = 3;
  for (auto _ : state) {
    const TypedRoll r = parse_typed_roll(text, sheet);
    // A text refused would time its error, not its roll.
    if (!r.ok()) {
      state.SkipWithError(r.error.c_str());
      break;
    }
    const TypedResult res = roll_typed(r, random);
    benchmark::DoNotOptimize(res.line.data());
  }
}
BENCHMARK(BM_TypedRollRepeatsWorst)->Name("typed_roll/repeats_sheet_worst");

}  // namespace
