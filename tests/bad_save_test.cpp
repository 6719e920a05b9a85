// Any bytes in Save.sav start the app: each bad file of the table loads to
// sound values, every screen runs over them, and a save writes a file that
// loads back to the same values with a good profile number. (Bytes that are
// no text, and files beyond the bounds of what is kept, are not taken for a
// save at all: tests/save_limits_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "disk_game.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "savefile/ini_file.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using presses::tab_y;

// A whole save of profile 2 with a few values of its own, as the app writes it.
std::string a_real_save() {
  Harness h;
  next_profile(h);
  h.state().strength = 13;
  h.state().profilename2 = "Quill";
  h.find<ObjectMakeMaster>()->preset(1).def.name = "Dagger";
  save(h);
  return *h.store.bytes;
}

struct BadFile {
  const char* name;
  std::function<std::string()> bytes;
  // After the first frame's clamp.
  double profile, strength, hitdice;
  std::string name2 = "";  // profilename of the current profile when it matters
};

std::string with_strength(const std::string& v) {
  return "[Save]\nprofile=1\n[Save1]\nstrength=" + v + "\n";
}

const BadFile bad_files[] = {
    {"empty", [] { return std::string(); }, 1, 10, 6},
    {"nul_bytes", [] { return std::string("[Save1]\nstr\0ength=5\nstrength=11\0\n", 33); }, 1, 10,
     6},
    {"no_line_ends", [] { return std::string(100000, '['); }, 1, 10, 6},
    {"truncated_in_a_text",
     [] {
       const std::string s = a_real_save();
       return s.substr(0, s.find("Quill") + 2);  // profilename2="Qu
     },
     2, 10, 6, "\"Qu"},
    {"truncated_in_the_presets",
     [] {
       const std::string s = a_real_save();
       return s.substr(0, s.find("make1name"));
     },
     2, 13, 1, "Quill"},
    // The codec keeps the first of a key given twice, and a section given
    // twice is one.
    {"duplicate_keys_first_wins",
     [] { return std::string("[Save]\nprofile=3\nprofile=2\n[Save3]\nstrength=4\nstrength=18\n"); },
     3, 4, 6},
    {"duplicate_sections_merge",
     [] {
       return std::string(
           "[Save1]\nstrength=5\n[Save2]\nstrength=6\n[Save1]\nstrength=7\nhitdice=8\n");
     },
     1, 5, 8},
    {"number_as_quoted_text", [] { return with_strength("\"15\""); }, 1, 15, 6},
    {"number_with_decimals_as_text", [] { return with_strength("\"15.000000\""); }, 1, 15, 6},
    {"word_for_a_number", [] { return with_strength("fifteen"); }, 1, 10, 6},
    {"number_and_junk", [] { return with_strength("15abc"); }, 1, 10, 6},
    {"nan", [] { return with_strength("nan"); }, 1, 10, 6},
    {"minus_nan", [] { return with_strength("-nan"); }, 1, 10, 6},
    {"infinity", [] { return with_strength("inf"); }, 1, 10, 6},
    {"minus_infinity", [] { return with_strength("-infinity"); }, 1, 10, 6},
    {"overflow_to_infinity", [] { return with_strength("1e999"); }, 1, 10, 6},
    {"huge", [] { return with_strength("1e308"); }, 1, 99, 6},
    {"minus_huge", [] { return with_strength("-1e308"); }, 1, -99, 6},
    {"minus_zero", [] { return with_strength("-0"); }, 1, 0, 6},
    {"fraction", [] { return with_strength("12.75"); }, 1, 12.75, 6},
    {"huge_hit_die", [] { return std::string("[Save1]\nhitdice=1e308\n"); }, 1, 10, 1000000},
    {"profile_7", [] { return std::string("[Save]\nprofile=7\n[Save1]\nstrength=3\n"); }, 1, 3, 6},
    {"profile_2_5", [] { return std::string("[Save]\nprofile=2.5\n[Save1]\nstrength=3\n"); }, 1, 3,
     6},
    {"profile_0", [] { return std::string("[Save]\nprofile=0\n[Save1]\nstrength=3\n"); }, 1, 3, 6},
    {"profile_minus_zero", [] { return std::string("[Save]\nprofile=-0\n"); }, 1, 10, 6},
    {"profile_nan", [] { return std::string("[Save]\nprofile=nan\n"); }, 1, 10, 6},
    {"profile_huge", [] { return std::string("[Save]\nprofile=1e308\n"); }, 1, 10, 6},
    {"profile_as_text", [] { return std::string("[Save]\nprofile=\"4\"\n[Save4]\nstrength=8\n"); },
     4, 8, 6},
    {"bom_crlf_blanks_comments",
     [] {
       return std::string(
           "\xEF\xBB\xBF; a comment\r\n[Save]\r\n profile = 2 \r\n[Save2]\r\n"
           "strength = 17\r\n# another\r\n");
     },
     2, 17, 6},
    {"broken_header_swallows_nothing",
     [] { return std::string("[Save1\nstrength=3\n[Save1]\nhitdice=4\n"); }, 1, 10, 4},
    {"control_characters_in_a_name",
     [] { return std::string("[Save1]\nprofilename1=\"a\\x01b\\x1b[2J\\x7f\\tc\\n#d\"\n"); }, 1, 10,
     6,
     "a\x01"
     "b\x1b[2J\x7f\tc\n#d"},
};

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, StartAndSaveBackSoundly) {
  const BadFile& c = GetParam();
  Harness h(c.bytes());
  h.frames(1);  // the clamp has run
  const GlobalState& s = h.state();
  EXPECT_EQ(s.profile, c.profile);
  EXPECT_EQ(s.strength, c.strength);
  EXPECT_EQ(s.hitdice, c.hitdice);
  const auto name = [&](const GlobalState& g) {
    const double p = g.profile;
    return p == 1   ? g.profilename1
           : p == 2 ? g.profilename2
           : p == 3 ? g.profilename3
                    : g.profilename4;
  };
  if (!c.name2.empty()) {
    EXPECT_EQ(name(s), c.name2);
  }
  // Every screen runs over what was read.
  for (int x : {80, 130, 180, 230}) {
    h.press(x, tab_y);
    h.frames(2);
  }
  stats(h);
  h.frames(1);
  EXPECT_EQ(h.text_at(49, 11)->text, std::to_string(static_cast<int>(c.profile)));
  // A save writes a good number, and the file loads back to the same values.
  const GlobalState before = s;
  save(h);
  const IniFile saved = IniFile::parse(h.store.bytes.value_or(""));
  EXPECT_EQ(saved.number("Save", "profile"), c.profile);
  Harness again(h.store.bytes);
  again.frames(1);
  EXPECT_EQ(again.state().profile, before.profile);
  EXPECT_EQ(again.state().strength, before.strength);
  EXPECT_EQ(again.state().hitdice, before.hitdice);
  EXPECT_TRUE(name(again.state()) == name(before));
}

