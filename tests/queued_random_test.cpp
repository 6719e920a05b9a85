// The page's dice: values set from outside come first, each brought into
// the range asked for; then the generator answers again.
#include "platform/queued_random.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace rollbook {
namespace {

TEST(QueuedRandom, SetValuesComeFirstInOrderEachWithinItsRange) {
  struct Case {
    int value, lo, hi, want;
  };
  const std::vector<Case> cases = {
      {20, 1, 20, 20}, {1, 1, 20, 1}, {25, 1, 20, 20}, {0, 1, 6, 1},
      {-7, 1, 6, 1},   {9, 3, 3, 3},  {5, 4, 2, 4},  // an empty range gives its low end
  };
  QueuedRandom r;
  for (const Case& c : cases) r.push(c.value);
  for (const Case& c : cases)
    EXPECT_EQ(r.range(c.lo, c.hi), c.want) << c.value << " in " << c.lo << ".." << c.hi;
  EXPECT_EQ(r.waiting(), 0u);
}

TEST(QueuedRandom, WithNoneSetItIsTheSeededGenerator) {
  QueuedRandom q;
  ClockRandom plain;
  plain.seed(5489u);  // both start from the same default seed
  for (int i = 0; i < 200; ++i) ASSERT_EQ(q.range(1, 20), plain.range(1, 20));
  q.push(13);
  EXPECT_EQ(q.range(1, 20), 13);
  EXPECT_EQ(q.range(1, 20), plain.range(1, 20)) << "a set value takes no draw of the generator";
}

TEST(QueuedRandom, ClearDropsWhatWaitsAndTheQueueIsBounded) {
  QueuedRandom r;
  r.push(4);
  r.clear();
  EXPECT_EQ(r.waiting(), 0u);
  for (std::size_t i = 0; i < QueuedRandom::max_waiting + 10; ++i)
    r.push(static_cast<int>(i % 6) + 1);
  EXPECT_EQ(r.waiting(), QueuedRandom::max_waiting) << "a flood keeps the first values only";
  EXPECT_EQ(r.range(1, 6), 1);
  EXPECT_EQ(r.range(1, 6), 2);
}

}  // namespace
}  // namespace rollbook
