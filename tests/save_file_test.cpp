// Save.sav through the store and the key tables: round trips of every key
// group, defaults, the write order, deletion, and writes that fail.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "support/fake_store.hpp"
#include "support/format_keys.hpp"
#include "support/same_presets.hpp"

namespace rollbook {
namespace {

using headless::MemoryStore;

// The first rules' keys of a profile section; the table's come after them.
constexpr std::size_t first_rules_keys = 327;

// A sheet where every field differs from its default and from the others.
GlobalState sample_sheet(int n, const std::string& name) {
  GlobalState g;
  g.profile = n;
  // The other three names are all "other", so a read or write that strays into another profile's
  // name shows in the comparison.
  g.profilename1 = g.profilename2 = g.profilename3 = g.profilename4 = "other";
  (n == 1   ? g.profilename1
   : n == 2 ? g.profilename2
   : n == 3 ? g.profilename3
            : g.profilename4) = name;
  // Several values shift with n so that no two profiles share a sheet: strength is 12 for profile
  // 1 and 15 for profile 4.
  g.strength = 11 + n;
  g.dexterity = -99;
  g.constitution = 99;
  g.intelligence = 3;
  g.wisdom = 4;
  g.charisma = 5 + n;
  g.proficiency = 7;
  g.hitdice = 12;
  g.saves = 2;
  g.failures = 3;
  g.diceamount = 40;
  g.dcustomn = 33;
  // Alternate marks are set and the pattern flips with n: mark 0 is set for odd n, mark 1 for even
  // n.
  for (std::size_t k = 0; k < mark_count; ++k) g.prof[k] = (k + static_cast<std::size_t>(n)) % 2;
  g.critrange = n % 2 == 1 ? 19 : 18;
  g.table.hp = 20 + n;
  g.table.hpmax = 40;
  g.table.hptemp = n;
  g.table.hitdicemax = 10;
  g.table.hitdiceleft = n + 1;
  // Condition n and the last one are set, which also tries the end of the list.
  set_condition(g.table, n, true);
  set_condition(g.table, condition_count - 1, true);
  g.table.exhaustion = n;
  // Gives 1 or 2, neither of them the default, so every rest key is written: for n = 1 row 0 holds
  // 2 and row 1 holds 1.
  for (std::size_t k = 0; k < resource_rows; ++k)
    g.table.rest[k] = static_cast<double>(1 + (k + static_cast<std::size_t>(n)) % 2);
  for (std::size_t l = 0; l < slot_levels; ++l) {
    // Maxima run 2, 3, 4 and up while the used count is 1 or 2, so no level has more used than it
    // holds and no key is left at its default.
    g.caster.slotmax[l] = static_cast<double>(l + 2);
    g.caster.slotused[l] = static_cast<double>((l + static_cast<std::size_t>(n)) % 2 + 1);
  }
  g.caster.pactmax = 4;
  g.caster.pactlevel = 2 + n;
  g.caster.pactused = n % 3 + 1;
  g.caster.spellability = n + 1;
  g.caster.concentration = 1;
  // Quotes, a semicolon, a hash, brackets and an equals sign can all mean something in an INI
  // file, so the text must be stored in a way that brings them back as characters.
  g.caster.concentrationspell = "Hold \"Person\" ; #[Save2]=";
  return g;
}

PresetRecord sample_presets(int n) {
  PresetRecord r;
  for (std::size_t p = 0; p < preset_count; ++p) {
    // The line break followed by a section head would start a new section if it reached the file
    // raw; the leading spaces would be lost if the value were trimmed.
    r.make[p].name = "  Fire bolt \"" + std::to_string(p) + "\"\n[Save9]\n";
    r.make[p].totalname = "dmg=" + std::to_string(n);
    for (std::size_t s = 0; s < preset_slots; ++s) {
      // Values stay within 0 to 13, amounts within 1 to 10 and the use flag is 0 or 1: preset 2,
      // slot 3 with n = 1 gets 6, 7 and 1.
      r.make[p].value[s] = static_cast<double>((p + s + static_cast<std::size_t>(n)) % 14);
      r.make[p].valueamount[s] = static_cast<double>(1 + (p * s) % 10);
      r.make[p].usevalue[s] = static_cast<double>((p + s) % 2);
    }
  }
  for (std::size_t k = 0; k < resource_rows; ++k) {
    r.rows[k].rq = static_cast<double>(k * 3 + static_cast<std::size_t>(n));
    r.rows[k].rqm = static_cast<double>(100 + k);
    r.rows[k].rn = "; ki # " + std::to_string(k) + " ";
  }
  return r;
}

// Compares the simple fields one at a time so that a failure names the field; table and caster are
// compared whole. The profile number is left out.
void expect_same_sheet(const GlobalState& a, const GlobalState& b) {
  EXPECT_EQ(a.profilename1, b.profilename1);
  EXPECT_EQ(a.profilename2, b.profilename2);
  EXPECT_EQ(a.profilename3, b.profilename3);
  EXPECT_EQ(a.profilename4, b.profilename4);
  EXPECT_EQ(a.strength, b.strength);
  EXPECT_EQ(a.dexterity, b.dexterity);
  EXPECT_EQ(a.constitution, b.constitution);
  EXPECT_EQ(a.intelligence, b.intelligence);
  EXPECT_EQ(a.wisdom, b.wisdom);
  EXPECT_EQ(a.charisma, b.charisma);
  EXPECT_EQ(a.proficiency, b.proficiency);
  EXPECT_EQ(a.hitdice, b.hitdice);
  EXPECT_EQ(a.saves, b.saves);
  EXPECT_EQ(a.failures, b.failures);
  EXPECT_EQ(a.diceamount, b.diceamount);
  EXPECT_EQ(a.dcustomn, b.dcustomn);
  EXPECT_EQ(a.critrange, b.critrange);
  EXPECT_EQ(a.prof, b.prof);
  EXPECT_EQ(a.table, b.table);
  EXPECT_EQ(a.caster, b.caster);
}

class ProfileRoundTrip : public ::testing::TestWithParam<int> {};

// Writes through one SaveStore and reads through a second one on the same bytes, so the values
// have to go through what was stored.
TEST_P(ProfileRoundTrip, EveryKeyGroupReadsBack) {
  const int n = GetParam();
  const std::string name = "  Ærwen \"the\" =; #[Save3]\n<<<  ";
  MemoryStore mem;
  const GlobalState saved = sample_sheet(n, name);
  const PresetRecord presets = sample_presets(n);
  {
    SaveStore s(mem);
    write_profile(s, n, saved, presets);
    EXPECT_TRUE(s.close());
  }
  SaveStore s(mem);
  GlobalState loaded = sample_sheet(n, "overwritten");
  // critrange and caster start away from the saved values, so they match afterwards only if their
  // keys were read.
  loaded.critrange = 20;
  loaded.caster = CasterValues{};
  read_character_keys(s, n, loaded);
  expect_same_sheet(loaded, saved);
  PresetRecord back = default_presets();
  read_preset_keys(s, n, back);
  expect_same_presets(back, presets);
  EXPECT_EQ(s.read_number(save_section, profile_key, 0), n);
  // The section heads inside the name and the preset texts must not have become sections of their
  // own.
  EXPECT_EQ(s.file().section_names(), (std::vector<std::string>{"Save", profile_section(n)}));
  // The sample moves every added key off its default, so the full list is expected here, not just
  // the first rules' keys.
  EXPECT_EQ(s.file().key_names(profile_section(n)), format_keys::all(n));
}

// A profile's values are copied and compared by walking its keys, so a key
// added to the file is copied and compared with no list to extend: a copy
// of the sample over the defaults writes exactly the sample's lines, and a
// file differing from the sample in any one number key reads as different.
TEST_P(ProfileRoundTrip, ACopyTakesEveryKeyAndAComparisonSeesEachOne) {
  const int n = GetParam();
  // Gives the lines of the file that saving g as profile n makes. The inner block ends before the
  // bytes are read, since the store writes when it goes out of scope.
  const auto lines = [n](const GlobalState& g) {
    MemoryStore mem;
    {
      SaveStore s(mem);
      write_profile(s, n, g, default_presets());
    }
    std::vector<std::string> out;
    std::istringstream in(*mem.bytes);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const GlobalState sample = sample_sheet(n, "Kestrel");
  // Starts from the defaults, so a key that copy_profile_values missed would write the default's
  // line instead of the sample's.
  GlobalState copy;
  copy.profile = n;
  copy_profile_values(copy, sample, n);
  EXPECT_EQ(lines(copy), lines(sample));
  EXPECT_TRUE(same_profile_numbers(copy, sample, n));

  // Each line of the sample in turn as the defaults write it, or gone where
  // they write none (an added key left at its default).
  const std::vector<std::string> mine = lines(sample), plain = lines(copy = GlobalState{});
  // Finds the default's line for the same key. The equals sign is part of what is matched, so hp
  // does not find hpmax.
  const auto plain_line = [&plain](const std::string& line) -> std::optional<std::string> {
    const std::string key = line.substr(0, line.find('=') + 1);
    for (const std::string& p : plain)
      if (p.rfind(key, 0) == 0) return p;
    return std::nullopt;
  };
  int seen = 0;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // Heads and blank lines have no equals sign, so plain_line would search with an empty key and
    // match the first line it met.
    if (mine[i].empty() || mine[i].rfind("profilename", 0) == 0 || mine[i].front() == '[') continue;
    const std::optional<std::string> plain_form = plain_line(mine[i]);
    // Where the sample equals the default, as at the unset marks, swapping the line changes
    // nothing, so there is nothing to see.
    if (plain_form == mine[i]) continue;
    std::string bytes;
    // Rebuilds the file with just line i replaced by its default form, or dropped: for profile 1,
    // strength=12 becomes strength=10 and hp=21 goes.
    for (std::size_t j = 0; j < mine.size(); ++j)
      if (j != i)
        bytes += mine[j] + "\n";
      else if (plain_form)
        bytes += *plain_form + "\n";
    MemoryStore mem;
    mem.bytes = bytes;
    const SaveStore s(mem);
    GlobalState other = sample;
    read_character_keys(s, n, other);
    EXPECT_FALSE(same_profile_numbers(other, sample, n)) << "unseen: " << mine[i];
    ++seen;
  }
  // Guards against a loop that skips its way to a pass. The 17 are hp to exhaustion, seven keys,
  // with ten rest rows; the 24 are nine slot levels with two keys each and six more.
  EXPECT_GE(seen, 12 + mark_count / 2 + 17 + 1 + 24)
      << "the sheet's numbers, half the marks, the table's keys, critrange, the caster's";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileRoundTrip, ::testing::Values(1, 2, 3, 4));

TEST(SaveFile, OneSaveOfProfileOneMakesTwoSections) {
  MemoryStore mem;
  {
    SaveStore s(mem);
    write_profile(s, 1, GlobalState{}, default_presets());
  }
  const IniFile f = IniFile::parse(*mem.bytes);
  EXPECT_EQ(f.section_names(), (std::vector<std::string>{"Save", "Save1"}));
  EXPECT_EQ(f.key_names("Save"), std::vector<std::string>{"profile"});
  std::vector<std::string> first_rules = format_keys::all(1);
  // Keeps the first 327 names: a default sheet uses none of the added keys, so the section must
  // end there.
  first_rules.resize(first_rules_keys);
  EXPECT_EQ(f.key_names("Save1"), first_rules) << "the write order, and no added key unused";
  // A new sheet starts with hitdice 1, while a missing key reads as 6; the two defaults must not
  // be mixed up.
  EXPECT_EQ(f.text("Save1", "hitdice"), "1") << "the start value is written as it stands";
  EXPECT_EQ(mem.writes, 1);

  // Profile 2 from that file: every default.
  SaveStore s(mem);
  // Starts full of other values, so that each default has to be put there by the read; the other
  // three profiles' names stay as they were.
  GlobalState g = sample_sheet(2, "x");
  read_character_keys(s, 2, g);
  GlobalState want;
  want.profilename1 = want.profilename3 = want.profilename4 = "other";
  want.hitdice = 6;
  expect_same_sheet(g, want);
  PresetRecord r = sample_presets(2);
  read_preset_keys(s, 2, r);
  expect_same_presets(r, default_presets());
}

TEST(SaveFile, DefaultsAreThoseOfAnEmptyFile) {
  const PresetRecord d = default_presets();
  for (std::size_t p = 0; p < preset_count; ++p) {
    EXPECT_EQ(d.make[p].name, "Make " + std::to_string(p + 1));
    EXPECT_EQ(d.make[p].totalname, "TOTAL");
    for (std::size_t s = 0; s < preset_slots; ++s) {
      EXPECT_EQ(d.make[p].value[s], 0);
      EXPECT_EQ(d.make[p].valueamount[s], 1);
      EXPECT_EQ(d.make[p].usevalue[s], 0);
    }
  }
  for (std::size_t k = 0; k < resource_rows; ++k) {
    EXPECT_EQ(d.rows[k].rq, 1);
    EXPECT_EQ(d.rows[k].rqm, 1);
    EXPECT_EQ(d.rows[k].rn, "Resource " + std::to_string(k + 1));
  }
}

// No file, a file without the section, a section without the key: all defaults.
TEST(SaveFile, MissingFileSectionOrKeyReadsTheDefault) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"no file", std::nullopt},
      {"empty file", std::string()},
      {"other section", std::string("[Save1]\nstrength=15\n")},
      {"section without the keys", std::string("[Save3]\nunknown=1\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore mem;
    mem.bytes = c.bytes;
    SaveStore s(mem);
    GlobalState g = sample_sheet(3, "x");
    read_character_keys(s, 3, g);
    EXPECT_EQ(g.profilename3, "Profile 3");
    EXPECT_EQ(g.strength, 10);
    EXPECT_EQ(g.proficiency, 2);
    EXPECT_EQ(g.hitdice, 6);
    EXPECT_EQ(g.diceamount, 1);
    EXPECT_EQ(g.prof, (std::array<double, mark_count>{}));
    EXPECT_EQ(s.read_number(save_section, profile_key, 1), 1);
    EXPECT_TRUE(s.close());
    // For the first case this means bytes still holds nothing: opening and reading must not create
    // the file.
    EXPECT_EQ(mem.bytes, c.bytes) << "a read writes nothing";
    EXPECT_EQ(mem.writes, 0);
  }
}

TEST(SaveFile, KeyRemovedByHandReadsItsDefaultOthersStay) {
  MemoryStore mem;
  {
    SaveStore s(mem);
    write_profile(s, 2, sample_sheet(2, "Bo"), sample_presets(2));
  }
  std::string& b = *mem.bytes;
  // Keys count from 1 and the arrays from 0, so make4name is make[3] and rn2 is rows[1]. Strength
  // is 13 because n is 2.
  for (const char* line : {"strength=13\n", "make4name=", "rn2="}) {
    const auto at = b.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    // Takes out the whole line with its line break, so that the next key stays at the start of its
    // own line.
    b.erase(at, b.find('\n', at) - at + 1);
  }
  SaveStore s(mem);
  GlobalState g;
  read_character_keys(s, 2, g);
  EXPECT_EQ(g.strength, 10);
  EXPECT_EQ(g.dexterity, -99);
  EXPECT_EQ(g.profilename2, "Bo");
  PresetRecord r;
  read_preset_keys(s, 2, r);
  EXPECT_EQ(r.make[3].name, "Make 4");
  EXPECT_EQ(r.make[4].name, sample_presets(2).make[4].name);
  EXPECT_EQ(r.rows[1].rn, "Resource 2");
  EXPECT_EQ(r.rows[1].rq, sample_presets(2).rows[1].rq);
}

// The start-up state of a store of four saved profiles.
class FourProfiles : public ::testing::Test {
 protected:
  FourProfiles() {
    // Each save also records its number in the Save section, so after the loop the current profile
    // is 4.
    for (int n = 1; n <= profile_count; ++n) {
      SaveStore s(mem);
      write_profile(s, n, sample_sheet(n, "P" + std::to_string(n)), sample_presets(n));
    }
  }
  // One section as key=value lines in file order, so comparing two of these also catches keys that
  // moved.
  std::string section_text(const std::string& bytes, int n) {
    const IniFile f = IniFile::parse(bytes);
    std::ostringstream out;
    for (const auto& k : f.key_names(profile_section(n)))
      out << k << '=' << *f.text(profile_section(n), k) << '\n';
    return out.str();
  }
  MemoryStore mem;
};

TEST_F(FourProfiles, DeleteLeavesTheOtherSections) {
  const std::string before = *mem.bytes;
  {
    SaveStore s(mem);
    // The deletion shows at once in the same open store, before it is closed.
    s.delete_section(profile_section(2));
    GlobalState g = sample_sheet(2, "x");
    read_character_keys(s, 2, g);
    EXPECT_EQ(g.hitdice, 6);
    EXPECT_EQ(g.profilename2, "Profile 2");
  }
  const IniFile f = IniFile::parse(*mem.bytes);
  EXPECT_EQ(f.section_names(), (std::vector<std::string>{"Save", "Save1", "Save3", "Save4"}));
  for (int n : {1, 3, 4}) EXPECT_EQ(section_text(*mem.bytes, n), section_text(before, n));
  EXPECT_EQ(f.number("Save", "profile"), 4);
}

TEST_F(FourProfiles, SavingOneProfileLeavesTheOthers) {
  const std::string before = *mem.bytes;
  {
    SaveStore s(mem);
    write_profile(s, 2, sample_sheet(2, "renamed"), default_presets());
  }
  EXPECT_EQ(IniFile::parse(*mem.bytes).number("Save", "profile"), 2);
  for (int n : {1, 3, 4}) EXPECT_EQ(section_text(*mem.bytes, n), section_text(before, n));
  EXPECT_NE(section_text(*mem.bytes, 2), section_text(before, 2));
}

TEST_F(FourProfiles, SavingWhatIsStoredWritesNothing) {
  const int writes = mem.writes;
  SaveStore s(mem);
  // It has to be profile 4: that number is already in the Save section, and saving any other would
  // change it.
  write_profile(s, 4, sample_sheet(4, "P4"), sample_presets(4));
  EXPECT_TRUE(s.close());
  EXPECT_EQ(mem.writes, writes);
}

TEST_F(FourProfiles, UnknownSectionsAndKeysAreKept) {
  *mem.bytes = "[Mine]\nnote=\"keep me\"\n" + *mem.bytes + "[Save1]\nextra=5\n";
  {
    // The added text opens Save1 a second time at the end of the file; its key counts as part of
    // the one section and survives the save.
    SaveStore s(mem);
    write_profile(s, 1, GlobalState{}, default_presets());
  }
  const IniFile f = IniFile::parse(*mem.bytes);
  EXPECT_EQ(f.text("Mine", "note"), "keep me");
  EXPECT_EQ(f.number("Save1", "extra"), 5);
  EXPECT_EQ(f.section_names().front(), "Mine");
}

// An added key is written when it holds something besides its default or
// the file as read holds it: set back to its default it stays, in its line;
// never used, it is never added.
struct AddedCase {
  const char* what;
  const char* key;
  const char* file_line;  // in Save1 as read, "" for none
  // A plain function pointer, which a lambda without captures converts to.
  void (*set)(GlobalState&);
  const char* written;  // its line after the save, "" for none
};
void PrintTo(const AddedCase& c, std::ostream* os) { *os << c.what; }

class AddedKey : public testing::TestWithParam<AddedCase> {};

TEST_P(AddedKey, IsWrittenWhenUsedOrHeld) {
  const AddedCase& c = GetParam();
  MemoryStore mem;
  const std::string before = std::string("[Save]\nprofile=1\n[Save1]\nstrength=12\n") +
                             c.file_line + (*c.file_line ? "\n" : "");
  mem.bytes = before;
  GlobalState g;
  PresetRecord r = default_presets();
  {
    // Loads first, so g holds what the file holds and c.set changes only the field under test.
    const SaveStore s(mem);
    read_character_keys(s, 1, g);
    read_preset_keys(s, 1, r);
  }
  c.set(g);
  {
    SaveStore s(mem);
    write_profile(s, 1, g, r);
    ASSERT_TRUE(s.close());
  }
  const IniFile f = IniFile::parse(*mem.bytes);
  // The save fills in all 327 first-rule keys although the file held only strength of them; an
  // added key makes it 328.
  EXPECT_EQ(f.key_names("Save1").size(), first_rules_keys + (*c.written ? 1 : 0));
  // A line the file held stays in its place; a key added goes last.
  if (*c.file_line)
    EXPECT_NE(mem.bytes->find(std::string("\nstrength=12\n") + c.written + "\n"), std::string::npos)
        << *mem.bytes;
  else if (*c.written)
    EXPECT_TRUE(mem.bytes->ends_with(std::string("\n") + c.written + "\n")) << *mem.bytes;
  else
    EXPECT_FALSE(f.text("Save1", c.key)) << *f.text("Save1", c.key);
}

void unchanged(GlobalState&) {}
// A held line stays exactly as typed while it still reads as the same number, as HP = 0 does;
// hp=lots holds no number, so it is rewritten as hp=0. The first field also names the test, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, AddedKey,
    testing::Values(
        AddedCase{"hp_unused", "hp", "", unchanged, ""},
        AddedCase{"hp_used", "hp", "", [](GlobalState& g) { g.table.hp = 5; }, "hp=5"},
        AddedCase{"hp_set_back", "hp", "hp=5", [](GlobalState& g) { g.table.hp = 0; }, "hp=0"},
        AddedCase{"hp_held_at_default", "hp", "hp=0", unchanged, "hp=0"},
        AddedCase{"hp_held_in_another_case", "hp", "HP = 0", unchanged, "HP = 0"},
        AddedCase{"hp_held_holding_no_number", "hp", "hp=lots", unchanged, "hp=0"},
        AddedCase{"exhaustion_held_with_a_note", "exhaustion", "exhaustion=0 ; none yet", unchanged,
                  "exhaustion=0 ; none yet"},
        AddedCase{"rest10_used", "rest10", "", [](GlobalState& g) { g.table.rest[9] = 1; },
                  "rest10=1"},
        AddedCase{"conditions_unused", "conditions", "", unchanged, ""},
        AddedCase{"conditions_used", "conditions", "",
                  [](GlobalState& g) { set_condition(g.table, condition_named("poisoned"), true); },
                  "conditions=\"poisoned\""},
        AddedCase{"conditions_cleared", "conditions", "conditions=\"prone\"",
                  [](GlobalState& g) { set_condition(g.table, condition_named("prone"), false); },
                  "conditions=\"\""},
        AddedCase{"critrange_unused", "critrange", "", unchanged, ""},
        AddedCase{"critrange_used", "critrange", "", [](GlobalState& g) { g.critrange = 18; },
                  "critrange=18"},
        AddedCase{"critrange_set_back", "critrange", "critrange=19",
                  [](GlobalState& g) { g.critrange = 20; }, "critrange=20"},
        AddedCase{"slot3max_unused", "slot3max", "", unchanged, ""},
        AddedCase{"slot3max_used", "slot3max", "", [](GlobalState& g) { g.caster.slotmax[2] = 3; },
                  "slot3max=3"},
        AddedCase{"slot9used_used", "slot9used", "",
                  [](GlobalState& g) { g.caster.slotused[8] = 1; }, "slot9used=1"},
        AddedCase{"pactlevel_unused", "pactlevel", "", unchanged, ""},
        AddedCase{"pactlevel_used", "pactlevel", "", [](GlobalState& g) { g.caster.pactlevel = 5; },
                  "pactlevel=5"},
        AddedCase{"spellability_set_back", "spellability", "spellability=5",
                  [](GlobalState& g) { g.caster.spellability = 0; }, "spellability=0"},
        AddedCase{"concentrationspell_unused", "concentrationspell", "", unchanged, ""},
        AddedCase{"concentrationspell_used", "concentrationspell", "",
                  [](GlobalState& g) { g.caster.concentrationspell = "Bless"; },
                  "concentrationspell=\"Bless\""}),
    [](const auto& info) { return std::string(info.param.what); });

