// The caster at the table: spell slots a level and the pact pool kept apart,
// the rests, the spellcasting numbers and the spell attack, concentration
// with its save after damage. Every roll's dice are scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "front/headless/headless.hpp"
#include "support/presses.hpp"
#include "support/table_parts.hpp"
#include "table/at_table.hpp"
#include "table/caster.hpp"
#include "table/caster_panel.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::choose;
using presses::undo;
using table_parts::hp;
using table_parts::table;
using table_parts::values;

// Goes through the game's own steps, which check their input and return the line they say.
CasterSteps& caster(Harness& h) { return table(h).caster(); }
// A reference into the live state: tests write through it to set a scene without a step's checks
// or announcement, and read it to see what a step really stored. It must not outlive the harness.
CasterValues& cast(Harness& h) { return h.state().caster; }

// --- Slots ---

class EachLevel : public ::testing::TestWithParam<int> {};

// Levels count from 1 but the arrays from 0, hence k. Two refusals are told apart: a level whose
// maximum is 0 asks for one, while a level with a maximum and nothing left says so.
TEST_P(EachLevel, SpendsAndRestoresItsOwnSlotsAlone) {
  const int level = GetParam();
  const auto k = static_cast<std::size_t>(level - 1);
  Harness h;
  const std::string name = "Level " + std::to_string(level);
  EXPECT_EQ(caster(h).spend_slot(h.game(), level),
            "No level " + std::to_string(level) + " slots; set a maximum first");
  EXPECT_EQ(caster(h).set_slot_max(h.game(), level, "2"), name + " slots: 2 of 2 left");
  EXPECT_EQ(caster(h).restore_slot(h.game(), level), name + " slots are full");
  EXPECT_EQ(caster(h).spend_slot(h.game(), level), name + " slot spent: 1 of 2 left");
  EXPECT_EQ(caster(h).spend_slot(h.game(), level), name + " slot spent: 0 of 2 left");
  EXPECT_EQ(caster(h).spend_slot(h.game(), level),
            "No level " + std::to_string(level) + " slots left");
  EXPECT_EQ(h.announcer.lines.back(), "No level " + std::to_string(level) + " slots left");
  // The third spend was refused, so the count stands at the maximum of 2 and not at 3.
  EXPECT_EQ(cast(h).slotused[k], 2);
  EXPECT_EQ(caster(h).restore_slot(h.game(), level), name + " slot restored: 1 of 2 left");
  for (std::size_t other = 0; other < slot_levels; ++other)
    if (other != k) {
      EXPECT_EQ(cast(h).slotused[other], 0) << "level " << other + 1;
    }
  EXPECT_EQ(cast(h).pactused, 0) << "the pool is apart";
}

// Range leaves out its end, so the + 1 is what brings in the highest level.
INSTANTIATE_TEST_SUITE_P(Levels, EachLevel, ::testing::Range(1, slot_levels + 1));

// The state keeps slots used, not slots left, so a new maximum changes what is left. With 10 used,
// raising the maximum to 20 leaves 10; lowering it to 3 cuts used down to 3 and leaves 0.
TEST(Slots, AMaximumIsAWholeNumberFrom0To20AndUsedStaysWithinIt) {
  Harness h;
  EXPECT_EQ(caster(h).set_slot_max(h.game(), 1, "9"), "Level 1 slots: 9 of 9 left");
  EXPECT_EQ(caster(h).set_slot_max(h.game(), 1, " 10 "), "Level 1 slots: 10 of 10 left");
  for (int i = 0; i < 10; ++i) caster(h).spend_slot(h.game(), 1);
  EXPECT_EQ(caster(h).spend_slot(h.game(), 1), "No level 1 slots left");
  EXPECT_EQ(caster(h).set_slot_max(h.game(), 1, "20"), "Level 1 slots: 10 of 20 left");
  // Just past each end, a word, nothing at all and a fraction: each is refused whole, and the 20
  // set before must still be there afterwards.
  for (const char* typed : {"21", "-1", "two", "", "2.5"})
    EXPECT_EQ(caster(h).set_slot_max(h.game(), 1, typed),
              "Slots are a whole number from 0 to 20; nothing changed")
        << typed;
  EXPECT_EQ(cast(h).slotmax[0], 20);
  EXPECT_EQ(caster(h).set_slot_max(h.game(), 1, "3"), "Level 1 slots: 0 of 3 left");
  EXPECT_EQ(cast(h).slotused[0], 3);
  EXPECT_EQ(caster(h).set_slot_max(h.game(), 1, "0"), "Level 1 slots: none");
  // A level that does not exist gives an empty line, unlike a refusal the player could act on,
  // which says why.
  EXPECT_EQ(caster(h).spend_slot(h.game(), 0), "") << "no level 0";
  EXPECT_EQ(caster(h).spend_slot(h.game(), 10), "") << "no level 10";
}

