// The copy beside a file written in place, and the start's verdict on the
// file: every state a cut-short write can leave gets the old bytes back;
// a file made since (by hand, by another tool) is never written over.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/in_place_copy.hpp"

namespace rollbook {
namespace {

const std::string longer = "[Save1]\nprofilename1=\"Mira\"\nstrength=14\n;;;;;;;;;;;;\n";
const std::string shorter = "[Save1]\nprofilename1=\"Kes\"\nstrength=9\n";

CopyVerdict judge(const std::string& old_bytes, const std::string& new_bytes,
                  std::optional<std::string> now) {
  const std::string copy = in_place_copy(old_bytes, new_bytes);
  ReadCopy read;
  EXPECT_EQ(read_in_place_copy(copy, read), CopyForm::whole);
  EXPECT_EQ(read.old_bytes, old_bytes);
  EXPECT_EQ(read.new_bytes, new_bytes);
  return judge_in_place_copy(read, now ? std::optional<std::string_view>(*now) : std::nullopt);
}

// The new bytes written from the start over the old, `k` of them so far.
std::string killed_after(const std::string& old_bytes, const std::string& new_bytes,
                         std::size_t k) {
  std::string now = old_bytes;
  if (now.size() < k) now.resize(k);
  now.replace(0, k, new_bytes.substr(0, k));
  return now;
}

TEST(InPlaceCopy, EveryFileAKilledWriteLeavesIsPutBack) {
  for (const auto& [old_bytes, new_bytes] :
       {std::pair{longer, shorter}, std::pair{shorter, longer}, std::pair{longer, longer + "x"}}) {
    for (std::size_t k = 0; k <= new_bytes.size(); ++k) {
      SCOPED_TRACE(std::to_string(old_bytes.size()) + " to " + std::to_string(new_bytes.size()) +
                   ", killed after " + std::to_string(k));
      const std::string now = killed_after(old_bytes, new_bytes, k);
      EXPECT_EQ(judge(old_bytes, new_bytes, now),
                now == new_bytes ? CopyVerdict::finished : CopyVerdict::cut_short);
    }
    // Written whole, not yet cut to size; cut to size, the write ended.
    const std::string whole = killed_after(old_bytes, new_bytes, new_bytes.size());
    EXPECT_EQ(judge(old_bytes, new_bytes, whole),
              whole == new_bytes ? CopyVerdict::finished : CopyVerdict::cut_short);
    EXPECT_EQ(judge(old_bytes, new_bytes, new_bytes), CopyVerdict::finished);
  }
}

TEST(InPlaceCopy, WhatAPowerCutMayLeaveIsPutBack) {
  // Blocks of either version in any order, and a part past the old end
  // that never reached the disk.
  std::string mix = shorter;
  mix[3] = longer[3];
  mix[20] = longer[20];
  EXPECT_EQ(judge(longer, shorter, mix + longer.substr(shorter.size())), CopyVerdict::cut_short);
  std::string grown = killed_after(shorter, longer, 10);
  grown.resize(longer.size() - 4, '\0');
  EXPECT_EQ(judge(shorter, longer, grown), CopyVerdict::cut_short);
}

TEST(InPlaceCopy, AFileMadeSinceIsNeverPutBackOver) {
  std::string one_byte_off = killed_after(longer, shorter, 12);
  one_byte_off[30] = '#';  // neither version has it there
  std::string zero_inside = longer;
  zero_inside[5] = '\0';  // a zero where the old file had its bytes
  const struct {
    const char* what;
    std::optional<std::string> now;
    CopyVerdict verdict;
  } cases[] = {
      {"repaired by hand, shorter than both", "[Save1]\nstrength=18\n", CopyVerdict::changed},
      {"the new size, other bytes", std::string(shorter.size(), 'x'), CopyVerdict::changed},
      {"a byte neither version has", one_byte_off, CopyVerdict::changed},
      {"a zero inside the old file", zero_inside, CopyVerdict::changed},
      {"one byte past the old size", longer + "\n", CopyVerdict::changed},
      {"one byte short of the new size", shorter.substr(0, shorter.size() - 1),
       CopyVerdict::changed},
      {"at the new size, a prefix of the old", longer.substr(0, shorter.size()),
       CopyVerdict::cut_short},
      {"empty", "", CopyVerdict::changed},
      {"removed", std::nullopt, CopyVerdict::removed},
  };
  for (const auto& c : cases) EXPECT_EQ(judge(longer, shorter, c.now), c.verdict) << c.what;
}

// The form earlier builds wrote: the old bytes after a line with the new
// bytes' size and checksum, not the bytes themselves.
TEST(InPlaceCopy, ACopyOfTheEarlierFormIsStillRead) {
  const std::string copy =
      "rollbook copy of the bytes before a save of 40 bytes, 18446744073709551615\n" + longer;
  ReadCopy read;
  ASSERT_EQ(read_in_place_copy(copy, read), CopyForm::whole);
  EXPECT_EQ(read.old_bytes, longer);
  EXPECT_FALSE(read.new_bytes);
  EXPECT_EQ(read.new_size, 40u);
  const auto verdict = [&](const std::string& now) { return judge_in_place_copy(read, now); };
  // Between the sizes, and past the new end the old bytes: what the write can have left.
  EXPECT_EQ(verdict(std::string(40, 'n') + longer.substr(40)), CopyVerdict::cut_short);
  EXPECT_EQ(verdict(std::string(40, 'n')), CopyVerdict::cut_short);
  EXPECT_EQ(verdict(longer), CopyVerdict::cut_short);
  EXPECT_EQ(verdict(std::string(39, 'n')), CopyVerdict::changed) << "one byte short";
  EXPECT_EQ(verdict(longer + ";"), CopyVerdict::changed) << "one byte past";
  EXPECT_EQ(verdict(std::string(40, 'n') + std::string(longer.size() - 40, '#')),
            CopyVerdict::changed)
      << "past the new end, other bytes than the old";
}

TEST(InPlaceCopy, OnlyOurOwnWholeCopiesAreRead) {
  const std::string copy = in_place_copy(longer, shorter);
  std::string flipped = copy;
  flipped.back() ^= 1;
  const struct {
    const char* what;
    std::string bytes;
    CopyForm form;
  } cases[] = {
      {"whole", copy, CopyForm::whole},
      {"a byte of the new bytes changed", flipped, CopyForm::damaged},
      {"one byte short", copy.substr(0, copy.size() - 1), CopyForm::damaged},
      {"one byte more", copy + "x", CopyForm::damaged},
      {"a first line without its numbers",
       "rollbook copy 2 of the bytes before a save and of it: \n", CopyForm::damaged},
      {"an earlier form without its checksum",
       "rollbook copy of the bytes before a save of 40 bytes\n", CopyForm::damaged},
      {"notes of mine", "notes\nof mine\n", CopyForm::none},
      {"no line end", "rollbook copy 2 of the bytes", CopyForm::none},
  };
  for (const auto& c : cases) {
    ReadCopy read;
    EXPECT_EQ(read_in_place_copy(c.bytes, read), c.form) << c.what;
  }
}

}  // namespace
}  // namespace rollbook
