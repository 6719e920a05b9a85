// Two sets of presets and counters field by field, each difference named
// with its preset or counter: the save tests' round trips compare them so.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "savefile/save_keys.hpp"

namespace rollbook {

inline void expect_same_presets(const PresetRecord& a, const PresetRecord& b) {
  for (std::size_t p = 0; p < preset_count; ++p) {
    SCOPED_TRACE("preset " + std::to_string(p + 1));
    EXPECT_EQ(a.make[p].name, b.make[p].name);
    EXPECT_EQ(a.make[p].totalname, b.make[p].totalname);
    EXPECT_EQ(a.make[p].value, b.make[p].value);
    EXPECT_EQ(a.make[p].valueamount, b.make[p].valueamount);
    EXPECT_EQ(a.make[p].usevalue, b.make[p].usevalue);
  }
  for (std::size_t k = 0; k < resource_rows; ++k) {
    SCOPED_TRACE("resource " + std::to_string(k + 1));
    EXPECT_EQ(a.rows[k].rq, b.rows[k].rq);
    EXPECT_EQ(a.rows[k].rqm, b.rows[k].rqm);
    EXPECT_EQ(a.rows[k].rn, b.rows[k].rn);
  }
}

}  // namespace rollbook
