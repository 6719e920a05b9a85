#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "presets/slot_kinds.hpp"
#include "shell/click.hpp"
#include "support/parts.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

constexpr int roll_x = 128, roll_y = 250;

// The preset screen with preset 1 shown and the flashes of the way there gone.
struct PresetScreen : testing::Test {
  PresetScreen() {
    h.press(80, 10);  // Make tab
    h.frames(20);
  }
  ObjectMakeMaster& master() { return parts::master(h); }
  ObjectMakeRoll& preset() { return master().preset(1); }
  PresetDefinition& def() { return preset().def; }
  std::string drawn_at(int x, int y) {
    auto t = h.text_at(x, y);
    return t ? t->text : "<none>";
  }
  bool flashed(const Box& b) {
    for (const ObjectClick* c : h.game().find_all<ObjectClick>())
      if (c->x1 == b.x1 && c->y1 == b.y1 && c->x2 == b.x2 && c->y2 == b.y2 && c->alpha == 1)
        return true;
    return false;
  }
  void set_slot(int s, int kind, int count, int use = 0) {
    def().value[s - 1] = kind;
    def().valueamount[s - 1] = count;
    def().usevalue[s - 1] = use;
  }
  const SlotControls& slot(int s) { return slot_controls[static_cast<std::size_t>(s - 1)]; }
  int line_y(int s) { return slot(s).line_y; }

  Harness h;
};

TEST_F(PresetScreen, FourSixSidedDiceShowLargestFirstWithTheirSum) {
  // Two presses on the kind make it "D6", three on plus make the count 4.
  h.press(19, 140);
  h.press(19, 140);
  for (int i = 0; i < 3; ++i) h.press(27, 88);
  ASSERT_EQ(def().value[0], 2);
  ASSERT_EQ(def().valueamount[0], 4);
  // Queued out of order, so the line below proves the sorting; 2 + 6 + 1 + 5 gives the 14.
  h.random.push({2, 6, 1, 5});
  h.random.asked.clear();
  h.press(roll_x, roll_y);
  // One request for each die, with both bounds of the D6 included.
  EXPECT_EQ(h.random.asked, (std::vector<std::pair<int, int>>(4, {1, 6})));
  EXPECT_EQ(drawn_at(5, 167), "4D6: 6,5,2,1");
  EXPECT_EQ(drawn_at(250, 167), " 14");
  EXPECT_EQ(h.text_at(5, 167)->colour, c_white);  // not counted
  EXPECT_EQ(h.text_at(5, 167)->font, FontId::font_pixel_8);
  EXPECT_EQ(h.text_at(250, 167)->halign, h_right);
  EXPECT_EQ(drawn_at(19, 143), "D6");
  EXPECT_EQ(drawn_at(19, 112), "4");
  // The slot rolled 14 but has no use mark, so nothing of it reaches the total.
  EXPECT_EQ(drawn_at(128, 346), "TOTAL: 0");
}

TEST_F(PresetScreen, AbilityAndBonusSlotsTakeTheSheetAtTheMomentOfTheRoll) {
  set_slot(3, 8, 2, 1);  // 2 STR
  set_slot(5, 7, 3, 1);  // 3 PRO
  // Set after the slots but before the roll. Strength 9 gives the modifier -1, half of 9 - 10
  // rounded down; cutting toward zero would give 0.
  h.state().strength = 9;
  h.state().proficiency = 4;
  h.random.asked.clear();
  h.press(roll_x, roll_y);
  // Abilities and the bonus are read from the sheet, so no die is asked for.
  EXPECT_TRUE(h.random.asked.empty());
  EXPECT_EQ(drawn_at(5, line_y(3)), "2STR: -1,-1");
  EXPECT_EQ(drawn_at(250, line_y(3)), " -2");
  EXPECT_EQ(drawn_at(5, line_y(5)), "3PRO: 4,4,4");
  EXPECT_EQ(h.text_at(5, line_y(3))->colour, c_green);
  // Two times -1 and three times 4: -2 + 12 = 10.
  EXPECT_EQ(drawn_at(128, 346), "TOTAL: 10");
  EXPECT_EQ(h.text_at(128, 346)->colour, c_green);
}