// The dock shows what is left, so one level 2 slot spent turns 4 3 2 into 4 2 2.
TEST(Slots, TypedFromLevelOneUpAndTheDockSaysWhatIsLeft) {
  Harness h;
  EXPECT_EQ(caster(h).set_slot_maxes(h.game(), "4 3 2"), "Slots 4 3 2");
  caster(h).spend_slot(h.game(), 2);
  EXPECT_EQ(slots_line(cast(h)), "Slots 4 2 2");
  // Commas and spaces both part the numbers. Since level 2 is skipped, the second number shown is
  // level 3's: a place in the line does not tell the level.
  EXPECT_EQ(caster(h).set_slot_maxes(h.game(), "4, 0 2"), "Slots 4 2")
      << "a level of 0 is not shown";
  EXPECT_EQ(caster(h).set_slot_maxes(h.game(), "1 1 1 1 1 1 1 1 1 1"),
            "Type up to 9 maximums from 0 to 20, level 1 first; nothing changed");
  EXPECT_EQ(caster(h).set_slot_maxes(h.game(), "4 x"),
            "Type up to 9 maximums from 0 to 20, level 1 first; nothing changed");
  // Empty text is good input here and clears every level, whereas an empty maximum for a single
  // level is refused.
  EXPECT_EQ(caster(h).set_slot_maxes(h.game(), ""), "No spell slots");
  EXPECT_EQ(slots_line(cast(h)), "");
  // Written straight into the state to try the line alone: 2 - 1 = 1 left. The pool's word is
  // capitalised only when no slots stand before it.
  cast(h).pactmax = 2;
  cast(h).pactused = 1;
  EXPECT_EQ(slots_line(cast(h)), "Pact 1");
  cast(h).slotmax[0] = 2;
  EXPECT_EQ(slots_line(cast(h)), "Slots 2, pact 1");
}

// A pool never given a level reports level 1. Setting the level to 3 must not tie the pool to the
// level 3 slots, so spending one there leaves pactused at 2.
TEST(PactPool, IsSpentAndRestoredApartFromTheSlots) {
  Harness h;
  caster(h).set_slot_maxes(h.game(), "4 3");
  EXPECT_EQ(caster(h).spend_pact(h.game()), "No pact slots; set a maximum first");
  EXPECT_EQ(caster(h).set_pact_max(h.game(), "2"), "Pact slots: 2 of 2 left (level 1)");
  EXPECT_EQ(caster(h).set_pact_level(h.game(), 3), "Pact slot level 3");
  EXPECT_EQ(caster(h).spend_pact(h.game()), "Pact slot spent: 1 of 2 left (level 3)");
  EXPECT_EQ(caster(h).spend_pact(h.game()), "Pact slot spent: 0 of 2 left (level 3)");
  EXPECT_EQ(caster(h).spend_pact(h.game()), "No pact slots left");
  EXPECT_EQ(cast(h).slotused, (std::array<double, slot_levels>{})) << "no slot spent";
  caster(h).spend_slot(h.game(), 3);  // no level 3 slots: the pool's level is no slot's
  caster(h).spend_slot(h.game(), 1);
  EXPECT_EQ(cast(h).pactused, 2);
  EXPECT_EQ(caster(h).restore_pact(h.game()), "Pact slot restored: 1 of 2 left (level 3)");
  EXPECT_EQ(cast(h).slotused[0], 1) << "restoring the pool gives no slot back";
  EXPECT_EQ(caster(h).set_pact_max(h.game(), "10"),
            "Pact slots are a whole number from 0 to 9; nothing changed");
  // One pact slot is still used after the restore, so a maximum of 9 leaves 8. The refused "10"
  // before it changed nothing.
  EXPECT_EQ(caster(h).set_pact_max(h.game(), "9"), "Pact slots: 8 of 9 left (level 3)");
  // Out of range gives an empty line, and the level set earlier stays.
  EXPECT_EQ(caster(h).set_pact_level(h.game(), 10), "");
  EXPECT_EQ(cast(h).pactlevel, 3);
}

// --- Rests ---

