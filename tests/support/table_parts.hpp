// The at-the-table parts a test reaches into: the counters, the table's
// steps and values, and values with only the hit points set.
#pragma once

#include <cstddef>

#include "front/headless/headless.hpp"
#include "support/parts.hpp"
#include "table/at_table.hpp"

namespace rollbook::table_parts {

using headless::Harness;

inline ResourceRow& counter(Harness& h, int r) {
  return parts::master(h).resources->rows[static_cast<std::size_t>(r - 1)];
}
inline AtTable& table(Harness& h) { return *at_table(h.game()); }
inline TableValues& values(Harness& h) { return h.state().table; }

inline TableValues hp(double current, double max, double temp) {
  TableValues t;
  t.hp = current;
  t.hpmax = max;
  t.hptemp = temp;
  return t;
}

}  // namespace rollbook::table_parts