TEST_F(PresetScreen, AnEmptyKindShowsDashesAndZeroWhateverItsCount) {
  // Both a count of 7 and a use mark are given, so only the empty kind can be the reason for the
  // zero.
  set_slot(2, 0, 7, 1);
  h.press(roll_x, roll_y);
  EXPECT_EQ(drawn_at(5, line_y(2)), "---");
  EXPECT_EQ(drawn_at(250, line_y(2)), " 0");
  EXPECT_EQ(drawn_at(50, 143), "---");
  EXPECT_EQ(preset().list[1], "");
}

TEST_F(PresetScreen, TheLinesBeforeTheFirstRollAndAfterEditsKeepTheLastValues) {
  set_slot(1, 6, 1, 1);  // 1 D20, counted
  h.frames(1);
  // Before the first roll the label stands already, with an empty place for the values; the sum
  // and total are blank too, not 0.
  EXPECT_EQ(drawn_at(5, 167), "1D20: ");
  EXPECT_EQ(drawn_at(250, 167), " ");
  EXPECT_EQ(drawn_at(128, 346), "TOTAL: ");
  h.random.push({17});
  h.press(roll_x, roll_y);
  EXPECT_EQ(drawn_at(5, 167), "1D20: 17");
  EXPECT_EQ(drawn_at(128, 346), "TOTAL: 17");
  // A new count and a lost use mark show at once; the values stay the last roll's.
  h.press(27, 88);
  h.press(19, 110);
  // The count 2 is the edited definition's, the single 17 the old roll's. The total also keeps 17
  // although the slot is no longer marked.
  EXPECT_EQ(drawn_at(5, 167), "2D20: 17");
  EXPECT_EQ(h.text_at(5, 167)->colour, c_white);
  EXPECT_EQ(drawn_at(128, 346), "TOTAL: 17");
}

TEST_F(PresetScreen, ARollWithNothingCountedRollsEverySlotAndTotalsZero) {
  for (int s = 1; s <= preset_slots; ++s) set_slot(s, 1, 1, 0);
  h.random.asked.clear();
  h.press(roll_x, roll_y);
  // One die in each of the eight slots: a slot without a use mark is still rolled, only not added.
  EXPECT_EQ(h.random.asked.size(), 8u);
  EXPECT_EQ(drawn_at(128, 346), "TOTAL: 0");
  // The sum of an uncounted slot is set as well, which separates a slot that was rolled from one
  // that never was.
  for (int s = 1; s <= preset_slots; ++s) EXPECT_TRUE(preset().valuestotal[s - 1].has_value());
}

TEST_F(PresetScreen, ARollIsAnnouncedWithItsNameTotalAndSlots) {
  def().name = "Fireball";
  set_slot(1, 2, 2, 1);
  set_slot(2, 6, 1, 0);
  // The queue is used slot by slot: 3 and 5 go to the two D6, 11 to the D20. Only the first slot
  // counts, so the announced total is 8.
  h.random.push({3, 5, 11});
  h.press(roll_x, roll_y);
  ASSERT_FALSE(h.announcer.lines.empty());
  EXPECT_EQ(h.announcer.lines.back(), "Fireball: 8 (2D6: 5,3; 1D20: 11, not counted)");
  set_slot(1, 0, 1, 0);
  set_slot(2, 0, 1, 0);
  h.press(roll_x, roll_y);
  // With both slots empty there is nothing to list, and the brackets are left out with them.
  EXPECT_EQ(h.announcer.lines.back(), "Fireball: 0");
}

// Each control: where it is pressed, what it starts from, what it gives.
struct ControlCase {
  const char* what;
  int slot;
  int x, y;
  // Doubles, like the definition's own fields, so a case can start from a number that only a file
  // brings.
  double value, amount, use;  // before
  double want_value, want_amount, want_use;
};

class PresetControls : public PresetScreen, public testing::WithParamInterface<ControlCase> {};

TEST_P(PresetControls, FlashFirstThenActAndHoldAtTheBound) {
  const ControlCase& c = GetParam();
  set_slot(c.slot, 0, 1, 0);
  // Written past set_slot, whose int parameters would cut a fractional start value.
  def().value[c.slot - 1] = c.value;
  def().valueamount[c.slot - 1] = c.amount;
  def().usevalue[c.slot - 1] = c.use;
  h.press(c.x, c.y, Button::right);  // any button works
  EXPECT_EQ(def().value[c.slot - 1], c.want_value) << c.what;
  EXPECT_EQ(def().valueamount[c.slot - 1], c.want_amount) << c.what;
  EXPECT_EQ(def().usevalue[c.slot - 1], c.want_use) << c.what;
  const SlotControls& s = slot(c.slot);
  // Finds the control meant from the point: rows to 96 are the counts, split at the minus's right
  // edge, rows to 127 the use mark, the rest the kind. For example (10, 88) is slot 1's minus and
  // (140, 100) slot 5's use. A press that holds at a bound must flash too.
  const Box pressed = c.y <= 96    ? (c.x <= s.minus.x2 ? s.minus : s.plus)
                      : c.y <= 127 ? s.use
                                   : s.kind;
  EXPECT_TRUE(flashed(pressed)) << c.what;
}

