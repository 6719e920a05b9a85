// A fighter's table, driven headless with scripted dice: attacks with their
// to-hit and damage, a critical doubling the damage's dice, advantage on an
// attack, a typed lone 1d20 and a preset's lone D20, and the one-off bonus
// chips on the d20 tests they apply to and on none of the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/attack_book.hpp"
#include "dice/typed_critical.hpp"
#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "sheet/check_table.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/roll_row_table.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;

struct Fighter : testing::Test {
  Fighter() {
    h.frames(1);
    h.state().strength = 16;   // +3
    h.state().dexterity = 14;  // +2
    h.state().proficiency = 2;
  }
  AttackBook& book() { return *attack_book(h.game()); }
  void make(const char* name, const char* hit, const char* damage) {
    const int n = attacks_made(h.state().attacks) + 1;
    book().add(h.game(), name);
    if (*hit) book().set_hit(h.game(), n, hit);
    if (*damage) book().set_damage(h.game(), n, damage);
    h.frames(1);
  }
  std::string roll(int n, std::vector<int> dice) {
    h.random.queue.assign(dice.begin(), dice.end());
    asked_before = h.random.asked.size();
    const std::string line = book().roll(h.game(), n);
    EXPECT_TRUE(h.random.queue.empty()) << line << ": every scripted die rolled";
    return line;
  }
  std::string newest() { return h.game().history().entries().front().line; }
  std::string said() { return h.announcer.lines.empty() ? "<none>" : h.announcer.lines.back(); }
  RollMode mode() { return h.game().table_rules().mode(); }
  BonusChips& chips() { return h.game().table_rules().chips(); }
  std::size_t dice_rolled() { return h.random.asked.size() - asked_before; }

  Harness h;
  std::size_t asked_before = 0;
};

struct AttackCase {
  const char* what;
  const char* hit;
  const char* damage;
  int range;
  RollMode mode;
  std::vector<int> dice;  // in the order rolled
  const char* line;       // as the History keeps it and the table hears it
};

const AttackCase attack_cases[] = {
    {"a hit",
     "1d20+5",
     "1d8+3",
     20,
     RollMode::normal,
     {12, 6},
     "Sword: to hit 17 (12; +5), damage 9 (1d8: 6; +3)"},
    {"a natural 1 rolls no damage",
     "1d20+5",
     "1d8+3",
     20,
     RollMode::normal,
     {1},
     "Sword: to hit 6 (1; +5), natural 1"},
    {"a 19 in range 19 doubles 2d8, the modifier once",
     "1d20+5",
     "2d8+3",
     19,
     RollMode::normal,
     {19, 6, 3, 2, 1},
     "Sword: to hit 24 (19; +5), critical, damage 15 (4d8: 6, 3, 2, 1; +3), critical 19"},
    {"a 19 outside range 20 is no critical",
     "1d20+5",
     "2d8+3",
     20,
     RollMode::normal,
     {19, 6, 3},
     "Sword: to hit 24 (19; +5), damage 12 (2d8: 6, 3; +3)"},
    {"a natural 20 doubles every dice term",
     "1d20+5",
     "1d6+1d4",
     20,
     RollMode::normal,
     {20, 5, 2, 4, 1},
     "Sword: to hit 25 (20; +5), critical, damage 12 (2d6: 5, 2; 2d4: 4, 1), "
     "natural 20"},
    {"a keep count doubles with its dice",
     "1d20",
     "4d6kh3",
     20,
     RollMode::normal,
     {20, 6, 5, 4, 3, 2, 1, 1, 1},
     "Sword: to hit 20 (20), critical, damage 21 (8d6kh6: 6, 5, 4, 3, 2, 1, dropped 1, 1), "
     "natural 20"},
    {"advantage keeps the higher",
     "1d20+5",
     "1d8+3",
     20,
     RollMode::advantage,
     {9, 14, 6},
     "Sword: to hit 19 (adv 14 / 9; +5), damage 9 (1d8: 6; +3)"},
    {"disadvantage keeps the lower",
     "1d20+5",
     "1d8+3",
     20,
     RollMode::disadvantage,
     {9, 14, 6},
     "Sword: to hit 14 (dis 9 / 14; +5), damage 9 (1d8: 6; +3)"},
    {"advantage's kept 19 is a critical",
     "1d20+5",
     "1d8",
     19,
     RollMode::advantage,
     {19, 2, 4, 3},
     "Sword: to hit 24 (adv 19 / 2; +5), critical, damage 7 (2d8: 4, 3), critical 19"},
    {"a damage without a to-hit",
     "",
     "2d10",
     20,
     RollMode::normal,
     {5, 4},
     "Sword: damage 9 (2d10: 5, 4)"},
    {"a to-hit without a damage",
     "1d20+5",
     "",
     20,
     RollMode::normal,
     {12},
     "Sword: to hit 17 (12; +5)"},
};