struct CasterRest {
  Rest kind;
  std::array<double, 2> slots_used;  // levels 1 and 2 after
  double pact_used;
  // The whole line the rest returns; PrintTo also uses it to name the case in a failure.
  const char* said;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// CasterRest; otherwise a failure would print the struct's raw bytes.
void PrintTo(const CasterRest& c, std::ostream* os) { *os << c.said; }

class CasterRests : public ::testing::TestWithParam<CasterRest> {};

// The snapshot is taken after a frame, so whatever a frame adjusts is already in it. Undo is then
// held to the whole struct, concentration included, and not just to the counts the rest changed.
TEST_P(CasterRests, RefillThePoolOrEverythingAndUndoPutsBackTheExactValues) {
  const CasterRest& c = GetParam();
  Harness h;
  cast(h).slotmax = {4, 3};
  cast(h).slotused = {2, 3};
  cast(h).pactmax = 2;
  cast(h).pactused = 2;
  cast(h).concentration = 1;
  cast(h).concentrationspell = "Bless";
  h.frames(1);
  const CasterValues before = cast(h);
  EXPECT_EQ(table(h).rest(h.game(), c.kind), c.said);
  h.frames(2);
  EXPECT_EQ(cast(h).slotused[0], c.slots_used[0]);
  EXPECT_EQ(cast(h).slotused[1], c.slots_used[1]);
  EXPECT_EQ(cast(h).pactused, c.pact_used);
  EXPECT_EQ(cast(h).concentrationspell, "Bless") << "a rest leaves concentration to the player";
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(cast(h), before);
}

// The expected arrays hold slots used, while the text counts slots left: a short rest takes the
// pool from 2 used to 0, said as "2 / 2", and leaves levels 1 and 2 at 2 and 3 used.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CasterRests,
    ::testing::Values(CasterRest{Rest::short_rest, {2, 3}, 0, "Short rest: pact slots 2 / 2"},
                      CasterRest{Rest::long_rest,
                                 {0, 0},
                                 0,
                                 "Long rest: spell slots restored, pact slots 2 / 2"}));

// Maximums alone are not enough to be mentioned: with every used count at 0 there is nothing to
// give back, even on a long rest.
TEST(CasterRest, SaysNothingOfSlotsWhereNoneWasSpent) {
  Harness h;
  cast(h).slotmax[0] = 4;
  cast(h).pactmax = 2;
  EXPECT_EQ(table(h).rest(h.game(), Rest::long_rest), "Long rest: nothing to refill");
}

// --- The spellcasting numbers ---

TEST(SpellNumbers, FollowTheAbilityChosenAndAskForOneWithNone) {
  Harness h;
  GlobalState& s = h.state();
  s.proficiency = 3;
  // A modifier is (score - 10) / 2 rounded down, also below zero. Charisma 1 gives -5, so the DC
  // is 8 + 3 - 5 = 6 and the attack -2; rounding toward zero would give 7 and -1. Intelligence 17
  // gives +3, hence 14 and +6.
  s.strength = 8, s.dexterity = 12, s.constitution = 14;
  s.intelligence = 17, s.wisdom = 20, s.charisma = 1;
  const struct {
    int ability;
    const char* said;
  } cases[] = {
      {1, "Spellcasting ability Strength: Spell save DC 10, spell attack +2"},
      {2, "Spellcasting ability Dexterity: Spell save DC 12, spell attack +4"},
      {3, "Spellcasting ability Constitution: Spell save DC 13, spell attack +5"},
      {4, "Spellcasting ability Intelligence: Spell save DC 14, spell attack +6"},
      {5, "Spellcasting ability Wisdom: Spell save DC 16, spell attack +8"},
      {6, "Spellcasting ability Charisma: Spell save DC 6, spell attack -2"},
  };
  for (const auto& c : cases) EXPECT_EQ(caster(h).set_ability(h.game(), c.ability), c.said);
  // 0 is a real choice meaning no ability, and then there is no DC at all rather than a low one. 7
  // is out of range and gives an empty line.
  EXPECT_EQ(caster(h).set_ability(h.game(), 0), "No spellcasting ability");
  EXPECT_EQ(spell_numbers_line(s), "Set a spellcasting ability");
  EXPECT_EQ(caster_save_dc(s), std::nullopt);
  EXPECT_EQ(caster(h).set_ability(h.game(), 7), "");
  // Blanks and case are ignored and the three-letter form is enough. "none" yields 0 but an
  // unknown name yields nullopt, so a caller must not treat the two alike.
  EXPECT_EQ(spell_ability_named(" WIS"), 5);
  EXPECT_EQ(spell_ability_named("charisma"), 6);
  EXPECT_EQ(spell_ability_named("none"), 0);
  EXPECT_EQ(spell_ability_named("wi"), std::nullopt);
}