// The last four start from numbers no control makes. Kind 99 counts as empty, so the next is 1. A
// count of 1e9 is first taken as 1000: minus gives 999, while plus stops at its own limit of 10. A
// mark of 5 counts as set and goes to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PresetControls,
    testing::Values(ControlCase{"minus", 1, 10, 88, 0, 5, 0, 0, 4, 0},
                    ControlCase{"minus at 1 holds", 1, 10, 88, 0, 1, 0, 0, 1, 0},
                    ControlCase{"plus", 3, 90, 80, 0, 9, 0, 0, 10, 0},
                    ControlCase{"plus at 10 holds", 3, 90, 80, 0, 10, 0, 0, 10, 0},
                    ControlCase{"kind", 8, 240, 150, 6, 1, 0, 7, 1, 0},
                    ControlCase{"kind after CHA is empty", 8, 240, 150, 13, 1, 0, 0, 1, 0},
                    ControlCase{"use on", 5, 140, 100, 0, 1, 0, 0, 1, 1},
                    ControlCase{"use off", 5, 140, 100, 0, 1, 1, 0, 1, 0},
                    ControlCase{"kind from the file past the table", 2, 50, 140, 99, 1, 0, 1, 1, 0},
                    ControlCase{"plus from a huge count", 2, 60, 90, 0, 1e9, 0, 0, 10, 0},
                    ControlCase{"minus from a huge count", 2, 40, 90, 0, 1e9, 0, 0, 999, 0},
                    ControlCase{"use from a mark of 5", 2, 50, 110, 0, 1, 5, 0, 1, 0}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must
      // differ from each other, so the descriptions have to stay distinct after the replacement.
      // The cast matters because isalnum is undefined for negative char values.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(PresetScreen, ASharedBorderLineActsOnBothControls) {
  h.press(34, 110);  // the use toggles of slots 1 and 2
  EXPECT_EQ(def().usevalue[0], 1);
  EXPECT_EQ(def().usevalue[1], 1);
  EXPECT_EQ(def().usevalue[2], 0);
  // Slot 2's minus acts as well, but its count is at the lower bound and stays 1; its flash below
  // is the proof that it was pressed.
  h.press(34, 88);  // slot 1's plus and slot 2's minus
  EXPECT_EQ(def().valueamount[0], 2);
  EXPECT_EQ(def().valueamount[1], 1);
  EXPECT_TRUE(flashed(slot(1).plus));
  EXPECT_TRUE(flashed(slot(2).minus));
  h.press(81, 127);  // slot 3's use and kind
  EXPECT_EQ(def().usevalue[2], 1);
  EXPECT_EQ(def().value[2], 1);
  // Row 158 ends the kind and begins the roll area, so one press changes the kind and also rolls.
  h.press(100, 158);  // slot 4's kind and the roll
  EXPECT_EQ(def().value[3], 1);
  EXPECT_TRUE(preset().totalstotals.has_value());
  // Slot 4 goes up to 2 while slot 5 holds at 1, and both use marks turn on.
  h.press(127, 96);  // four controls meet: slot 4's plus and use, slot 5's minus and use
  EXPECT_EQ(def().valueamount[3], 2);
  EXPECT_EQ(def().usevalue[3], 1);
  EXPECT_EQ(def().usevalue[4], 1);
  EXPECT_EQ(def().valueamount[4], 1);
}

TEST_F(PresetScreen, PressesBesideTheControlsDoNothing) {
  // A copy, not a reference, so it keeps the values from before the presses.
  const PresetDefinition before = def();
  for (auto [x, y] : {std::pair{2, 100},
                      {252, 100},
                      {128, 79},
                      {2, 200},
                      {252, 200},
                      {20, 340},
                      {240, 340},
                      {128, 362},
                      {128, 406}}) {
    h.press(x, y);
    EXPECT_EQ(def().value, before.value) << x << "," << y;
    EXPECT_EQ(def().valueamount, before.valueamount) << x << "," << y;
    EXPECT_EQ(def().usevalue, before.usevalue) << x << "," << y;
    // An unset total means that no roll happened, which unchanged slots alone would not show.
    EXPECT_FALSE(preset().totalstotals) << x << "," << y;
  }
  EXPECT_TRUE(h.prompt.captions.empty());
}