// The recovery copy writes a profile's keys with write_profile_keys, into a
// file of its own: the same rule, and every value reads back.
TEST(AddedKeys, AFileOfOurOwnHoldsOnlyThoseUsed) {
  const PresetRecord presets = sample_presets(3);
  GlobalState plain;
  plain.profilename3 = "Cass";
  IniFile unused;
  write_profile_keys(unused, 3, plain, presets);
  std::vector<std::string> first_rules = format_keys::all(3);
  first_rules.resize(first_rules_keys);
  EXPECT_EQ(unused.key_names("Save3"), first_rules);

  GlobalState used = sample_sheet(3, "Cass");
  IniFile all;
  write_profile_keys(all, 3, used, presets);
  EXPECT_EQ(all.key_names("Save3"), format_keys::all(3));
  for (const auto& [file, want] : {std::pair{&unused, &plain}, std::pair{&all, &used}}) {
    // Begins with every added key in use, so reading the first file must set the keys it lacks
    // back to their defaults.
    GlobalState g = sample_sheet(3, "overwritten");
    PresetRecord r = default_presets();
    read_profile_keys(IniFile::parse(file->serialise()), 3, g, r);
    EXPECT_EQ(g.profilename3, "Cass");
    EXPECT_TRUE(same_profile_numbers(g, *want, 3));
    expect_same_presets(r, presets);
  }
}

