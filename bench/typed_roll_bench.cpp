// The slowest typed roll found within the bounds: a thousand dice of 10000
// faces, exploded three times to 1300 dice, then raised and kept in turn, so
// each keep sorts them again; read, rolled and said as the roll field does.
// It must stay well under a millisecond.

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

}  // namespace