TEST_F(PresetScreen, TheNamePromptKeepsAnyNameWhole) {
  const std::string long_name(300, 'N');
  h.prompt.answers.push_back("Fireball");
  h.press(128, 400, Button::right);
  ASSERT_EQ(h.prompt.captions, std::vector<std::string>{"Roll Preset Name:"});
  EXPECT_EQ(def().name, "Fireball");
  EXPECT_TRUE(flashed(preset_name_box));
  EXPECT_EQ(drawn_at(128, 382), "Fireball");
  EXPECT_EQ(h.text_at(128, 382)->font, FontId::font_pixel_32);
  EXPECT_EQ(h.text_at(128, 382)->colour, c_white);
  h.prompt.answers.push_back(long_name);
  // This press and the one at (255, 405) try opposite corners of the name's area, whose edges
  // belong to it.
  h.press(5, 364);
  EXPECT_EQ(def().name, long_name);
  h.prompt.answers.push_back(std::nullopt);  // a cancel keeps the name
  h.press(255, 405);
  EXPECT_EQ(def().name, long_name);
}

TEST_F(PresetScreen, TheTotalNameIsCutToTenCodePoints) {
  struct Case {
    std::string typed, kept;
  } cases[] = {
      {"Damage done now", "Damage don"},
      {"Short", "Short"},
      {"\xC3\x84rger \xC3\xBC\xC3\xB6\xC3\xA4\xC3\x9F\xE2\x82\xAC\xF0\x9F\x8E\xB2",
       "\xC3\x84rger \xC3\xBC\xC3\xB6\xC3\xA4\xC3\x9F"},
      {"\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2"
       "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2"
       "\xF0\x9F\x8E\xB2",
       "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2"
       "\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2"}};
  // The limit counts code points, not bytes: the eleven four-byte characters are cut to ten, which
  // is 40 bytes, where a cut after ten bytes would split the third. "Damage done now" loses five
  // characters, and "Short" stays as it is.
  for (const Case& c : cases) {
    h.prompt.answers.push_back(c.typed);
    h.press(128, 340);
    EXPECT_EQ(def().totalname, c.kept);
    EXPECT_EQ(h.prompt.captions.back(), "Total Name:");
  }
  EXPECT_TRUE(flashed(preset_total_box));
}

// Whatever the name, nothing of it is drawn outside the name's area.
TEST_F(PresetScreen, ANameOfAnyLengthStaysInsideItsArea) {
  const std::string names[] = {"Fireball",  std::string(40, 'W'),  std::string(5000, 'W'),
                               "Two#Lines", "A#B#C#D#E#F#G#H#I#J", "\xC3\x89lan \xC3\x80"};
  Harness plain;  // the same screen without any name on it
  plain.press(80, 10);
  plain.frames(20);
  // Reaches the screen by the same steps as the fixture and then loses its name, so a pixel that
  // differs between the two canvases comes from the name.
  plain.find<ObjectMakeMaster>()->preset(1).def.name = "";
  plain.frames(1);
  for (const std::string& name : names) {
    def().name = name;
    h.frames(1);
    int inside = 0;
    for (int y = 0; y < Canvas::height; ++y) {
      for (int x = 0; x < Canvas::width; ++x) {
        const bool differs = h.face().canvas().at(x, y) != plain.face().canvas().at(x, y);
        const bool in = x >= preset_name_box.x1 && x <= preset_name_box.x2 &&
                        y >= preset_name_box.y1 && y <= preset_name_box.y2;
        if (differs && !in) ADD_FAILURE() << name.substr(0, 20) << " at " << x << "," << y;
        // Counted so that a name that is not drawn at all cannot pass the check for pixels
        // outside.
        inside += differs && in;
      }
    }
    EXPECT_GT(inside, 0) << name.substr(0, 20);
    // Fitting the name is a matter of drawing only; the stored one keeps its full length.
    EXPECT_EQ(def().name, name);
  }
}

TEST_F(PresetScreen, ALongNameShrinksBeforeItIsClipped) {
  def().name = std::string(30, 'a');
  h.frames(1);
  ASSERT_TRUE(h.text_at(128, 382));
  // One size below the 32 that "Fireball" gets, so the smaller font is tried before letters are
  // cut off.
  EXPECT_EQ(h.text_at(128, 382)->font, FontId::font_pixel_16);
}

