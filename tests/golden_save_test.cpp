// Save.sav against golden files: each written once from the file's format
// (tests/golden/from_the_format.py, which shares no code with the program)
// and checked in. What the program writes must equal them byte for byte, and
// each reads as its sections and keys in their order. The keys added beside
// the format's 327 appear only where used, or where the file held them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "front/headless/headless.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "support/format_keys.hpp"
#include "support/presses.hpp"
#include "support/same_presets.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::MemoryStore;

std::string golden(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(ROLLBOOK_SOURCE_DIR) / "tests/golden" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "missing " << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Profile n with a value of its own in every key, as the golden files' script builds it.
const char* const sample_names[] = {"Aria Windrunner", "Brom \"the\" Stout", "  Cass of the Vale  ",
                                    "Dorn \\ the\nSecond"};

GlobalState sample_sheet(int n) {
  GlobalState g;
  g.profile = n;
  profile_name(g, n) = sample_names[n - 1];
  g.strength = 10 + n;
  g.dexterity = 14 - 2 * n;
  g.constitution = 8 + n;
  g.intelligence = n == 2 ? -5 : 9;
  g.wisdom = 13;
  g.charisma = 15 - n;
  g.proficiency = 1 + n;
  g.hitdice = 4 + 2 * n;
  g.dcustomn = 7 * n;
  g.diceamount = 10 * n;
  g.failures = n % 4;
  g.saves = (n + 1) % 4;
  for (int k = 1; k <= mark_count; ++k) g.prof[static_cast<std::size_t>(k - 1)] = (k + n) % 3 == 0;
  return g;
}

PresetRecord sample_presets(int n) {
  PresetRecord r;
  for (int p = 1; p <= preset_count; ++p) {
    PresetDefinition& d = r.make[static_cast<std::size_t>(p - 1)];
    d.name = "Attack " + std::to_string(p) + " of " + std::to_string(n);
    d.totalname = p % 2 ? "Damage" : "TOTAL";
    for (int s = 1; s <= preset_slots; ++s) {
      const auto i = static_cast<std::size_t>(s - 1);
      d.value[i] = (p + s + n) % 14;
      d.valueamount[i] = 1 + (p * s + n) % 10;
      d.usevalue[i] = (p + s + n) % 2;
    }
  }
  for (int k = 1; k <= resource_rows; ++k) {
    ResourceRow& row = r.rows[static_cast<std::size_t>(k - 1)];
    row.rq = (k * n) % 7;
    row.rqm = k + n;
    row.rn = (k % 2 ? "Spell slots " : "Resource ") + std::to_string(k);
  }
  return r;
}

void expect_same_profile(const GlobalState& a, const GlobalState& b, int n) {
  EXPECT_EQ(profile_name(a, n), profile_name(b, n));
  EXPECT_TRUE(same_profile_numbers(a, b, n));
}

void write(MemoryStore& mem, int n, const GlobalState& g, const PresetRecord& r) {
  SaveStore s(mem);
  write_profile(s, n, g, r);
  ASSERT_TRUE(s.close());
}

struct Profile {
  GlobalState sheet;
  PresetRecord presets = default_presets();
};
Profile read(MemoryStore& mem, int n) {
  Profile p;
  const SaveStore s(mem);
  read_character_keys(s, n, p.sheet);
  read_preset_keys(s, n, p.presets);
  return p;
}

// --- Each file's sections and keys, in order ---

struct Layout {
  const char* file;
  int profile;  // section Save's
  std::vector<std::pair<std::string, std::vector<std::string>>> sections;
};

std::vector<std::string> without(std::vector<std::string> keys,
                                 const std::vector<std::string>& gone) {
  std::erase_if(keys, [&](const std::string& k) {
    return std::find(gone.begin(), gone.end(), k) != gone.end();
  });
  return keys;
}

std::vector<Layout> layouts() {
  const std::vector<std::string> profile = {"profile"};
  const std::vector<std::string> used = {"hp",          "hpmax",      "hptemp",     "hitdicemax",
                                         "hitdiceleft", "conditions", "exhaustion", "rest1",
                                         "rest10",      "critrange"};
  const std::vector<std::string> gone = {"strength", "make4name", "rn2"};
  std::vector<Layout> all;
  for (int n = 1; n <= profile_count; ++n) {
    static const std::string names[] = {"fresh_save_1.sav", "fresh_save_2.sav", "fresh_save_3.sav",
                                        "fresh_save_4.sav"};
    all.push_back({names[n - 1].c_str(),
                   n,
                   {{"Save", profile}, {profile_section(n), format_keys::first_rules(n)}}});
  }
  Layout four{"four_profiles.sav", 4, {{"Save", profile}}};
  for (int n = 1; n <= profile_count; ++n)
    four.sections.push_back({profile_section(n), format_keys::first_rules(n)});
  all.push_back(four);
  Layout reset = four;
  reset.file = "four_profiles_reset_2.sav";
  reset.sections.erase(reset.sections.begin() + 2);
  all.push_back(reset);
  all.push_back({"profile_2_then_4.sav",
                 4,
                 {{"Save", profile},
                  {"Save2", format_keys::first_rules(2)},
                  {"Save4", format_keys::first_rules(4)}}});
  Layout removed = four;
  removed.file = "key_removed.sav";
  removed.sections[2].second = without(format_keys::first_rules(2), gone);
  all.push_back(removed);
  removed.file = "key_removed_saved.sav";
  removed.profile = 2;
  removed.sections[2].second = joined(without(format_keys::first_rules(2), gone), gone);
  all.push_back(removed);
  all.push_back({"added_keys_used.sav",
                 1,
                 {{"Save", profile}, {"Save1", joined(format_keys::first_rules(1), used)}}});
  for (const char* f : {"added_keys_as_read.sav", "added_keys_as_read_saved.sav"})
    all.push_back({f,
                   1,
                   {{"Save", profile},
                    {"Save1", joined(format_keys::first_rules(1), format_keys::table_added())}}});
  return all;
}

TEST(GoldenFiles, EachReadsAsItsSectionsAndKeysInOrder) {
  for (const Layout& l : layouts()) {
    SCOPED_TRACE(l.file);
    const IniFile f = IniFile::parse(golden(l.file));
    std::vector<std::string> names;
    for (const auto& s : l.sections) names.push_back(s.first);
    EXPECT_EQ(f.section_names(), names);
    for (const auto& [section, keys] : l.sections) EXPECT_EQ(f.key_names(section), keys) << section;
    EXPECT_EQ(f.number("Save", "profile"), l.profile);
    EXPECT_TRUE(f.lines_of_no_section().empty());
    for (const auto& s : l.sections) EXPECT_TRUE(f.unread_lines(s.first).empty()) << s.first;
  }
}

// A file as the program writes it reads and saves back without a byte changed:
// the added keys it holds at their defaults included.
TEST(GoldenFiles, ASaveOfWhatEachHoldsWritesNothing) {
  for (const Layout& l : layouts()) {
    SCOPED_TRACE(l.file);
    MemoryStore mem;
    mem.bytes = golden(l.file);
    const Profile p = read(mem, l.profile);
    write(mem, l.profile, p.sheet, p.presets);
    EXPECT_EQ(mem.writes, 0);
    EXPECT_EQ(*mem.bytes, golden(l.file));
  }
}

// --- What the program writes ---

// The first Save of a run with no file, after n - 1 presses of the profile
// tab: the format's 327 keys, the start values (a hit die of 1), no other.
class FreshSave : public testing::TestWithParam<int> {};

TEST_P(FreshSave, IsTheGoldenFileAndExportsAsIt) {
  const int n = GetParam();
  Harness h;
  for (int i = 1; i < n; ++i) presses::next_profile(h);
  presses::save(h);
  const std::string want = golden("fresh_save_" + std::to_string(n) + ".sav");
  ASSERT_TRUE(h.store.bytes);
  EXPECT_EQ(*h.store.bytes, want);
  EXPECT_EQ(h.face().export_save(), want);

  // Another profile read from it: every default, a hit die of 6.
  const int other = n % profile_count + 1;
  const Profile p = read(h.store, other);
  EXPECT_EQ(profile_name(p.sheet, other), "Profile " + std::to_string(other));
  EXPECT_EQ(p.sheet.hitdice, 6);
  EXPECT_EQ(p.sheet.prof, (std::array<double, mark_count>{}));
  expect_same_presets(p.presets, default_presets());
}

INSTANTIATE_TEST_SUITE_P(Profiles, FreshSave, testing::Values(1, 2, 3, 4));

TEST(GoldenSaves, FourProfilesSavedInTurnReadBackEveryValue) {
  MemoryStore mem;
  for (int n = 1; n <= profile_count; ++n) write(mem, n, sample_sheet(n), sample_presets(n));
  EXPECT_EQ(*mem.bytes, golden("four_profiles.sav"));
  for (int n = 1; n <= profile_count; ++n) {
    SCOPED_TRACE(n);
    const Profile p = read(mem, n);
    expect_same_profile(p.sheet, sample_sheet(n), n);
    expect_same_presets(p.presets, sample_presets(n));
  }
}

TEST(GoldenSaves, AResetOfProfileTwoDeletesItsSectionAlone) {
  Harness h(golden("four_profiles.sav"));  // starts on profile 4
  presses::next_profile(h);
  presses::next_profile(h);
  ASSERT_EQ(h.state().profile, 2);
  presses::stats(h);
  presses::reset(h);
  EXPECT_EQ(*h.store.bytes, golden("four_profiles_reset_2.sav"));
}

TEST(GoldenSaves, ProfileFourSavedAfterTwoLeavesTwoAsItWas) {
  MemoryStore mem;
  write(mem, 2, sample_sheet(2), sample_presets(2));
  const std::string first = *mem.bytes;
  write(mem, 4, sample_sheet(4), sample_presets(4));
  EXPECT_EQ(*mem.bytes, golden("profile_2_then_4.sav"));
  // Save2's lines byte for byte, up to the blank line before the new section.
  const std::string& after = *mem.bytes;
  const std::size_t two = after.find("[Save2]\n"), four = after.find("\n[Save4]\n");
  ASSERT_NE(four, std::string::npos);
  EXPECT_EQ(after.substr(two, four - two), first.substr(first.find("[Save2]\n")));
}

// Keys taken out by hand read as their defaults, the others as stored; a
// save of what was read puts them back at the end of their section.
TEST(GoldenSaves, KeysRemovedByHandReadAsDefaultsAndComeBackAtTheEnd) {
  MemoryStore mem;
  mem.bytes = golden("key_removed.sav");
  const Profile p = read(mem, 2);
  GlobalState sheet = sample_sheet(2);
  sheet.strength = 10;
  PresetRecord presets = sample_presets(2);
  presets.make[3].name = "Make 4";
  presets.rows[1].rn = "Resource 2";
  expect_same_profile(p.sheet, sheet, 2);
  expect_same_presets(p.presets, presets);
  write(mem, 2, p.sheet, p.presets);
  EXPECT_EQ(*mem.bytes, golden("key_removed_saved.sav"));
}

TEST(GoldenSaves, AddedKeysInUseAppearAfterTheFormatsKeys) {
  Harness h;
  TableValues& t = h.state().table;
  t.hp = 27;
  t.hpmax = 31;
  t.hptemp = 5;
  t.hitdicemax = 5;
  t.hitdiceleft = 3;
  set_condition(t, condition_named("poisoned"), true);
  set_condition(t, condition_named("prone"), true);
  t.exhaustion = 2;
  t.rest[0] = 1;
  t.rest[9] = 2;
  h.state().critrange = 19;
  h.frames(1);
  presses::save(h);
  EXPECT_EQ(*h.store.bytes, golden("added_keys_used.sav"));
  Harness again(*h.store.bytes);
  EXPECT_EQ(again.state().table, t);
  EXPECT_EQ(again.state().critrange, 19);
}

// A file that holds added keys keeps them, set back to the default or not.
TEST(GoldenSaves, AddedKeysTheFileHeldStayAtTheirDefaults) {
  Harness h(golden("added_keys_as_read.sav"));
  ASSERT_EQ(h.state().table.hp, 7);
  h.state().table.hp = 0;
  h.state().strength = 11;
  h.frames(1);
  presses::save(h);
  EXPECT_EQ(*h.store.bytes, golden("added_keys_as_read_saved.sav"));
}

}  // namespace
}  // namespace rollbook
