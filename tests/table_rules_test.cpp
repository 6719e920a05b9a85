// Advantage and disadvantage on the d20 of a check, a save and initiative,
// and the call-out of natural 20s and 1s, driven headless with scripted dice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "sheet/check_table.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/roll_row_table.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using Texts = std::vector<std::string>;

// A row's index is also its index in prof: the fixture marks prof[19], so the save at
// check_rows[19] adds proficiency while Stealth at 16 shows +0.
const CheckLayout& stealth = check_rows[16];
const CheckLayout& dexterity_save = check_rows[19];
const RollRowLayout& initiative = roll_rows[0];
const RollRowLayout& hit_die = roll_rows[1];

constexpr int rolls_tab_x = 130, dice_tab_x = 230, make_tab_x = 80, tab_y = 10;

// Puts each test on the rolls screen with known modifiers: +2 from dexterity for all three d20
// rolls and +3 more for the marked save. A die of 15 therefore gives 17 for Stealth, 20 for the
// save and 17 for initiative.
struct TableRules : testing::Test {
  TableRules() {
    h.state().dexterity = 14;  // +2
    h.state().proficiency = 3;
    h.state().prof[19] = 1;  // the dexterity save is marked
    to_rolls();
  }
  void to_rolls() {
    h.press(rolls_tab_x, tab_y);
    h.frames(20);
  }
  RollMode mode() { return h.game().table_rules().mode(); }
  void set_mode(RollMode m) { h.game().table_rules().set_mode(m); }
  // A spot without text gives a word that no expected row holds, so a missing label fails as a
  // readable mismatch.
  std::string at(int x, int y) {
    auto t = h.text_at(x, y);
    return t ? t->text : "<none>";
  }
  // Texts come in the order of text_x: die, ability modifier, proficiency, total. A roll row has
  // no proficiency, so its total is at index 2.
  Texts row(const CheckLayout& c) {
    Texts out;
    for (int x : c.text_x) out.push_back(at(x, c.text_y));
    return out;
  }
  Texts row(const RollRowLayout& r) {
    Texts out;
    for (int x : r.text_x) out.push_back(at(x, r.text_y));
    return out;
  }
  std::string said() { return h.announcer.lines.empty() ? "<none>" : h.announcer.lines.back(); }
  std::size_t dice_asked() { return h.random.asked.size(); }

  Harness h;
};

// The same dice serve three rolls, one each on the check, the save and initiative, so a case
// queues them three times.
struct D20Case {
  const char* what;
  RollMode mode;
  std::vector<int> dice;  // in the order rolled
  Texts check, save, init;
  const char* check_said;
  const char* save_said;
  const char* init_said;
};

// The kept die is spoken first whatever the order rolled: 9 then 15 and 15 then 9 both read adv 15
// / 9. The row shows the kept die alone, so 15 and 9 with disadvantage show 9 +2 +0 and 11.
const D20Case d20_cases[] = {
    {"normal",
     RollMode::normal,
     {15},
     {"15", "+2", "+0", "17"},
     {"15", "+2", "+3", "20"},
     {"15", "+2", "17"},
     "Stealth: 17 (15 +2 +0)",
     "Dexterity save: 20 (15 +2 +3)",
     "Initiative: 17 (15 +2)"},
    {"advantage, higher second",
     RollMode::advantage,
     {9, 15},
     {"15", "+2", "+0", "17"},
     {"15", "+2", "+3", "20"},
     {"15", "+2", "17"},
     "Stealth: 17 (adv 15 / 9, +2 +0)",
     "Dexterity save: 20 (adv 15 / 9, +2 +3)",
     "Initiative: 17 (adv 15 / 9, +2)"},
    {"advantage, higher first",
     RollMode::advantage,
     {15, 9},
     {"15", "+2", "+0", "17"},
     {"15", "+2", "+3", "20"},
     {"15", "+2", "17"},
     "Stealth: 17 (adv 15 / 9, +2 +0)",
     "Dexterity save: 20 (adv 15 / 9, +2 +3)",
     "Initiative: 17 (adv 15 / 9, +2)"},
    {"disadvantage",
     RollMode::disadvantage,
     {15, 9},
     {"9", "+2", "+0", "11"},
     {"9", "+2", "+3", "14"},
     {"9", "+2", "11"},
     "Stealth: 11 (dis 9 / 15, +2 +0)",
     "Dexterity save: 14 (dis 9 / 15, +2 +3)",
     "Initiative: 11 (dis 9 / 15, +2)"},
    {"advantage, a tie",
     RollMode::advantage,
     {6, 6},
     {"6", "+2", "+0", "8"},
     {"6", "+2", "+3", "11"},
     {"6", "+2", "8"},
     "Stealth: 8 (adv 6 / 6, +2 +0)",
     "Dexterity save: 11 (adv 6 / 6, +2 +3)",
     "Initiative: 8 (adv 6 / 6, +2)"},
};