TEST_F(Fighter, AnAttackNamesTheSheetsNumbersAtTheRollAndRefusesRepeatsAndLabels) {
  make("Sword", "1d20+@str+@prof", "1d8+@str");
  EXPECT_EQ(roll(1, {12, 6}), "Sword: to hit 17 (12; +3 str; +2 prof), damage 9 (1d8: 6; +3 str)");
  // The numbers of the moment: a stronger sheet hits harder.
  h.state().strength = 18;
  EXPECT_EQ(roll(1, {12, 6}), "Sword: to hit 18 (12; +4 str; +2 prof), damage 10 (1d8: 6; +4 str)");
  for (const char* bad : {"2 1d20+5", "1d20+5 # label", "1d20+@foo"}) {
    EXPECT_NE(book().set_hit(h.game(), 1, bad).find("nothing changed"), std::string::npos) << bad;
    EXPECT_EQ(h.state().attacks[0].hit, "1d20+@str+@prof") << bad;
  }
}

TEST_F(Fighter, AnAttackSaysItsToHitAndDamageInOneLine) {
  for (const AttackCase& c : attack_cases) {
    h.state().attacks = {};
    h.state().critrange = c.range;
    make("Sword", c.hit, c.damage);
    h.game().table_rules().set_mode(c.mode);
    EXPECT_EQ(roll(1, c.dice), c.line) << c.what;
    EXPECT_EQ(newest(), c.line) << c.what;
    EXPECT_EQ(said(), c.line) << c.what << ": announced as the History has it";
    EXPECT_EQ(dice_rolled(), c.dice.size()) << c.what;
    // The choice is spent by a to-hit and left waiting by a damage alone.
    EXPECT_EQ(mode(), *c.hit ? RollMode::normal : c.mode) << c.what;
  }
}

TEST_F(Fighter, ADamageAloneLeavesTheChoiceAndTheChipsWaiting) {
  make("Fire bolt", "", "2d10");
  h.game().table_rules().set_mode(RollMode::advantage);
  chips().bless = true;
  EXPECT_EQ(roll(1, {5, 4}), "Fire bolt: damage 9 (2d10: 5, 4)");
  EXPECT_EQ(mode(), RollMode::advantage);
  EXPECT_TRUE(chips().bless);
}

TEST(TypedCritical, DoublesEveryDiceCountAndItsKeepOrDropButNoNumber) {
  const struct {
    const char* typed;
    std::vector<std::string> terms;
  } cases[] = {
      {"2d8+3", {"4d8", "3"}}, {"4d6kh3", {"8d6kh6"}},   {"4d6dl1+1d4", {"8d6dl2", "2d4"}},
      {"2d6r1!", {"4d6r1!"}},  {"10d6>=5", {"20d6>=5"}}, {"(1d8+2)*2", {"2d8", "2", "2"}},
  };
  for (const auto& c : cases) {
    const TypedRoll r = doubled_dice(parse_typed_roll(c.typed));
    std::vector<std::string> terms;
    for (const TypedTerm& t : r.terms) terms.push_back(term_notation(t));
    EXPECT_EQ(terms, c.terms) << c.typed;
  }
}

