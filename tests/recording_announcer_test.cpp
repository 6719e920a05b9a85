// The headless announcer keeps the newest lines, and only a bounded tail of
// them: a harness that lives through a whole fuzzing run stays small.
#include <gtest/gtest.h>

#include <string>

#include "front/headless/headless.hpp"

namespace rollbook::headless {
namespace {

TEST(RecordingAnnouncer, KeepsABoundedTailOfTheNewestLinesInOrder) {
  RecordingAnnouncer a;
  constexpr std::size_t said = 10 * RecordingAnnouncer::kept + 7;
  for (std::size_t i = 0; i < said; ++i) {
    a.announce("line " + std::to_string(i));
    ASSERT_LE(a.lines.size(), 2 * RecordingAnnouncer::kept) << "after line " << i;
    ASSERT_GE(a.lines.size(), std::min(i + 1, RecordingAnnouncer::kept)) << "after line " << i;
  }
  EXPECT_EQ(a.lines.back(), "line " + std::to_string(said - 1));
  // The tail is whole: the lines it keeps are the last ones, with no gap.
  const std::size_t first = said - a.lines.size();
  for (std::size_t k = 0; k < a.lines.size(); ++k)
    ASSERT_EQ(a.lines[k], "line " + std::to_string(first + k));
}

TEST(RecordingAnnouncer, AFewLinesAreAllKept) {
  RecordingAnnouncer a;
  for (const char* line : {"3D6: 12 (6, 4, 2)", "Stats", "Strength 11"}) a.announce(line);
  EXPECT_EQ(a.lines, (std::vector<std::string>{"3D6: 12 (6, 4, 2)", "Stats", "Strength 11"}));
}

}  // namespace
}  // namespace rollbook::headless
