// Preset slots as a hand-edited save file brings them: use marks other than
// 0 and 1, counts past the plus button's 10.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "presets/slot_kinds.hpp"

namespace rollbook {
namespace {

using headless::Harness;

// Preset 1 of profile 1 with its slot 1 as the file gives it, on the preset screen.
struct FilePreset {
  explicit FilePreset(const std::string& slot1)
      : h(std::string("[Save]\nprofile=1\n[Save1]\n") + slot1) {
    h.press(80, 10);  // Make tab
    h.frames(20);
  }
  PresetDefinition& def() { return h.find<ObjectMakeMaster>()->preset(1).def; }
  std::string drawn_at(int x, int y) {
    auto t = h.text_at(x, y);
    return t ? t->text : "<none>";
  }
  Harness h;
};

struct UseCase {
  const char* file_value;
  double after_one_press, after_two;
};

class UseMarkFromAFile : public testing::TestWithParam<UseCase> {};

TEST_P(UseMarkFromAFile, ZeroBecomesOneAndAnythingElseZero) {
  const UseCase& c = GetParam();
  FilePreset p(std::string("make1value1=2\nmake1usevalue1=") + c.file_value + "\n");
  p.h.press(19, 110);  // slot 1's use toggle
  EXPECT_EQ(p.def().usevalue[0], c.after_one_press) << c.file_value;
  p.h.press(19, 110);
  EXPECT_EQ(p.def().usevalue[0], c.after_two) << c.file_value;
}

INSTANTIATE_TEST_SUITE_P(Table, UseMarkFromAFile,
                         testing::Values(UseCase{"0", 1, 0}, UseCase{"1", 0, 1}, UseCase{"2", 0, 1},
                                         UseCase{"5", 0, 1}, UseCase{"-1", 0, 1},
                                         UseCase{"0.5", 0, 1}));

TEST(UseMarkFromAFileDrawn, OnlyAOneCountsAndShowsGreen) {
  FilePreset p("make1value1=7\nmake1usevalue1=2\nmake1value2=7\nmake1usevalue2=1\n");
  p.h.press(128, 250);  // the roll: two slots of the bonus 2
  ASSERT_TRUE(p.h.text_at(19, 143));
  EXPECT_EQ(p.h.text_at(19, 143)->colour, c_white);
  EXPECT_EQ(p.h.text_at(50, 143)->colour, c_green);
  EXPECT_EQ(p.drawn_at(128, 346), "TOTAL: 2");
}

// A count past 10 is drawn, rolled and stepped down from as it is.
TEST(SlotCountFromAFile, FifteenIsDrawnRolledFifteenTimesAndMinusGivesFourteen) {
  FilePreset p("make1value1=2\nmake1value1amount=15\nmake1usevalue1=1\n");
  EXPECT_EQ(p.drawn_at(19, 112), "15");
  p.h.random.asked.clear();
  p.h.press(128, 250);
  EXPECT_EQ(p.h.random.asked, (std::vector<std::pair<int, int>>(15, {1, 6})));
  EXPECT_EQ(p.h.find<ObjectMakeMaster>()->preset(1).result_line(0).substr(0, 6), "15D6: ");
  p.h.press(10, 88);  // minus
  EXPECT_EQ(p.def().valueamount[0], 14);
  EXPECT_EQ(p.drawn_at(19, 112), "14");
}

TEST(SlotCountFromAFile, PlusFromPastTenComesBackToTen) {
  FilePreset p("make1value1=2\nmake1value1amount=15\n");
  p.h.press(27, 88);  // plus
  EXPECT_EQ(p.def().valueamount[0], max_slot_count);
}

TEST(SlotCountFromAFile, OnlyACountThatWouldExhaustMemoryIsBounded) {
  FilePreset p("make1value1=2\nmake1value1amount=1e9\nmake1value2=7\nmake1value2amount=999\n");
  EXPECT_EQ(p.drawn_at(19, 112), std::to_string(max_file_slot_count));
  EXPECT_EQ(p.drawn_at(50, 112), "999");
  p.h.random.asked.clear();
  p.h.press(128, 250);
  EXPECT_EQ(p.h.random.asked.size(), static_cast<std::size_t>(max_file_slot_count));
  EXPECT_EQ(p.def().valueamount[0], 1e9);  // the file's value stays until a control changes it
  p.h.press(10, 88);
  EXPECT_EQ(p.def().valueamount[0], max_file_slot_count - 1);
}

}  // namespace
}  // namespace rollbook