// The store answers false, and the caller's notice says why (from the byte
// store's failure()); it writes nothing of its own (stdio would weigh on the web build).
TEST(SaveStore, FailedWriteKeepsTheOldBytesAndSaysWhy) {
  fakes::RefusingStore fail("[Save]\nprofile=2\n");
  SaveStore s(fail);
  write_profile(s, 3, GlobalState{}, default_presets());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(s.close());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(fail.bytes, "[Save]\nprofile=2\n");
  // Closing again repeats the answer without another try, which is why just one write is counted.
  EXPECT_FALSE(s.close()) << "the answer stays";
  EXPECT_EQ(fail.writes, 1);
}

TEST(SaveStore, ClosesByItselfAndOnlyOnce) {
  MemoryStore mem;
  {
    SaveStore s(mem);
    s.write_text("Save1", "rn1", "x");
    EXPECT_TRUE(s.close());
  }
  // The store's destructor after an explicit close adds no second write.
  EXPECT_EQ(mem.writes, 1);
  {
    SaveStore s(mem);
    s.delete_section("Save2");  // none there: nothing changes
  }
  EXPECT_EQ(mem.writes, 1);
  EXPECT_FALSE(save_exists(*std::make_unique<MemoryStore>()));
  EXPECT_TRUE(save_exists(mem));
}