// Proficiency 2 and Wisdom 16 (+3) make the +5 in every line below. Each push scripts just the
// dice of the next roll, so the order of pushes and rolls matters.
TEST(SpellAttack, RollsAD20PlusTheBonusWithTheTablesRules) {
  Harness h;
  h.state().proficiency = 2;
  h.state().wisdom = 16;
  // Counted before the refused attack: had it asked for a die, the numbers scripted later would go
  // to the wrong rolls.
  const std::size_t asked = h.random.asked.size();
  EXPECT_EQ(caster(h).spell_attack(h.game()), "Set a spellcasting ability");
  EXPECT_EQ(h.random.asked.size(), asked) << "nothing rolled";
  caster(h).set_ability(h.game(), 5);
  h.random.push({12});
  EXPECT_EQ(caster(h).spell_attack(h.game()), "Spell attack: 17 (12 +5)");
  EXPECT_EQ(h.game().history().entries().front().line, "Spell attack: 17 (12 +5)");
  h.game().table_rules().set_mode(RollMode::advantage);
  // Advantage keeps the higher die, 20 + 5 = 25, and the line names the kept die first whatever
  // the order they fell in.
  h.random.push({4, 20});
  EXPECT_EQ(caster(h).spell_attack(h.game()), "Spell attack: 25 (adv 20 / 4, +5), natural 20");
  EXPECT_EQ(h.game().table_rules().mode(), RollMode::normal) << "the choice is spent";
  // With the critical range widened to 19, a 19 is reported as a critical, in words that differ
  // from a natural 20.
  h.state().critrange = 19;
  h.random.push({19});
  EXPECT_EQ(caster(h).spell_attack(h.game()), "Spell attack: 24 (19 +5), critical 19");
  h.random.push({1});
  EXPECT_EQ(caster(h).spell_attack(h.game()), "Spell attack: 6 (1 +5), natural 1");
  EXPECT_EQ(h.announcer.lines.back(), "Spell attack: 6 (1 +5), natural 1");
  // An attack's chips: Bless and a flat bonus, taken and cleared; Guidance waits.
  h.game().table_rules().chips().bless = true;
  h.game().table_rules().chips().guidance = true;
  h.game().table_rules().chips().flat = 2;
  // The d20 comes first, then the die for Bless: 12 + 5 + 3 + 2 = 22.
  h.random.push({12, 3});
  EXPECT_EQ(caster(h).spell_attack(h.game()), "Spell attack: 22 (12, +5, Bless 3, bonus +2)");
  EXPECT_FALSE(h.game().table_rules().chips().bless);
  EXPECT_TRUE(h.game().table_rules().chips().guidance) << "a check's, not an attack's";
}

// --- Concentration ---

TEST(Concentration, TheSavesDcIsHalfTheDamageAndAtLeast10) {
  // Halves round down, so 21 still gives 10 and 22 is the first damage to lift the DC above its
  // floor.
  const std::pair<int, int> cases[] = {{1, 10}, {20, 10}, {21, 10}, {22, 11}, {40, 20}};
  for (const auto& [damage, dc] : cases) EXPECT_EQ(concentration_dc(damage), dc) << damage;
}

// The old spell is reported as ended only when the name changes: Bless over Bless says nothing
// more. An empty name is allowed, and as that spell cannot be named later it becomes "the old
// one".
TEST(Concentration, ANewSpellReplacesTheOldAndSaysSo) {
  Harness h;
  EXPECT_EQ(caster(h).end_concentration(h.game()), "Not concentrating");
  EXPECT_EQ(caster(h).concentrate(h.game(), " Hex "), "Concentrating: Hex");
  EXPECT_EQ(concentration_line(cast(h)), "Concentrating: Hex");
  EXPECT_EQ(caster(h).concentrate(h.game(), "Bless"), "Concentrating: Bless, Hex ends");
  EXPECT_EQ(h.announcer.lines.back(), "Concentrating: Bless, Hex ends");
  EXPECT_EQ(caster(h).concentrate(h.game(), "Bless"), "Concentrating: Bless");
  EXPECT_EQ(caster(h).concentrate(h.game(), ""), "Concentrating, Bless ends");
  EXPECT_EQ(caster(h).concentrate(h.game(), "Fly"), "Concentrating: Fly, the old one ends");
  EXPECT_EQ(caster(h).end_concentration(h.game()), "Concentration on Fly ends");
  // Ending must clear both the flag and the name, or the state would differ from a fresh one.
  EXPECT_EQ(cast(h), CasterValues{});
  // A name that is too long is cut to the limit, not refused.
  caster(h).concentrate(h.game(), std::string(300, 'q'));
  EXPECT_EQ(cast(h).concentrationspell, std::string(spell_name_limit, 'q'));
}