TEST_F(TableRules, TheKeptDieIsTheRowsRollAndTheChoiceIsSpentByOneRoll) {
  const auto roll = [&](const D20Case& c, const Box& rect) {
    // The mode is set anew for each roll because the roll before has spent it.
    set_mode(c.mode);
    h.random.queue.insert(h.random.queue.end(), c.dice.begin(), c.dice.end());
    const std::size_t before = dice_asked();
    h.press(rect.cx(), rect.cy());
    EXPECT_EQ(dice_asked() - before, c.dice.size()) << c.what << ": both dice from one generator";
    EXPECT_EQ(mode(), RollMode::normal) << c.what << ": back to normal after one roll";
  };
  for (const D20Case& c : d20_cases) {
    roll(c, stealth.row);
    EXPECT_EQ(row(stealth), c.check) << c.what;
    EXPECT_EQ(said(), c.check_said);
    roll(c, dexterity_save.row);
    EXPECT_EQ(row(dexterity_save), c.save) << c.what;
    EXPECT_EQ(said(), c.save_said);
    roll(c, initiative.rect);
    EXPECT_EQ(row(initiative), c.init) << c.what;
    EXPECT_EQ(said(), c.init_said);
    // The total follows a later change of the score; the kept die stays.
    h.state().dexterity = 16;
    // Dexterity 16 gives +3, so a kept 15 takes the total from 17 to 18 without another roll.
    h.frames(1);
    EXPECT_EQ(row(initiative)[0], c.init[0]) << c.what;
    EXPECT_EQ(row(initiative)[2], std::to_string(std::stoi(c.init[0]) + 3)) << c.what;
    // Put back before the next case, whose texts count on +2.
    h.state().dexterity = 14;
    h.frames(20);
  }
}

TEST_F(TableRules, TheChoiceWaitsAcrossScreensAndRollsThatAreNoCheck) {
  // One setting has to last through a hit die, a death save, a D6 and a preset's roll. No dice are
  // queued for them, since just the mode is checked.
  set_mode(RollMode::advantage);
  h.press(hit_die.rect.cx(), hit_die.rect.cy());
  h.press(death_roll.cx(), death_roll.cy());
  EXPECT_EQ(mode(), RollMode::advantage) << "the hit die and a death save leave it";
  h.press(dice_tab_x, tab_y);
  h.frames(20);
  h.press(190, 90);  // D6
  h.press(190, 90);  // closes the overlay
  h.press(make_tab_x, tab_y);
  h.frames(20);
  h.press(128, 250);  // the preset's roll
  EXPECT_EQ(mode(), RollMode::advantage) << "the dice screen and a preset leave it";
  to_rolls();
  h.random.push({4, 17});
  h.press(stealth.row.cx(), stealth.row.cy());
  EXPECT_EQ(row(stealth)[0], "17");
  EXPECT_EQ(mode(), RollMode::normal);
  // Changed back by the player before any roll: a normal roll.
  set_mode(RollMode::disadvantage);
  set_mode(RollMode::normal);
  h.random.push({4});
  // One die drawn shows that no mode was left over.
  const std::size_t before = dice_asked();
  h.press(stealth.row.cx(), stealth.row.cy());
  EXPECT_EQ(dice_asked() - before, 1u);
  EXPECT_EQ(said(), "Stealth: 6 (4 +2 +0)");
}

// The version rises when the mode changes, whether set directly or spent by a roll, and stays put
// when the same mode is set again.
TEST_F(TableRules, TheChoiceMovesTheVersionTheFrontEndsWatch) {
  const auto v0 = h.game().table_rules().version();
  set_mode(RollMode::advantage);
  const auto v1 = h.game().table_rules().version();
  EXPECT_GT(v1, v0);
  set_mode(RollMode::advantage);
  EXPECT_EQ(h.game().table_rules().version(), v1) << "no change, no move";
  h.random.push({3, 4});
  h.press(stealth.row.cx(), stealth.row.cy());
  EXPECT_GT(h.game().table_rules().version(), v1) << "spent: the page's switch goes back";
}

struct Natural {
  const char* what;
  RollMode mode;
  std::vector<int> dice;
  const char* said;
  const char* mark;
};

