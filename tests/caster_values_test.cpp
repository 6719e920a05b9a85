// The caster's values as a profile's own: clamped, read and written by the
// keys after critrange, and a value like any other for the unsaved mark, a
// switch and its Undo, a reset, an import and the recovery copy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/save_keys.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::choose;
using presses::next_profile;
using presses::save;
using presses::undo;

// NaN compares false with every number, so a clamp built on plain comparisons can let it through.
// The table feeds it to a slot's used count and to the pact level, which have to land on 0 and 1.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(CasterClamp, BringsEachValueIntoItsRange) {
  struct Case {
    // The lambdas convert to plain function pointers, so they can't capture; a case works from
    // literals and the constant above.
    const char* what;
    void (*set)(CasterValues&);
    void (*check)(const CasterValues&);
  };
  const Case cases[] = {
      {"a maximum past 20", [](CasterValues& c) { c.slotmax[0] = 21; },
       [](const CasterValues& c) { EXPECT_EQ(c.slotmax[0], 20); }},
      {"a maximum of 20 stays", [](CasterValues& c) { c.slotmax[8] = 20; },
       [](const CasterValues& c) { EXPECT_EQ(c.slotmax[8], 20); }},
      {"used past the maximum", [](CasterValues& c) { c.slotmax[2] = 3, c.slotused[2] = 7; },
       [](const CasterValues& c) { EXPECT_EQ(c.slotused[2], 3); }},
      {"a fraction and NaN", [](CasterValues& c) { c.slotmax[1] = 2.7, c.slotused[1] = nan; },
       [](const CasterValues& c) {
         // A fraction is cut, not rounded: 2.7 gives 2, where rounding would give 3.
         EXPECT_EQ(c.slotmax[1], 2);
         EXPECT_EQ(c.slotused[1], 0);
       }},
      {"the pool past 9", [](CasterValues& c) { c.pactmax = 10, c.pactused = 12; },
       [](const CasterValues& c) {
         // The maximum has to be settled before the used count is held to it: 10 comes down to 9,
         // then 12 comes down to that 9. Against the raw maximum the used count would stop at 10.
         EXPECT_EQ(c.pactmax, 9);
         EXPECT_EQ(c.pactused, 9);
       }},
      {"a pact level of 0", [](CasterValues& c) { c.pactlevel = 0; },
       [](const CasterValues& c) { EXPECT_EQ(c.pactlevel, 1); }},
      {"a pact level past 9", [](CasterValues& c) { c.pactlevel = 10; },
       [](const CasterValues& c) { EXPECT_EQ(c.pactlevel, 9); }},
      {"a pact level of NaN", [](CasterValues& c) { c.pactlevel = nan; },
       [](const CasterValues& c) { EXPECT_EQ(c.pactlevel, 1); }},
      {"an ability past charisma", [](CasterValues& c) { c.spellability = 7; },
       [](const CasterValues& c) { EXPECT_EQ(c.spellability, 6); }},
      {"a flag of 5", [](CasterValues& c) { c.concentration = 5; },
       [](const CasterValues& c) { EXPECT_EQ(c.concentration, 1); }},
      {"a name of 5000 characters",
       [](CasterValues& c) { c.concentrationspell = std::string(5000, 'z'); },
       [](const CasterValues& c) { EXPECT_EQ(c.concentrationspell, std::string(64, 'z')); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh state for each case, so a value set by one can't reach the next.
    GlobalState g;
    k.set(g.caster);
    clamp(g);
    k.check(g.caster);
  }
}

// Slot keys count from 1 and the arrays from 0, so slot1max is slotmax[0]. Brom has no
// concentration keys: reading him has to give 0 rather than keep Aria's 1.
const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nslot1max=4\nslot1used=1\npactmax=2\npactlevel=3\n"
    "spellability=5\nconcentration=1\nconcentrationspell=\"Bless\"\n"
    "[Save2]\nprofilename2=\"Brom\"\nslot2max=3\n";

// What [Save1] above reads as. Fields not set here keep their defaults, so comparing against it
// also checks that an absent key reads as its default. Change the two together.
CasterValues aria() {
  CasterValues c;
  c.slotmax[0] = 4;
  c.slotused[0] = 1;
  c.pactmax = 2;
  c.pactlevel = 3;
  c.spellability = 5;
  c.concentration = 1;
  c.concentrationspell = "Bless";
  return c;
}

TEST(CasterValue, ReadsMarksUnsavedAndComesBackWithTheSwitchsUndo) {
  Harness h(two_profiles);
  h.frames(1);
  EXPECT_EQ(h.state().caster, aria());
  EXPECT_FALSE(h.game().unsaved());
  h.state().caster.concentrationspell = "Hex";
  h.frames(1);
  EXPECT_TRUE(h.game().unsaved()) << "the spell's name counts";
  // Putting the saved name back clears the mark, so the mark follows the values and does not stay
  // on after an edit.
  h.state().caster.concentrationspell = "Bless";
  h.frames(1);
  EXPECT_FALSE(h.game().unsaved());

  h.state().caster.slotused[0] = 3;
  h.frames(1);
  EXPECT_TRUE(h.game().unsaved());
  next_profile(h);
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().caster.slotmax[1], 3);
  EXPECT_EQ(h.state().caster.concentration, 0) << "the other profile's own";
  // The undo has to restore the unsaved 3, not the 1 that the file still holds.
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(h.state().caster.slotused[0], 3);
  save(h);
  h.frames(1);
  EXPECT_FALSE(h.game().unsaved());
  // The newline in the search text keeps a longer number that begins with 3 from passing.
  EXPECT_NE(h.store.bytes->find("slot1used=3\n"), std::string::npos) << *h.store.bytes;
}

TEST(CasterValue, AResetClearsThemAndItsUndoBringsThemBack) {
  Harness h(two_profiles);
  presses::stats(h);
  presses::reset(h);
  h.frames(1);
  EXPECT_EQ(h.state().caster, CasterValues{});
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().caster, aria());
}

TEST(CasterValue, AnImportBringsTheFilesAndUndoTakesItBack) {
  Harness h(two_profiles);
  h.frames(1);
  ProfileGuard& guard = *profile_guard(h.game());
  const std::string other =
      "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Cade\"\nslot9max=1\nconcentration=1\n";
  ASSERT_TRUE(guard.import_save(h.game(), other, "party.sav"));
  h.frames(1);
  // Built from defaults, so a value of Aria's left behind by the import, such as her spell's name,
  // fails the comparison.
  CasterValues cade;
  cade.slotmax[8] = 1;
  cade.concentration = 1;
  EXPECT_EQ(h.state().caster, cade);
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.state().caster, aria());
  // After the undo the store holds the first text byte for byte, not just equal values.
  EXPECT_EQ(*h.store.bytes, two_profiles);
}

TEST(CasterValue, TravelsInTheRecoveryCopy) {
  Harness h(two_profiles);
  h.frames(1);
  // 4 of 4 slots and 2 of 2 pact slots: the top of each range, so the clamp leaves both alone.
  h.state().caster.slotused[0] = 4;
  h.state().caster.pactused = 2;
  h.state().caster.concentrationspell = "Hold Person";
  h.frames(1);
  ASSERT_TRUE(h.game().unsaved());
  // Copied before the switches, which overwrite the state.
  const CasterValues changed = h.state().caster;
  for (int i = 0; i < profile_count; ++i) next_profile(h);
  EXPECT_EQ(h.state().caster, aria()) << "the switch back shows the saved values";
  choose(h, 0);
  EXPECT_EQ(h.state().caster, changed);
}

}  // namespace
}  // namespace rollbook
