// The one uniform-integer draw behind every roll.
#include "platform/uniform.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "front/headless/headless.hpp"
#include "platform/clock_random.hpp"

namespace rollbook {
namespace {

// The chi-square value above which a fair die is failed, for `df` degrees of
// freedom. Wilson-Hilferty's cube-root normal approximation at z = 4.753, the
// one-sided normal point of p = 1e-6: a fair die fails about once in a
// million seeds, so the seven dice below together fail fewer than once in
// 100,000 seeds, far less than once in a thousand. (For few degrees of
// freedom the approximation lies above the exact point, which only makes a
// false failure rarer.) A broken draw lies far beyond: a die that never shows
// one face gives a chi-square near a million / faces.
double chi_square_limit(int df) {
  const double z = 4.753;
  const double v = 2.0 / (9.0 * df);
  return df * std::pow(1 - v + z * std::sqrt(v), 3);
}

class FairDie : public testing::TestWithParam<int> {};

TEST_P(FairDie, AMillionRollsAreUniformAndReachBothEnds) {
  const int faces = GetParam();
  constexpr int rolls = 1'000'000;
  Generator gen(20261223u);
  std::vector<long> seen(static_cast<std::size_t>(faces) + 1, 0);
  for (int i = 0; i < rolls; ++i) {
    const int v = uniform_int(gen, 1, faces);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, faces);
    ++seen[static_cast<std::size_t>(v)];
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[static_cast<std::size_t>(faces)], 0);
  const double expected = static_cast<double>(rolls) / faces;
  double chi = 0;
  for (int v = 1; v <= faces; ++v) {
    const double d = seen[static_cast<std::size_t>(v)] - expected;
    chi += d * d / expected;
  }
  EXPECT_LT(chi, chi_square_limit(faces - 1)) << "d" << faces;
}

INSTANTIATE_TEST_SUITE_P(Dice, FairDie, testing::Values(4, 6, 8, 10, 12, 20, 40),
                         [](const auto& info) { return "d" + std::to_string(info.param); });

struct RangeCase {
  int lo, hi;
};

TEST(UniformInt, EveryRangeStaysInItsBoundsAndAnEmptyOneGivesLo) {
  Generator gen(7u);
  const RangeCase cases[] = {{1, 1},
                             {-5, 5},
                             {-3, -1},
                             {0, 1},
                             {INT_MIN, INT_MAX},
                             {INT_MAX - 1, INT_MAX},
                             {INT_MIN, INT_MIN + 2},
                             {1, 1'000'000}};
  for (const RangeCase& c : cases)
    for (int i = 0; i < 2000; ++i) {
      const int v = uniform_int(gen, c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LE(v, c.hi) << c.lo << ".." << c.hi;
    }
  EXPECT_EQ(uniform_int(gen, 1, 0), 1);  // a die of no faces
  EXPECT_EQ(uniform_int(gen, 6, -6), 6);
  EXPECT_EQ(uniform_int(gen, INT_MAX, INT_MIN), INT_MAX);
}

TEST(UniformInt, IsWhatTheGameAndTheHeadlessFallbackDraw) {
  ClockRandom clock;
  clock.seed(99);
  headless::ScriptedRandom scripted;
  scripted.fallback.seed(99);
  Generator gen(99u);
  for (int i = 0; i < 1000; ++i) {
    const int want = uniform_int(gen, 1, 20);
    ASSERT_EQ(clock.range(1, 20), want) << i;
    ASSERT_EQ(scripted.range(1, 20), want) << i;
  }
  EXPECT_EQ(clock.range(3, 2), 3);
}

}  // namespace
}  // namespace rollbook
