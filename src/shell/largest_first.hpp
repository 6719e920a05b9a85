// Dice values largest first, as the rolls list and keep them. One small
// heap sort for every roll (at most a thousand values) instead of the
// library's sort, which the web build pays for in bytes for each type.
#pragma once

#include <span>

namespace rollbook {

void sort_largest_first(std::span<double> values);

}  // namespace rollbook