// A damage step and its frame.
std::string damage(Harness& h, const char* amount) {
  std::string said = table(h).hit_points(h.game(), HitPointStep::damage, amount);
  // The step's own line is returned as it was before this frame; callers read the notice only
  // after it.
  h.frames(1);
  return said;
}

// 5 damage comes off the 8 temporary hit points and leaves 3. The next 3 take those alone, so HP
// stays at 20, yet the save is still asked for: the DC comes from the damage dealt, not from the
// hit points lost.
TEST(Concentration, DamageOffersTheSaveTemporaryHitPointsIncluded) {
  Harness h;
  values(h) = hp(20, 31, 8);
  EXPECT_EQ(damage(h, "5"), "Damage 5: HP 20 / 31 +3");
  EXPECT_TRUE(h.game().notice().choices.empty()) << "nothing to ask while not concentrating";
  caster(h).concentrate(h.game(), "Bless");
  EXPECT_EQ(damage(h, "3"), "Damage 3: HP 20 / 31") << "the temporary hit points alone";
  EXPECT_EQ(h.game().notice().text, "Concentration: Constitution save, DC 10");
  EXPECT_EQ(h.game().notice().choices, std::vector<std::string>{"Roll the save"});
  EXPECT_EQ(h.announcer.lines.back(), "Concentration: Constitution save, DC 10: Roll the save");
  // 22 damage takes HP from 20 to 0. A new save would read DC 11, so finding the older DC 10 text
  // still in place shows that none was offered.
  damage(h, "22");
  EXPECT_EQ(h.game().notice().text, "Concentration: Constitution save, DC 10")
      << "damage to 0 ends it, and asks for no save";
  // The same 22 from 31 leaves 9, so this time the save is asked. Concentration has to be started
  // again because reaching 0 ended it.
  values(h) = hp(31, 31, 0);
  caster(h).concentrate(h.game(), "Bless");
  damage(h, "22");
  EXPECT_EQ(h.game().notice().text, "Concentration: Constitution save, DC 11");
}

struct SaveCase {
  const char* what;
  // 1 adds the proficiency bonus and 0 adds nothing.
  double mark;  // prof21, the Constitution save's
  int die;
  const char* said;
  // True where the save fails: a second notice must then ask whether to end the spell.
  bool asks_to_end;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }

class ConcentrationSave : public ::testing::TestWithParam<SaveCase> {};

// Constitution 14 (+2), proficiency 3, DC 13 after 26 damage.
TEST_P(ConcentrationSave, IsTheRollsScreensConstitutionSave) {
  const SaveCase& c = GetParam();
  Harness h;
  h.state().constitution = 14;
  h.state().proficiency = 3;
  // The array counts from 0, so prof21 is at index 20.
  h.state().prof[20] = c.mark;
  values(h) = hp(40, 40, 0);
  caster(h).concentrate(h.game(), "Bless");
  // 26 / 2 = 13 is the DC, and 40 hit points leave 14, so concentration is not ended by reaching
  // 0.
  damage(h, "26");
  ASSERT_EQ(h.game().notice().text, "Concentration: Constitution save, DC 13");
  h.random.push({c.die});
  choose(h, 0);
  EXPECT_EQ(h.random.asked.back(), (std::pair<int, int>{1, 20}));
  EXPECT_EQ(h.game().history().entries().front().line, c.said);
  EXPECT_EQ(h.game().notice().choices.empty(), !c.asks_to_end);
  // A save that is held leaves no choices behind, so there is nothing further to choose.
  if (!c.asks_to_end) return;
  EXPECT_EQ(h.game().notice().text, "Save failed: end concentration on Bless?");
  choose(h, 0);
  EXPECT_EQ(cast(h).concentration, 0);
  EXPECT_EQ(h.announcer.lines.back(), "Concentration on Bless ends");
}