// A die set aside must not be called: 20 and 7 with disadvantage keep the 7, total 9, with no
// natural named. The newest history entry, at the front, has to hold the same line as the
// announcement.
TEST_F(TableRules, ANaturalOfTheKeptDieIsNamedAndMarked) {
  const Natural cases[] = {
      {"a 20", RollMode::normal, {20}, "Stealth: 22 (20 +2 +0), natural 20", "natural 20"},
      {"a 1", RollMode::normal, {1}, "Stealth: 3 (1 +2 +0), natural 1", "natural 1"},
      {"a 20 kept",
       RollMode::advantage,
       {1, 20},
       "Stealth: 22 (adv 20 / 1, +2 +0), natural 20",
       "natural 20"},
      {"a 20 set aside", RollMode::disadvantage, {20, 7}, "Stealth: 9 (dis 7 / 20, +2 +0)", ""},
      {"a 1 set aside", RollMode::advantage, {1, 2}, "Stealth: 4 (adv 2 / 1, +2 +0)", ""},
  };
  for (const Natural& c : cases) {
    set_mode(c.mode);
    h.random.queue.insert(h.random.queue.end(), c.dice.begin(), c.dice.end());
    h.press(stealth.row.cx(), stealth.row.cy());
    EXPECT_EQ(said(), c.said) << c.what;
    EXPECT_EQ(h.game().history().entries().front().line, c.said) << c.what;
    EXPECT_EQ(h.game().history().entries().front().mark, c.mark) << c.what;
    h.frames(20);
  }
}

TEST_F(TableRules, DeathSavesAndTheHitDieCallNoNatural) {
  // The hit die gets 20 faces, so its face count can't be the reason that its 20 goes uncalled.
  h.state().hitdice = 20;
  h.random.push({20, 20, 1});
  h.press(hit_die.rect.cx(), hit_die.rect.cy());
  EXPECT_EQ(said().find("natural"), std::string::npos) << said();
  h.press(death_roll.cx(), death_roll.cy());
  EXPECT_EQ(said().find("natural"), std::string::npos) << said();
  h.press(death_roll.cx(), death_roll.cy());
  EXPECT_EQ(said().find("natural"), std::string::npos) << said();
}

TEST_F(TableRules, TheDiceScreensTwentyFacedDiceCallTheirNaturals) {
  h.press(dice_tab_x, tab_y);
  h.frames(20);
  h.state().diceamount = 4;
  // 20 + 1 + 20 + 12 = 53. The faces are spoken from high to low; two 20s get a count in front,
  // the single 1 gets none.
  h.random.push({20, 1, 20, 12});
  h.press(191, 287);  // D20
  EXPECT_EQ(said(), "4D20: 53 (20, 20, 12, 1), 2 natural 20s, natural 1");
  EXPECT_EQ(h.game().history().entries().front().mark, "2 natural 20s, natural 1");
  h.press(191, 287);  // closes
  h.frames(2);
  h.state().dcustomn = 20;
  h.state().diceamount = 1;
  h.random.push({1});
  h.press(40, 380);  // the custom die of 20 faces
  EXPECT_EQ(said(), "1D20: 1 (1), natural 1");
  h.press(40, 380);
  h.frames(2);
  // With 19 faces the same 1 calls nothing, so the call depends on the die and not on the number
  // alone.
  h.state().dcustomn = 19;
  h.random.push({1});
  h.press(40, 380);
  EXPECT_EQ(said(), "1D19: 1 (1)");
  h.press(40, 380);
  h.frames(2);
  h.random.push({20});
  h.press(190, 90);  // D6: a 20 cannot come up, and none is called
  EXPECT_EQ(said().find("natural"), std::string::npos) << said();
}

TEST_F(TableRules, APresetsD20SlotsCallTheirNaturalsCountedOrNot) {
  h.press(make_tab_x, tab_y);
  h.frames(20);
  PresetDefinition& def = h.find<ObjectMakeMaster>()->preset(1).def;
  def.value[0] = 6;  // D20, counted
  def.valueamount[0] = 2;
  def.usevalue[0] = 1;
  def.value[1] = 6;  // D20, not counted
  def.valueamount[1] = 1;
  def.usevalue[1] = 0;
  def.value[2] = 5;  // D12: its 1 is no natural
  def.valueamount[2] = 1;
  // In slot order the first two D20s take 20 and 3, the uncounted D20 takes 1 and the D12 the last
  // 1. The mark names a single natural 1, so the uncounted die is called and the D12 is not.
  h.random.push({20, 3, 1, 1});
  h.press(128, 250);
  EXPECT_EQ(h.game().history().entries().front().mark, "natural 20, natural 1");
  EXPECT_NE(said().find(", natural 20, natural 1"), std::string::npos) << said();
}

}  // namespace
}  // namespace rollbook