// Kinds and counts no control makes, as a hand-edited file brings them.
TEST_F(PresetScreen, KindsAndCountsOutOfRangeDrawAndRollSafely) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  set_slot(1, 99, 1, 1);
  def().value[1] = 2, def().valueamount[1] = 1e9, def().usevalue[1] = 1;  // D6, huge count
  def().value[2] = nan, def().valueamount[2] = nan;
  def().value[3] = -1, def().valueamount[3] = -4;
  def().value[4] = 2.5, def().valueamount[4] = 2.5;  // D6 x2
  // Replaces the kind 2.5 of the line above, so slot 5 is a D6 whose count 2.5 is taken as 2.
  def().value[4] = 2, def().value[5] = 1e300, def().valueamount[5] = inf;
  def().value[6] = 4, def().valueamount[6] = -inf;
  h.random.asked.clear();
  h.press(roll_x, roll_y);
  // Slot 2 asks for 1000 and slot 5 for 2. The other kinds are empty, apart from slot 7's D10,
  // whose count of minus infinity is taken as 0.
  EXPECT_EQ(h.random.asked.size(), 1002u);  // 1000 for the huge count, two for 2.5
  EXPECT_EQ(drawn_at(19, 143), "---");
  EXPECT_EQ(drawn_at(5, 167), "---");
  EXPECT_EQ(drawn_at(50, 112), "1000");
  EXPECT_EQ(drawn_at(81, 112), "0");
  EXPECT_EQ(drawn_at(81, 143), "---");
  EXPECT_EQ(drawn_at(112, 143), "---");
  EXPECT_EQ(drawn_at(143, 112), "2");
  EXPECT_EQ(drawn_at(5, line_y(7)), "0D10: ");
  // 1000 digits with 999 commas between them make 1999 characters.
  EXPECT_EQ(preset().list[1].size(), 1000 * 2 - 1u);  // 1000 one-digit values
  // The file's values stay as they were until a control changes them.
  EXPECT_EQ(def().valueamount[1], 1e9);
  EXPECT_EQ(def().value[0], 99);
}

TEST(SlotKinds, TheTableGivesEveryCodeItsLabel) {
  const char* labels[] = {"---", "D4",  "D6",  "D8",  "D10", "D12", "D20",
                          "PRO", "STR", "DEX", "CON", "INT", "WIS", "CHA"};
  for (int k = 0; k < 14; ++k) EXPECT_STREQ(slot_kind(k).label, labels[k]);
  // A kind has to match a code exactly: 0.5 and 13.01 are not cut to a neighbouring code, unlike
  // the counts below, where 3.9 becomes 3.
  for (double bad : {-1.0, 14.0, 0.5, 13.01, 1e9, std::nan("")})
    EXPECT_STREQ(slot_kind(bad).label, "---") << bad;
  EXPECT_EQ(slot_count(3.9), 3);
  // Counts above the controls' limit of 10 stay as they are; the bound here is 1000.
  EXPECT_EQ(slot_count(11), 11);
  EXPECT_EQ(slot_count(1e9), 1000);
  EXPECT_EQ(slot_count(-2), 0);
  EXPECT_EQ(slot_count(std::nan("")), 0);
}

TEST(PresetAway, OffThePresetScreenAPresetIgnoresPressesAndDrawsNothing) {
  Harness h;
  ObjectMakeMaster& m = *h.find<ObjectMakeMaster>();
  // A real die and a cleared use mark, so that a press getting through would leave a roll or a
  // changed mark behind.
  m.preset(1).def.value[0] = 1;
  m.preset(1).def.usevalue[0] = 0;
  h.press(20, 110, Button::right);   // slot 1's use toggle, on the dice screen
  h.press(250, 329, Button::right);  // the roll area's corner
  h.frames(20);
  for (const ObjectMakeRoll* p : m.presets) EXPECT_EQ(p->active, 0);
  EXPECT_EQ(m.preset(1).def.usevalue[0], 0);
  EXPECT_FALSE(m.preset(1).totalstotals);
  // The places of the preset's name and its total, both empty on the dice screen.
  EXPECT_FALSE(h.text_at(128, 382));
  EXPECT_FALSE(h.text_at(128, 346));
  EXPECT_TRUE(h.prompt.captions.empty());
}

}  // namespace
}  // namespace rollbook