// The same files on disk, through the real file store: the same start, and
// the save keeps every other section and every unread line as it was.
TEST_P(BadFiles, OnDiskTheSaveKeepsWhatItDidNotWrite) {
  const BadFile& c = GetParam();
  const disk::TempFolder temp;
  const auto file = temp.path / "Save.sav";
  const std::string original = c.bytes();
  disk::put(file, original);
  disk::DiskGame g(file);
  EXPECT_EQ(g.notice().text, "");
  EXPECT_EQ(g.state().profile, c.profile);
  EXPECT_EQ(g.state().strength, c.strength);
  EXPECT_EQ(g.state().hitdice, c.hitdice);
  save(g);
  EXPECT_EQ(g.notice().text, "");
  disk::expect_kept(original, disk::slurp(file),
                    "Save" + std::to_string(static_cast<int>(c.profile)));
}

INSTANTIATE_TEST_SUITE_P(Table, BadFiles, testing::ValuesIn(bad_files),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet as a save writes it, to compare two games by.
std::string sheet_of(const GlobalState& g) {
  std::string out = std::to_string(g.profile) + "|" + g.profilename1 + "|" + g.profilename2 + "|" +
                    g.profilename3 + "|" + g.profilename4;
  for (double v : {g.strength, g.dexterity, g.constitution, g.intelligence, g.wisdom, g.charisma,
                   g.proficiency, g.hitdice, g.saves, g.failures, g.diceamount, g.dcustomn})
    out += "|" + shortest_number(v);
  for (double m : g.prof) out += "|" + shortest_number(m);
  return out;
}

// A real save damaged at random: bytes flipped, cut, doubled or dropped.
// Each damaged file starts the app, survives a round of presses on the
// profile controls, and what it saves loads back to the same values.
TEST(DamagedSaves, EveryOneStartsAndSavesBackWhatItShows) {
  std::string real = a_real_save();
  {
    Harness more(real);  // profile 3 saved too, so there is more to damage
    next_profile(more);
    more.state().charisma = 4;
    save(more);
    real = *more.store.bytes;
  }
  std::mt19937 gen(2024);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(gen() % (n + 1)); };
  for (int round = 0; round < 100; ++round) {
    std::string bytes = real;
    for (int d = 1 + static_cast<int>(gen() % 6); d > 0; --d) {
      const std::size_t at = pick(bytes.size());
      switch (gen() % 5) {
        case 0:
          if (at < bytes.size()) bytes[at] = static_cast<char>(gen() & 0xFF);
          break;
        case 1:
          bytes.resize(at);
          break;
        case 2:
          bytes.insert(at, bytes.substr(pick(bytes.size()), 200));
          break;
        case 3:
          bytes.erase(at, 1 + gen() % 50);
          break;
        default:
          bytes.insert(at, 1, "\n\"=[]#;\\\r\0"[gen() % 10]);
      }
    }
    Harness h(bytes);
    h.frames(1);
    ASSERT_TRUE(h.state().profile >= 1 && h.state().profile <= profile_count) << round;
    stats(h);         // stats
    next_profile(h);  // a switch
    reset(h);         // a reset
    next_profile(h);  // another switch
    save(h);
    h.frames(1);
    Harness again(h.store.bytes);
    again.frames(1);
    const GlobalState& shown = h.state();
    ASSERT_EQ(again.state().profile, shown.profile) << round;
    // The current profile's values and name come back; the names of the
    // others are what their sections hold.
    GlobalState back = again.state();
    back.profilename1 = shown.profilename1, back.profilename2 = shown.profilename2;
    back.profilename3 = shown.profilename3, back.profilename4 = shown.profilename4;
    ASSERT_EQ(sheet_of(back), sheet_of(shown)) << round;
    const auto name = [](const GlobalState& g) {
      return g.profile == 1   ? g.profilename1
             : g.profile == 2 ? g.profilename2
             : g.profile == 3 ? g.profilename3
                              : g.profilename4;
    };
    ASSERT_TRUE(name(again.state()) == name(shown)) << round;
    ASSERT_EQ(again.find<ObjectMakeMaster>()->mirror.make[0].name,
              h.find<ObjectMakeMaster>()->mirror.make[0].name)
        << round;
  }
}

}  // namespace
}  // namespace rollbook
