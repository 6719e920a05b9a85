// The one uniform-integer draw of the program: every die roll comes through
// here, over one Mersenne twister.
#pragma once

#include <cstdint>
#include <random>

namespace rollbook {

using Generator = std::mt19937;  // 32 random bits a draw

// A uniform integer in lo..hi, both ends included, with no modulo bias: a
// draw x maps to floor(x * n / 2^32), and the draws that would give the low
// values one extra chance (the first 2^32 mod n of each block) are thrown
// back (Lemire's multiply-and-reject). An empty range (lo > hi) gives lo,
// so a die with no faces still shows a sound 1. Any source of 32 random
// bits a call serves (tests hand it scripted ones).
template <class Bits = Generator>
int uniform_int(Bits& gen, int lo, int hi) {
  static_assert(Bits::min() == 0 && Bits::max() == UINT32_MAX, "32 random bits a draw");
  if (hi <= lo) return lo;
  const auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
  std::uint32_t x = static_cast<std::uint32_t>(gen());
  if (n == 0) return static_cast<int>(static_cast<std::int64_t>(lo) + x);  // all 2^32 values
  std::uint64_t m = static_cast<std::uint64_t>(x) * n;
  auto low = static_cast<std::uint32_t>(m);
  if (low < n) {
    const std::uint32_t reject_below = static_cast<std::uint32_t>(-n) % n;  // 2^32 mod n
    while (low < reject_below) {
      x = static_cast<std::uint32_t>(gen());
      m = static_cast<std::uint64_t>(x) * n;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(m >> 32));
}

}  // namespace rollbook