// Meeting the DC is enough: 8 + 2 + 3 = 13 holds, as does 11 + 2 without the mark, while 7 + 2 + 3
// = 12 fails by one.
INSTANTIATE_TEST_SUITE_P(
    Marks, ConcentrationSave,
    ::testing::Values(
        SaveCase{"marked, held", 1, 8, "Constitution save: 13 (8 +2 +3), DC 13, held", false},
        SaveCase{"unmarked, failed", 0, 8, "Constitution save: 10 (8 +2 +0), DC 13, failed", true},
        SaveCase{"unmarked, held at the DC", 0, 11, "Constitution save: 13 (11 +2 +0), DC 13, held",
                 false},
        SaveCase{"marked, one short", 1, 7, "Constitution save: 12 (7 +2 +3), DC 13, failed",
                 true}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a case's name, so "marked, held"
      // becomes "marked__held". The names must still differ after this.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ' || ch == ',') ch = '_';
      return name;
    });

// Disadvantage keeps the 3 of 15 and 3, so the save against DC 10 fails where the first die would
// have held. Choice 1 keeps the spell, and the next damage asks again.
TEST(Concentration, AFailedSaveMayKeepItAndTheChoiceTakesAdvantage) {
  Harness h;
  values(h) = hp(40, 40, 0);
  caster(h).concentrate(h.game(), "Hex");
  damage(h, "4");
  h.game().table_rules().set_mode(RollMode::disadvantage);
  h.random.push({15, 3});
  choose(h, 0);
  EXPECT_EQ(h.game().history().entries().front().line,
            "Constitution save: 3 (dis 3 / 15, +0 +0), DC 10, failed");
  choose(h, 1);
  EXPECT_EQ(concentration_line(cast(h)), "Concentrating: Hex");
  // A save's chips: Bane that waits is taken by the concentration save.
  damage(h, "4");
  h.game().table_rules().chips().bane = true;
  // The 12 alone would meet DC 10; the Bane die takes off 3 and leaves 9, so the failure itself
  // proves the chip was counted.
  h.random.push({12, 3});
  choose(h, 0);
  EXPECT_EQ(h.game().history().entries().front().line,
            "Constitution save: 9 (12, +0 +0, Bane -3), DC 10, failed");
  EXPECT_FALSE(h.game().table_rules().chips().bane);
}

// The 2 temporary hit points go first and the other 13 exceed the 10 left. The end of the spell is
// said in the damage's own line, not in a notice of its own.
TEST(Concentration, HitPointsAt0EndItAndSaySo) {
  Harness h;
  values(h) = hp(10, 31, 2);
  caster(h).concentrate(h.game(), "Bless");
  EXPECT_EQ(damage(h, "15"),
            "Damage 15: HP 0 / 31 \u2014 death saves, concentration on Bless ends");
  EXPECT_EQ(h.announcer.lines.back(),
            "Damage 15: HP 0 / 31 \u2014 death saves, concentration on Bless ends");
  EXPECT_EQ(cast(h).concentration, 0);
  EXPECT_TRUE(h.game().notice().choices.empty()) << "no save to offer";
}

// --- The desktop's panel ---

TEST(CasterPanel, DrawsEveryValueAtItsEdgeOverACopyAndLeavesTheCanvasAsItIs) {
  Harness h;
  h.frames(1);
  // Long values on purpose: two-digit maximums at every level, a name of 64 wide letters and a
  // text of 3000 characters, so that drawing is tried where it is likeliest to run past its space.
  cast(h).slotmax.fill(20);
  cast(h).slotused.fill(7);
  cast(h).pactmax = 9;
  cast(h).pactlevel = 9;
  cast(h).pactused = 4;
  cast(h).spellability = 6;
  cast(h).concentration = 1;
  cast(h).concentrationspell = std::string(64, 'W');
  // A copy made before drawing, because the panel reads the game's canvas and writes its result to
  // another one.
  const Canvas before = h.face().canvas();
  Canvas out;
  draw_caster_panel(h.face().canvas(), h.state(), std::string(3000, ','), out);
  // Compares every pixel at four bytes each, so even a single changed byte in the game's canvas
  // would show.
  const auto same = [](const Canvas& a, const Canvas& b) {
    return std::equal(a.data(), a.data() + Canvas::width * Canvas::height * 4, b.data());
  };
  EXPECT_TRUE(same(before, h.face().canvas()));
  EXPECT_FALSE(same(out, before));
}

}  // namespace
}  // namespace rollbook