TEST_F(Fighter, AttacksAreMadeEditedRenamedAndDeletedEachWithUndo) {
  make("Longsword", "1d20+5", "1d8+3");
  make("Dagger", "1d20+4", "1d4+2");
  const Attacks two = h.state().attacks;
  EXPECT_EQ(book().rename(h.game(), 1, "  Flame tongue  "), "Longsword renamed Flame tongue");
  h.frames(1);
  ASSERT_TRUE(presses::undo(h));
  EXPECT_EQ(h.state().attacks, two);
  EXPECT_EQ(book().remove(h.game(), 1), "Longsword deleted");
  h.frames(1);
  EXPECT_EQ(h.state().attacks[0].name, "Dagger") << "the ones after move up";
  EXPECT_FALSE(h.state().attacks[1].used());
  ASSERT_TRUE(presses::undo(h));
  EXPECT_EQ(h.state().attacks, two);
  // Refused: nothing changes and no Undo is offered for it.
  const std::string refusals[] = {
      book().set_hit(h.game(), 1, "1d20+5 attack"),
      book().set_damage(h.game(), 2, "2d"),
      book().rename(h.game(), 2, "   "),
      book().remove(h.game(), 3),
      book().roll(h.game(), 0),
      book().set_hit(h.game(), 11, "1d20"),
  };
  for (const std::string& r : refusals) EXPECT_FALSE(r.empty());
  EXPECT_EQ(refusals[0].rfind("To hit: ", 0), 0u) << refusals[0];
  EXPECT_EQ(refusals[3], "No attack 3");
  EXPECT_EQ(h.state().attacks, two);
  // The same text again changes nothing and offers no Undo.
  h.game().clear_notice();
  book().set_hit(h.game(), 2, "1d20+4");
  h.frames(1);
  EXPECT_FALSE(h.game().can_undo());
  // A to-hit may be cleared: an attack that always hits.
  book().set_hit(h.game(), 2, "");
  EXPECT_EQ(roll(2, {3}), "Dagger: damage 5 (1d4: 3; +2)");
}

TEST_F(Fighter, TenAttacksAtMostAndANameIsCutTo40Characters) {
  for (int k = 1; k <= attack_count; ++k) make(("A" + std::to_string(k)).c_str(), "1d20", "");
  EXPECT_EQ(attacks_made(h.state().attacks), 10);
  const Attacks ten = h.state().attacks;
  EXPECT_EQ(book().add(h.game(), "Eleventh"), "Ten attacks already: delete one first");
  EXPECT_EQ(h.state().attacks, ten);
  book().remove(h.game(), 10);
  book().add(h.game(), std::string(50, 'x'));
  EXPECT_EQ(h.state().attacks[9].name, std::string(40, 'x'));
  // An attack with a name alone rolls nothing and says why.
  h.random.queue.clear();
  EXPECT_EQ(book().roll(h.game(), 10),
            std::string(40, 'x') + ": An attack needs a to-hit or a damage");
  EXPECT_TRUE(h.random.asked.empty() || h.game().notice().is_error);
}

struct TypedCase {
  const char* typed;
  RollMode mode;
  std::vector<int> dice;
  const char* line;
  bool spent;  // the choice
};

