// The rolls' own sort: largest first, every value kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "shell/largest_first.hpp"

namespace rollbook {
namespace {

// Takes the case by value, so sorting the copy leaves the caller's vector in its first order for
// the sort under test.
std::vector<double> sorted_by_library(std::vector<double> v) {
  std::sort(v.begin(), v.end(), std::greater<>());
  return v;
}

TEST(LargestFirst, SortsAsTheLibraryDoes) {
  std::mt19937 random(7);
  std::vector<std::vector<double>> cases = {{},
                                            {3},
                                            {1, 2},
                                            {2, 1},
                                            {4, 4, 4},
                                            {1, 2, 3, 4, 5},
                                            {5, 4, 3, 2, 1},
                                            {0.5, -1, 20, 20, 1, -0.0, 3}};
  for (const int n : {7, 100, 1000}) {  // a thousand dice is the most a roll has
    std::vector<double> v(static_cast<std::size_t>(n));
    // Of the three sizes only 7 divides by 7, so seven dice draw from 1 to 6 and must repeat a
    // value, while the rolls of 100 and 1000 draw from 1 to 1000.
    for (double& x : v) x = std::uniform_int_distribution<int>(1, n % 7 == 0 ? 6 : 1000)(random);
    cases.push_back(v);
  }
  for (std::vector<double>& v : cases) {
    // Worked out before the next line, which sorts v in place.
    const std::vector<double> want = sorted_by_library(v);
    sort_largest_first(v);
    EXPECT_EQ(v, want);
  }
}

}  // namespace
}  // namespace rollbook
