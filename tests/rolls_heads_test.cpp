// The rolls screen's column heads keep the margins of the rest of its art.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "draw/painter.hpp"
#include "front/headless/headless.hpp"
#include "sheet/check_table.hpp"

namespace rollbook {
namespace {

std::map<std::string, Box> rolls_ink() {
  headless::Harness h;
  std::map<std::string, Box> ink;
  for (const ArtLabel& l : h.game().art(Room::room_rolls).labels) ink.emplace(l.text, l.ink);
  return ink;
}

TEST(RollsHeads, NeighboursKeepAWordSpaceApart) {
  const auto ink = rolls_ink();
  Canvas c;
  Painter p(c);
  p.set_font(FontId::font_pixel_8);
  const int word_space = p.text_width("a a") - 2 * p.text_width("a");  // blank columns
  const char* heads[] = {"Skill", "Roll", "Mod", "Bonus", "Total"};
  for (int i = 0; i + 1 < 5; ++i) {
    ASSERT_TRUE(ink.count(heads[i]) && ink.count(heads[i + 1])) << heads[i];
    const int blank = ink.at(heads[i + 1]).x1 - ink.at(heads[i]).x2 - 1;
    EXPECT_GE(blank, word_space) << heads[i] << " / " << heads[i + 1];
  }
}

TEST(RollsHeads, TheLastEndsAsFarInsideTheRowAsTheNamesBegin) {
  const auto ink = rolls_ink();
  const Box row = check_rows[0].row;
  const int name_margin = ink.at("Acrobatics").x1 - row.x1;
  ASSERT_GT(name_margin, 1);
  EXPECT_LE(ink.at("Total").x2, row.x2 - name_margin);
  for (const char* head : {"Roll", "Mod", "Bonus", "Total"}) {
    EXPECT_LT(ink.at(head).y2, row.y1) << head;  // above the first row
  }
}

// Each head stays over its column: its middle within a few pixels of the
// column's numbers.
TEST(RollsHeads, EachHeadStandsOverItsColumn) {
  const auto ink = rolls_ink();
  const char* heads[] = {"Roll", "Mod", "Bonus", "Total"};
  for (int i = 0; i < 4; ++i) {
    const Box& b = ink.at(heads[i]);
    const int x = check_rows[0].text_x[static_cast<std::size_t>(i)];
    EXPECT_LE(b.x1, x) << heads[i];
    EXPECT_GE(b.x2, x) << heads[i];
  }
}

}  // namespace
}  // namespace rollbook
