// The attacks' keys in Save.sav, after the critical range: written only
// when used, read back, carried by a save, a load, a switch, a reset, an
// import, Undo and the recovery copy like every other value of a profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/attack_book.hpp"
#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::choose;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;
using presses::undo;

const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\ncritrange=19\n"
    "[Save2]\nprofilename2=\"Brom\"\nattack1name=\"Axe\"\nattack1damage=\"1d12+3\"\n";

Attacks fighters() {
  Attacks a;
  a[0] = {"Longsword", "1d20+5", "1d8+3"};
  a[1] = {"Fire bolt", "", "2d10"};
  return a;
}

void give(Harness& h) {
  AttackBook& b = *attack_book(h.game());
  b.add(h.game(), "Longsword");
  b.set_hit(h.game(), 1, "1d20+5");
  b.set_damage(h.game(), 1, "1d8+3");
  b.add(h.game(), "Fire bolt");
  b.set_damage(h.game(), 2, "2d10");
  h.frames(1);
}

TEST(AttackKeys, ASaveWritesTheUsedOnesLastAndAProfileWithoutThemAsBefore) {
  Harness h("[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\n" +
            two_profiles.substr(two_profiles.find("[Save2]")));
  h.frames(1);
  h.state().critrange = 19;
  give(h);
  EXPECT_TRUE(h.game().unsaved()) << "they count for the unsaved mark";
  save(h);
  EXPECT_FALSE(h.game().unsaved());
  const IniFile f = IniFile::parse(*h.store.bytes);
  const std::vector<std::string> keys = f.key_names("Save1");
  ASSERT_GE(keys.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(keys.end() - 6, keys.end()),
            (std::vector<std::string>{"critrange", "attack1name", "attack1hit", "attack1damage",
                                      "attack2name", "attack2damage"}))
      << "after the critical range; an unused key is not written: attack2hit, attack3...";
  EXPECT_EQ(f.text("Save1", "attack1hit"), "1d20+5");
  EXPECT_EQ(f.text("Save1", "attack2damage"), "2d10");
  EXPECT_NE(h.store.bytes->find(
                "[Save2]\nprofilename2=\"Brom\"\nattack1name=\"Axe\"\nattack1damage=\"1d12+3\"\n"),
            std::string::npos)
      << "the other profile's bytes stay";
  EXPECT_TRUE(is_profile_key(1, "attack10damage"));
  EXPECT_TRUE(is_profile_key(3, "ATTACK4NAME"));
  EXPECT_FALSE(is_profile_key(1, "attack11name"));
  // A load reads them back.
  Harness again(*h.store.bytes);
  again.frames(1);
  EXPECT_EQ(again.state().attacks, fighters());
  EXPECT_FALSE(again.game().unsaved());
}

TEST(AttackKeys, ADeletedOneStaysWrittenEmptyOnceTheFileHeldIt) {
  Harness h(two_profiles);
  h.frames(1);
  next_profile(h);
  EXPECT_EQ(h.state().attacks[0], (Attack{"Axe", "", "1d12+3"}));
  attack_book(h.game())->remove(h.game(), 1);
  h.frames(1);
  save(h);
  const IniFile f = IniFile::parse(*h.store.bytes);
  EXPECT_EQ(f.text("Save2", "attack1name"), "");
  EXPECT_FALSE(f.text("Save2", "attack1hit"));
  Harness again(*h.store.bytes);
  again.frames(1);
  next_profile(again);
  EXPECT_EQ(again.state().attacks, Attacks{});
}

TEST(AttackKeys, ASwitchReadsTheOtherProfilesUndoBringsThemBackAndAResetClearsThem) {
  Harness h(two_profiles);
  h.frames(1);
  give(h);
  next_profile(h);
  EXPECT_EQ(h.state().attacks[0].name, "Axe");
  ASSERT_TRUE(undo(h)) << "the dropped attacks are offered back";
  EXPECT_EQ(h.state().attacks, fighters());
  stats(h);
  reset(h);
  EXPECT_EQ(h.state().attacks, Attacks{});
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().attacks, fighters());
}

TEST(AttackKeys, AnImportBringsThemAndUndoTakesThemBack) {
  Harness h;
  give(h);
  ASSERT_TRUE(profile_guard(h.game())->import_save(h.game(), two_profiles, "party.sav"));
  h.frames(1);
  EXPECT_EQ(h.state().attacks, Attacks{}) << "profile 1 of the file has none";
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().attacks, fighters());
  ASSERT_TRUE(profile_guard(h.game())->import_save(h.game(), two_profiles, "party.sav"));
  h.frames(1);
  next_profile(h);
  EXPECT_EQ(h.state().attacks[0], (Attack{"Axe", "", "1d12+3"}));
}

TEST(AttackKeys, TheRecoveryCopyKeepsThem) {
  Harness h(two_profiles);
  h.frames(1);
  give(h);
  for (int i = 0; i < profile_count; ++i) next_profile(h);
  EXPECT_EQ(h.state().attacks, Attacks{}) << "the switch back shows the saved values";
  choose(h, 0);
  EXPECT_EQ(h.state().attacks, fighters());
  // And a start after a kill offers them from the copy.
  Harness later(*h.store.bytes, *h.recovery.bytes);
  later.frames(1);
  choose(later, 0);
  EXPECT_EQ(later.state().attacks, fighters());
}

}  // namespace
}  // namespace rollbook
