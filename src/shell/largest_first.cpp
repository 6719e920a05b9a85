#include "shell/largest_first.hpp"

#include <cstddef>
#include <utility>

namespace rollbook {

namespace {

// Moves v[at] down the heap of the first n values, each no larger than
// those below it.
void sift_down(std::span<double> v, std::size_t at, std::size_t n) {
  for (;;) {
    std::size_t child = 2 * at + 1;
    if (child >= n) return;
    if (child + 1 < n && v[child + 1] < v[child]) ++child;
    if (!(v[child] < v[at])) return;
    std::swap(v[at], v[child]);
    at = child;
  }
}

}  // namespace

void sort_largest_first(std::span<double> values) {
  const std::size_t n = values.size();
  for (std::size_t i = n / 2; i-- > 0;) sift_down(values, i, n);
  // The smallest goes to the end, then the smallest of the rest before it.
  for (std::size_t end = n; end > 1; --end) {
    std::swap(values[0], values[end - 1]);
    sift_down(values, 0, end - 1);
  }
}

}  // namespace rollbook