TEST_F(Fighter, ATypedLone1d20TakesTheChoiceAndNoOtherTypedRollDoes) {
  const TypedCase cases[] = {
      {"1d20+5", RollMode::normal, {14}, "1d20+5: 19 (14; +5)", true},
      {"1d20+5", RollMode::advantage, {9, 14}, "1d20+5: 19 (adv 14 / 9; +5)", true},
      {"1d20+5", RollMode::disadvantage, {9, 14}, "1d20+5: 14 (dis 9 / 14; +5)", true},
      {"1d4+1d20", RollMode::advantage, {3, 9, 14}, "1d4+1d20: 17 (3; adv 14 / 9)", true},
      {"2d20+5", RollMode::advantage, {9, 14}, "2d20+5: 28 (14, 9; +5)", false},
      {"1d20+1d20", RollMode::advantage, {9, 14}, "1d20+1d20: 23 (9; 14)", false},
      {"2d20kh1", RollMode::advantage, {9, 14}, "2d20kh1: 14 (14, dropped 9)", false},
      {"(1d20+2)*2", RollMode::advantage, {9}, "(1d20+2)*2: 22 (9; +2; *2)", false},
      {"1d8+3", RollMode::advantage, {6}, "1d8+3: 9 (6; +3)", false},
      {"1d20+5 # attack", RollMode::advantage, {9, 14}, "attack: 19 (adv 14 / 9; +5)", true},
      {"1d20 # a (label) in brackets",
       RollMode::advantage,
       {9, 14},
       "a (label) in brackets: 14 (adv 14 / 9)",
       true},
      {"1d20+@str", RollMode::advantage, {9, 14}, "1d20+@str: 17 (adv 14 / 9; +3 str)", true},
      // Repeated, it is no one d20 test: each roll as typed, the choice waits.
      {"2 1d20+5", RollMode::advantage, {9, 14}, "1d20+5, 2 times: 14 (9; +5); 19 (14; +5)", false},
  };
  for (const TypedCase& c : cases) {
    h.game().table_rules().set_mode(c.mode);
    h.random.queue.assign(c.dice.begin(), c.dice.end());
    ASSERT_EQ(typed_roll(h.game(), c.typed), "") << c.typed;
    EXPECT_EQ(newest(), c.line) << c.typed;
    EXPECT_TRUE(h.random.queue.empty()) << c.typed;
    EXPECT_EQ(mode(), c.spent ? RollMode::normal : c.mode) << c.typed;
  }
}

TEST_F(Fighter, APresetsLoneD20SlotTakesTheChoiceAndShowsTheKeptDie) {
  h.press(presses::make_x, presses::tab_y);
  h.frames(20);
  ObjectMakeRoll& p = h.find<ObjectMakeMaster>()->preset(1);
  const auto set = [&](int count, double counted, int second) {
    p.def.value = {6, 7};  // D20, PRO
    p.def.valueamount = {static_cast<double>(count), 1};
    p.def.usevalue = {counted, 1};
    p.def.value[2] = second;
    p.def.valueamount[2] = 1;
  };
  struct {
    const char* what;
    int count;
    double counted;
    int second;  // a third slot's kind
    std::vector<int> dice;
    const char* line;
    const char* shown;
    bool spent;
  } cases[] = {
      {"once and counted", 1, 1, 0, {9, 15}, "Make 1: 17 (1D20: adv 15 / 9; 1PRO: 2)", "15", true},
      {"taken twice", 2, 1, 0, {9, 15}, "Make 1: 26 (2D20: 15,9; 1PRO: 2)", "15,9", false},
      {"not counted", 1, 0, 0, {9}, "Make 1: 2 (1D20: 9, not counted; 1PRO: 2)", "9", false},
      {"a second D20 slot",
       1,
       1,
       6,
       {9, 15},
       "Make 1: 11 (1D20: 9; 1PRO: 2; 1D20: 15, not counted)",
       "9",
       false},
  };
  for (const auto& c : cases) {
    set(c.count, c.counted, c.second);
    h.game().table_rules().set_mode(RollMode::advantage);
    h.random.queue.assign(c.dice.begin(), c.dice.end());
    h.press(128, 250);
    EXPECT_EQ(newest(), c.line) << c.what;
    EXPECT_EQ(p.list[0], c.shown) << c.what;
    EXPECT_TRUE(h.random.queue.empty()) << c.what;
    EXPECT_EQ(mode(), c.spent ? RollMode::normal : RollMode::advantage) << c.what;
  }
  // Normal: one die, as the preset always rolled.
  set(1, 1, 0);
  h.game().table_rules().set_mode(RollMode::normal);
  h.random.push({15});
  h.press(128, 250);
  EXPECT_EQ(newest(), "Make 1: 17 (1D20: 15; 1PRO: 2)");
}

