#include "presets/slot_kinds.hpp"

#include <cmath>

namespace rollbook {

int slot_kind_code(double value) {
  const bool known =
      value >= 0 && value < static_cast<double>(slot_kinds.size()) && value == std::floor(value);
  return known ? static_cast<int>(value) : 0;
}

int slot_count(double amount) {
  if (!(amount > 0)) return 0;  // NaN too
  if (amount >= max_slot_count) return max_slot_count;
  return static_cast<int>(std::floor(amount));
}

}  // namespace rollbook