// Unreadable text, nan, inf and the overflowing 1e999 give the default, and so does an empty
// value; a quoted number is still a number, and -0 equals 0.
TEST(SaveStore, NumberKeyHoldingNoNumberReadsTheDefault) {
  MemoryStore mem;
  mem.bytes =
      "[Save1]\nstrength=strong\ndexterity=nan\nconstitution=\"inf\"\nwisdom=\"14.000000\"\n"
      "charisma=1e999\nintelligence=-0\nhitdice=\n";
  SaveStore s(mem);
  GlobalState g;
  read_character_keys(s, 1, g);
  EXPECT_EQ(g.strength, 10);
  EXPECT_EQ(g.dexterity, 10);
  EXPECT_EQ(g.constitution, 10);
  EXPECT_EQ(g.wisdom, 14);
  EXPECT_EQ(g.charisma, 10);
  EXPECT_EQ(g.intelligence, 0);
  EXPECT_EQ(g.hitdice, 6);
}

// Outside 1 to 4 neither writing nor reading does anything: not even the Save section's profile
// number is stored, so no file comes to be.
TEST(SaveKeys, OtherProfileNumbersTouchNothing) {
  for (int n : {0, 5, -1, 7}) {
    MemoryStore mem;
    SaveStore s(mem);
    write_profile(s, n, GlobalState{}, default_presets());
    GlobalState g = sample_sheet(1, "kept");
    read_character_keys(s, n, g);
    EXPECT_EQ(g.profilename1, "kept");
    EXPECT_TRUE(s.close());
    EXPECT_FALSE(mem.bytes.has_value());
  }
}

}  // namespace
}  // namespace rollbook