// Each d20 test, done with the dice it needs: the d20, then any chip's d4.
struct D20Case {
  const char* name;
  D20Test kind;  // the chips it takes; a preset's are none
  bool preset;
};
const D20Case tests[] = {
    {"Athletics", D20Test::check, false},    {"Initiative", D20Test::check, false},
    {"Strength save", D20Test::save, false}, {"Death save", D20Test::save, false},
    {"Sword", D20Test::attack, false},       {"1d20+5", D20Test::attack, false},
    {"Make 1", D20Test::check, true},
};

struct Chip {
  const char* name;  // as a line names it
  void (*set)(BonusChips&);
  bool (*waits)(const BonusChips&);
  bool check, save, attack;  // which tests take it
};
const Chip chip_table[] = {
    {"Bless", [](BonusChips& c) { c.bless = true; }, [](const BonusChips& c) { return c.bless; },
     false, true, true},
    {"Guidance", [](BonusChips& c) { c.guidance = true; },
     [](const BonusChips& c) { return c.guidance; }, true, false, false},
    {"Bane", [](BonusChips& c) { c.bane = true; }, [](const BonusChips& c) { return c.bane; },
     false, true, true},
    {"bonus +2", [](BonusChips& c) { c.flat = 2; }, [](const BonusChips& c) { return c.flat != 0; },
     true, true, true},
};

bool takes(const Chip& c, const D20Case& t) {
  if (t.preset) return false;
  return t.kind == D20Test::check ? c.check : t.kind == D20Test::save ? c.save : c.attack;
}

struct Chips : Fighter {
  Chips() {
    h.state().prof[3] = 1;  // Athletics is marked
    make("Sword", "1d20+5", "");
    h.press(presses::make_x, presses::tab_y);
    h.frames(20);
    ObjectMakeRoll& p = h.find<ObjectMakeMaster>()->preset(1);
    p.def.value[0] = 6;  // a lone D20, counted
    p.def.usevalue[0] = 1;
    h.press(130, presses::tab_y);  // the rolls
    h.frames(20);
  }
  // Rolls the test with a 12 and, if a chip may add one, a 3 on its d4.
  std::string run(const D20Case& t, std::vector<int> dice = {12, 3}) {
    h.random.queue.assign(dice.begin(), dice.end());
    const std::string n = t.name;
    const auto on = [&](const Box& b) { h.press(b.cx(), b.cy()); };
    if (n == "Athletics") on(check_rows[3].row);
    if (n == "Strength save") on(check_rows[18].row);
    if (n == "Initiative") on(roll_rows[0].rect);
    if (n == "Death save") on(death_roll);
    if (n == "Sword") book().roll(h.game(), 1);
    if (n == "1d20+5") typed_roll(h.game(), "1d20+5");
    if (t.preset) {
      h.press(presses::make_x, presses::tab_y);
      h.frames(20);
      h.press(128, 250);
      h.press(130, presses::tab_y);
      h.frames(20);
    }
    h.random.queue.clear();
    return newest();
  }
};

TEST_F(Chips, EachWaitsForATestItAppliesToAndNoneOfTheOthersTakesIt) {
  for (const Chip& c : chip_table)
    for (const D20Case& t : tests) {
      chips() = {};
      c.set(chips());
      const std::string line = run(t);
      const bool took = takes(c, t);
      EXPECT_EQ(c.waits(chips()), !took) << c.name << " on " << t.name << ": " << line;
      const bool named = line.find(c.name) != std::string::npos;
      EXPECT_EQ(named, took) << c.name << " on " << t.name << ": " << line;
    }
}

