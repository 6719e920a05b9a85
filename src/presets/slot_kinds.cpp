/*
 * Turns a slot's stored numbers into a valid kind code and a bounded count; NaN fails the
 * comparisons and gets code 0.
 */
#include "presets/slot_kinds.hpp"

#include <cmath>

namespace rollbook {

int slot_kind_code(double value) {
  const bool known =
      value >= 0 && value < static_cast<double>(slot_kinds.size()) && value == std::floor(value);
  return known ? static_cast<int>(value) : 0;
}

int slot_count(double amount) { return whole_in(amount, 0, max_file_slot_count); }

}  // namespace rollbook
