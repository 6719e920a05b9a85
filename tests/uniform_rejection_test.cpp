// The uniform draw's rejection, draw by draw: which 32-bit draws it throws
// back and that it keeps throwing back until one is taken. A chi-square
// cannot see a bias of one draw in 2^32; a scripted source can.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/uniform.hpp"

namespace rollbook {
namespace {

// Hands out the given draws in order and counts them.
struct ScriptedBits {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT32_MAX; }
  result_type operator()() {
    if (next >= draws.size()) {
      ADD_FAILURE() << "asked for draw " << next + 1 << " of " << draws.size();
      return UINT32_MAX;  // a draw no range throws back, so a broken loop ends
    }
    return draws[next++];
  }
  std::vector<result_type> draws;
  std::size_t next = 0;
};

// The draw x whose product x * n leaves `low` in its lower 32 bits (n odd).
std::uint32_t draw_leaving(std::uint32_t n, std::uint32_t low) {
  std::uint32_t inverse = n;  // Newton's iteration for n^-1 mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2u - n * inverse;
  return low * inverse;
}

// Which value a draw that is taken maps to: the upper 32 bits of x * n.
int value_of(std::uint32_t x, std::uint32_t n, int lo) {
  return lo + static_cast<int>((static_cast<std::uint64_t>(x) * n) >> 32);
}

struct Boundary {
  int lo, hi;
  std::uint32_t threshold;  // 2^32 mod n: a draw leaving less is thrown back
};

class RejectionBoundary : public testing::TestWithParam<Boundary> {};

TEST_P(RejectionBoundary, ThrowsBackBelowTwoToTheThirtyTwoModNAndTakesTheRest) {
  const Boundary& b = GetParam();
  const auto n = static_cast<std::uint32_t>(b.hi - b.lo + 1);
  ASSERT_EQ(b.threshold, static_cast<std::uint32_t>((std::uint64_t{1} << 32) % n));
  // Just under the threshold: thrown back, and the next draw is taken.
  const std::uint32_t under = draw_leaving(n, b.threshold - 1);
  const std::uint32_t at = draw_leaving(n, b.threshold);
  ScriptedBits bits{{under, at}};
  EXPECT_EQ(uniform_int(bits, b.lo, b.hi), value_of(at, n, b.lo));
  EXPECT_EQ(bits.next, 2u);
  // At the threshold: taken at once.
  ScriptedBits once{{at}};
  EXPECT_EQ(uniform_int(once, b.lo, b.hi), value_of(at, n, b.lo));
  EXPECT_EQ(once.next, 1u);
  // Low parts from n up are never thrown back, nor is the top draw.
  ScriptedBits high{{draw_leaving(n, n), UINT32_MAX}};
  EXPECT_EQ(uniform_int(high, b.lo, b.hi), value_of(draw_leaving(n, n), n, b.lo));
  EXPECT_EQ(uniform_int(high, b.lo, b.hi), b.hi);
}

// Odd sizes, where 2^32 mod n and (2^32 - 1) mod n differ by one and a low
// part of exactly the smaller exists.
INSTANTIATE_TEST_SUITE_P(OddSizes, RejectionBoundary,
                         testing::Values(Boundary{1, 3, 1}, Boundary{1, 7, 4}, Boundary{-2, 2, 1},
                                         Boundary{0, 999'998, 971'590},
                                         Boundary{1, 1'000'001, 963'002}));

TEST(Rejection, KeepsThrowingBackUntilADrawIsTaken) {
  const std::uint32_t n = 7;  // 2^32 mod 7 is 4
  const std::uint32_t taken = draw_leaving(n, 4);
  ScriptedBits bits{{draw_leaving(n, 0), draw_leaving(n, 3), draw_leaving(n, 1), draw_leaving(n, 2),
                     draw_leaving(n, 3), taken, 12345u}};
  EXPECT_EQ(uniform_int(bits, 1, 7), value_of(taken, n, 1));
  EXPECT_EQ(bits.next, 6u);
}

TEST(Rejection, APowerOfTwoThrowsNothingBack) {
  // 2^32 mod 4 is 0: every draw is taken, 0 as well, each to its quarter.
  ScriptedBits bits{{0u, 1u, 0x40000000u, 0xBFFFFFFFu, UINT32_MAX}};
  EXPECT_EQ(uniform_int(bits, 1, 4), 1);
  EXPECT_EQ(uniform_int(bits, 1, 4), 1);
  EXPECT_EQ(uniform_int(bits, 1, 4), 2);
  EXPECT_EQ(uniform_int(bits, 1, 4), 3);
  EXPECT_EQ(uniform_int(bits, 1, 4), 4);
  EXPECT_EQ(bits.next, 5u);
}

TEST(Rejection, AD20ThrowsBackTheSixteenLowestProductsOnly) {
  // 2^32 mod 20 is 16; 20 x mod 2^32 is a multiple of 4, so 0, 4, 8 and 12
  // are thrown back and 16 is taken.
  const std::uint32_t n = 20;
  const auto leaving = [](std::uint32_t low) { return draw_leaving(5, low / 4); };
  for (std::uint32_t low : {0u, 4u, 8u, 12u, 16u}) {
    ASSERT_EQ(static_cast<std::uint32_t>(static_cast<std::uint64_t>(leaving(low)) * n), low * 1u)
        << low;
  }
  ScriptedBits bits{{leaving(0), leaving(4), leaving(8), leaving(12), leaving(16)}};
  EXPECT_EQ(uniform_int(bits, 1, 20), value_of(leaving(16), n, 1));
  EXPECT_EQ(bits.next, 5u);
}

TEST(Rejection, TheWholeRangeTakesEveryDrawAsItIs) {
  ScriptedBits bits{{0u, UINT32_MAX}};
  EXPECT_EQ(uniform_int(bits, INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(uniform_int(bits, INT32_MIN, INT32_MAX), INT32_MAX);
  ScriptedBits none{{}};
  EXPECT_EQ(uniform_int(none, 5, 5), 5);  // one value: no draw at all
  EXPECT_EQ(none.next, 0u);
}

}  // namespace
}  // namespace rollbook