TEST_F(Chips, TheLineNamesThemAndTheTotalCountsThem) {
  struct {
    int test;
    BonusChips chips;
    RollMode mode;
    std::vector<int> dice;
    const char* line;
  } cases[] = {
      {0, {.guidance = true}, RollMode::normal, {12, 2}, "Athletics: 19 (12, +3 +2, Guidance 2)"},
      {2,
       {.bless = true, .bane = true, .flat = -1},
       RollMode::normal,
       {12, 3, 2},
       "Strength save: 15 (12, +3 +0, Bless 3, Bane -2, bonus -1)"},
      {1, {.flat = 10}, RollMode::advantage, {4, 9}, "Initiative: 21 (adv 9 / 4, +2, bonus +10)"},
      {3,
       {.bless = true},
       RollMode::normal,
       {8, 3},
       "Death save: 11 (8, Bless 3), success (1 success, 0 failures)"},
      {3,
       {.bane = true},
       RollMode::normal,
       {10, 1},
       "Death save: 9 (10, Bane -1), failure (1 success, 1 failure)"},
      {4,
       {.bless = true},
       RollMode::advantage,
       {9, 14, 3},
       "Sword: to hit 22 (adv 14 / 9; +5, Bless 3)"},
      {5, {.flat = 2}, RollMode::normal, {12}, "1d20+5: 19 (12; +5, bonus +2)"},
  };
  for (const auto& c : cases) {
    chips() = c.chips;
    h.game().table_rules().set_mode(c.mode);
    run(tests[c.test], c.dice);
    EXPECT_EQ(newest(), c.line);
    EXPECT_FALSE(chips().any()) << c.line;
  }
  // The row keeps the sum the sheet draws; the chip is the result's.
  EXPECT_EQ(h.text_at(check_rows[3].text_x[3], check_rows[3].text_y)->text, "17");
}

// Through the door, as a page or a window gives them.
TEST_F(Fighter, TheCommandsMakeAndRollAnAttackAndSetTheChips) {
  GameFace& f = h.face();
  EXPECT_TRUE(f.act("attack_add", 0, "Longsword").ok);
  EXPECT_TRUE(f.act("attack_hit", 1, "1d20+5").ok);
  EXPECT_TRUE(f.act("attack_damage", 1, "1d8+3").ok);
  const Said bad = f.act("attack_hit", 1, "1d20+5 attack");
  EXPECT_FALSE(bad.ok) << "refused: nothing changed";
  EXPECT_EQ(bad.text.rfind("To hit: ", 0), 0u) << bad.text;
  EXPECT_FALSE(f.act("attack_roll", 2).ok) << "no attack 2";
  const Said bless = f.act("bonus_bless", 1);
  EXPECT_EQ(bless.text, "Next d20 test: Bless");
  EXPECT_EQ(f.act("bonus_flat", -2).text, "Next d20 test: Bless, -2");
  ASSERT_EQ(f.shown().attacks.size(), 1u);
  EXPECT_EQ(f.shown().attacks[0], (Attack{"Longsword", "1d20+5", "1d8+3"}));
  EXPECT_TRUE(f.shown().chips.bless);
  EXPECT_EQ(f.shown().chips_line, "Bless, -2");
  f.set_roll_mode(RollMode::advantage);
  // The window's title says what waits, the choice and the chips.
  EXPECT_NE(f.shown().window_title.find(" \u2014 advantage next \u2014 Bless, -2 next"),
            std::string::npos)
      << f.shown().window_title;
  h.random.push({9, 14, 3, 6});
  const Said hit = f.act("attack_roll", 1);
  EXPECT_TRUE(hit.ok);
  EXPECT_EQ(hit.text,
            "Longsword: to hit 20 (adv 14 / 9; +5, Bless 3, bonus -2), damage 9 (1d8: 6; +3)");
  EXPECT_FALSE(f.shown().chips.any());
  EXPECT_EQ(f.shown().window_title.find(" next"), std::string::npos) << "nothing waits";
  EXPECT_EQ(f.act("bonus_flat", 0).text, "No bonus waits");
  EXPECT_TRUE(f.act("attack_delete", 1).ok);
  EXPECT_TRUE(f.shown().attacks.empty());
  EXPECT_TRUE(f.undo());
  EXPECT_EQ(f.shown().attacks.size(), 1u);
}

}  // namespace
}  // namespace rollbook
