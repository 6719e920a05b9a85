// What the game takes for a Save.sav: text, or a file with a section of its
// own; and at most 10,000 lines and 1 MB of lines it does not use. A file
// beyond that is kept as it is, like one that could not be read: the start
// says why, and only a second press of Save replaces it.
#include "savefile/save_limits.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/guarded_store.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/store_messages.hpp"

namespace rollbook {
namespace {

constexpr int save_x = 16, tab_y = 10;

std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// UTF-16 little-endian, with or without its byte-order mark.
std::string utf16(const std::string& ascii, bool mark) {
  std::string out = mark ? "\xFF\xFE" : "";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

const std::string profile1 = "[Save]\nprofile=1\n[Save1]\nstrength=12\nhitdice=8\n";

// `n` lines of `line` after profile 1.
std::string with_lines(std::size_t n, const std::string& line) {
  std::string s = profile1;
  for (std::size_t i = 0; i < n; ++i) s += line + "\n";
  return s;
}

std::string with_keys(std::size_t n) {
  std::string s = profile1 + "[Notes]\n";
  for (std::size_t i = 0; i < n; ++i) s += "k" + std::to_string(i) + "=1\n";
  return s;
}

std::string tens_of_megabytes() {
  std::string s = profile1;
  const std::string junk = "filler_key_that_the_app_never_reads=\"0123456789abcdef\"\n";
  while (s.size() < (24u << 20)) s += junk;
  return s;
}

const std::string not_text = "it is not a text file and holds no Rollbook section";
const std::string too_many = "it holds more than 10,000 lines that Rollbook does not use";
const std::string too_big = "it holds more than 1 MB of lines that Rollbook does not use";

struct Bytes {
  const char* name;
  std::string bytes;
  std::string why;  // "" for a file the game takes
};

// Lines made only of our own keys, given again, count: they are kept too.
std::string known_keys_again(std::size_t n) { return with_lines(n, "strength=3"); }

// A file whose one profile is profile n, with every key of its own that
// counts per profile (the name, the 24 marks), then `notes` lines of notes.
std::string only_profile(int n, std::size_t notes) {
  const std::string k = std::to_string(n);
  std::string s = "[Save]\nprofile=" + k + "\n[Save" + k + "]\nprofilename" + k + "=\"Wren\"\n";
  for (int i = 1; i <= 24; ++i) s += "prof" + std::to_string(i) + "=1\n";
  for (std::size_t i = 0; i < notes; ++i) s += "#\n";
  return s;
}

const Bytes cases[] = {
    // Text, or ours: taken.
    {"empty", "", ""},
    {"ours", profile1, ""},
    {"utf16_with_its_mark", utf16(profile1, true), ""},
    {"plain_text_of_no_section", "shopping list\nmilk\n", ""},
    {"ours_with_a_nul", std::string("[Save1]\nstr\0ength=5\n", 20), ""},
    {"ours_in_latin1",
     "[Save1]\nprofilename1=Ren\xE9"
     "e\n",
     ""},
    {"half_the_lines_not_utf8", "caf\xE9\ncaf\xE9\nok\nok\n", ""},
    {"exactly_10000_lines", with_lines(10000, "; a note"), ""},
    {"exactly_10000_keys", with_keys(9999), ""},  // with the [Notes] header
    {"our_keys_are_not_counted",
     [] {
       std::string s = "[Save1]\n";
       for (int i = 1; i <= 24; ++i) s += "prof" + std::to_string(i) + "=1\n";
       return s + with_lines(9999, "#").substr(profile1.size());
     }(),
     ""},
    {"a_megabyte_name", "[Save1]\nprofilename1=\"" + std::string(4u << 20, 'a') + "\"\n", ""},
    // Any of the four profiles is ours, the last as the first.
    {"only_save1_at_the_bound", only_profile(1, 10000), ""},
    {"only_save4_at_the_bound", only_profile(4, 10000), ""},
    {"only_save4_with_a_nul", std::string("[Save4]\nstr\0ength=5\n", 20), ""},
    {"exactly_1_MiB", with_lines(1, "; " + std::string(max_kept_bytes - 3, 'x')), ""},
    // Taken as no save at all.
    {"random_bytes", random_bytes(64 * 1024, 7), not_text},
    {"utf16_without_its_mark", utf16(profile1, false), not_text},
    {"nul_and_no_section", std::string("notes\0\nmore\n", 12), not_text},
    {"latin1_of_no_section", "caf\xE9\nna\xEFve\nok\n", not_text},
    {"10001_lines", with_lines(10001, "; a note"), too_many},
    {"10001_keys", with_keys(10000), too_many},
    {"10001_blank_lines", with_lines(10001, ""), too_many},
    {"our_keys_given_again", known_keys_again(10001), too_many},
    {"lines_of_no_section", with_lines(1, "[Save2") + with_lines(10000, "strength=1"), too_many},
    {"only_save1_a_line_past", only_profile(1, 10001), too_many},
    {"only_save4_a_line_past", only_profile(4, 10001), too_many},
    {"a_byte_over_1_MiB", with_lines(1, "; " + std::string(max_kept_bytes - 2, 'x')), too_big},
    {"tens_of_megabytes", tens_of_megabytes(), too_many},
};

class SaveLimits : public testing::TestWithParam<Bytes> {};

TEST_P(SaveLimits, TheReaderSaysWhy) {
  EXPECT_EQ(save_unreadable_reason(GetParam().bytes), GetParam().why);
}

// A refused file: the start says why, the values are the defaults, and
// only the second press of Save, right after the question, replaces it.
TEST_P(SaveLimits, ARefusedFileIsKeptUntilSaveIsPressedTwice) {
  const Bytes& c = GetParam();
  headless::Harness h(c.bytes);
  h.frames(1);
  if (c.why.empty()) {
    EXPECT_EQ(h.game().notice().text, "");
    return;
  }
  EXPECT_EQ(h.game().notice().text,
            "Save.sav could not be read (" + c.why +
                "). Rollbook started with the default values and leaves the file as it is. To "
                "replace it with this profile, press Save twice.");
  EXPECT_EQ(h.state().strength, 10);
  h.press(save_x, tab_y);
  EXPECT_EQ(h.store.bytes, c.bytes);
  h.press(save_x, tab_y);
  ASSERT_TRUE(h.store.bytes);
  EXPECT_NE(*h.store.bytes, c.bytes);
  EXPECT_EQ(IniFile::parse(*h.store.bytes).number("Save1", "strength"), 10);
}

TEST_P(SaveLimits, AnImportOfARefusedFileIsRefused) {
  const Bytes& c = GetParam();
  if (c.why.empty()) return;
  // Bytes that are no text hold no profile, and are told so first.
  EXPECT_EQ(import_refusal(c.bytes, "big.sav"),
            c.why == not_text ? "big.sav holds no Rollbook profile; nothing changed"
                              : "big.sav cannot be imported (" + c.why + "); nothing changed");
}

// The file at the bound is read as any other: its one profile comes back.
TEST(SaveLimitsProfile, TheLastProfileAloneIsReadLikeTheFirst) {
  for (int n : {1, 4}) {
    headless::Harness h(only_profile(n, 10000));
    h.frames(1);
    EXPECT_EQ(h.game().notice().text, "") << n;
    EXPECT_EQ(h.state().profile, n);
    EXPECT_EQ(current_profile_name(h.state()), "Wren") << n;
    EXPECT_EQ(h.state().prof[mark_count - 1], 1) << n;
  }
}

// The most bytes a save may write: exactly that many are written, one byte
// more is refused before the disk is asked, the old bytes stay, and the
// player is told why.
TEST(SaveLimitsSize, ASaveOfExactlyTheBoundIsWrittenAndOneByteMoreIsRefused) {
  headless::MemoryStore disk;
  GuardedStore store(disk);
  ASSERT_TRUE(store.replace(std::string(max_save_bytes, 'x')));
  ASSERT_TRUE(disk.bytes);
  EXPECT_EQ(disk.bytes->size(), max_save_bytes);
  EXPECT_EQ(disk.writes, 1);

  EXPECT_FALSE(store.replace(std::string(max_save_bytes + 1, 'x')));
  EXPECT_EQ(store.failure(), StoreFailure::too_large);
  EXPECT_EQ(disk.writes, 1) << "refused before the disk is asked";
  EXPECT_EQ(disk.bytes->size(), max_save_bytes);
  EXPECT_EQ(store_failure_text("Not saved", store.failure(), StorePlace::disk),
            "Not saved: the save would be larger than 64 MB");
}

INSTANTIATE_TEST_SUITE_P(Table, SaveLimits, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollbook
