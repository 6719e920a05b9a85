/*
 * Plays the resource screen through the headless harness: each test presses at pixel positions,
 * then checks the counters' rows, the number of flashes, the prompt's captions or the drawn texts.
 * Rows are numbered from 1 as on screen, and the fixture turns that into the 0-based index. Bounds
 * run as a table of press sequences, started from values set straight on the row. A last test
 * without the fixture shows the counters idle on another screen.
 */
#include <gtest/gtest.h>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "shell/click.hpp"
#include "support/parts.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

// The resource screen, its flashes gone.
struct ResourceScreen : testing::Test {
  ResourceScreen() {
    presses::to_counters(h);
    h.frames(20);
  }
  ObjectResources& counters() { return *parts::master(h).resources; }
  ResourceRow& row(int r) { return counters().rows[static_cast<std::size_t>(r - 1)]; }
  const ResourceRowControls& controls(int r) {
    return resource_row_controls[static_cast<std::size_t>(r - 1)];
  }
  // Flashes from an earlier press may still be there, so tests compare this count before and after
  // a press instead of expecting a fixed number.
  std::size_t flashes() { return h.game().find_all<ObjectClick>().size(); }

  Harness h;
};

enum class Press { current_minus, current_plus, max_minus, max_plus, current_line, max_line };

// The row starts at rq of rqm, takes the presses in order and must end at want_rq of want_rqm;
// what also becomes the test's name.
struct BoundCase {
  const char* what;
  double rq, rqm;
  std::vector<Press> presses;
  double want_rq, want_rqm;
};

class ResourceBounds : public ResourceScreen, public testing::WithParamInterface<BoundCase> {};

TEST_P(ResourceBounds, EachPressFlashesAndTheBoundsHold) {
  const BoundCase& c = GetParam();
  // Row 4 takes its presses with the right button and the other two with the left, so both buttons
  // are held to the same bounds.
  for (int r : {1, 4, 10}) {
    const ResourceRowControls& k = controls(r);
    // Set directly, not by pressing, so a case can start out of range, such as 8 of 5 or a maximum
    // of 1e6.
    row(r).rq = c.rq;
    row(r).rqm = c.rqm;
    const int y = k.current_minus.y1 + 8;
    for (Press p : c.presses) {
      const int x = p == Press::current_minus  ? 120
                    : p == Press::current_plus ? 180
                    : p == Press::max_minus    ? 190
                    : p == Press::max_plus     ? 250
                    : p == Press::current_line ? 150
                                               : 219;
      const std::size_t before = flashes();
      h.press(x, y, r == 4 ? Button::right : Button::left);
      // A line press counts as two, and the table fits minus followed by plus: 0 of 1 stays 0 and
      // becomes 1, 5 of 5 goes to 4 and back, 8 of 5 goes to 7 and is then brought down to 5.
      const std::size_t made = p == Press::current_line || p == Press::max_line ? 2 : 1;
      EXPECT_EQ(flashes(), before + made) << c.what << " row " << r;
    }
    EXPECT_EQ(row(r).rq, c.want_rq) << c.what << " row " << r;
    EXPECT_EQ(row(r).rqm, c.want_rqm) << c.what << " row " << r;
    h.frames(20);
  }
}

using P = Press;
// Lowering the maximum leaves current above it until current itself is pressed: from 5 of 3, plus
// gives 3, while minus takes off just one and gives 4, still above the maximum.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceBounds,
    testing::Values(
        BoundCase{"current 0 stays on minus", 0, 4, {P::current_minus}, 0, 4},
        BoundCase{"current at the maximum stays on plus", 5, 5, {P::current_plus}, 5, 5},
        BoundCase{
            "current steps", 2, 5, {P::current_plus, P::current_plus, P::current_minus}, 3, 5},
        BoundCase{"maximum 1 stays on minus", 1, 1, {P::max_minus}, 1, 1},
        BoundCase{"maximum 9999 stays on plus", 1, 9999, {P::max_plus}, 1, 9999},
        BoundCase{"lowering the maximum leaves current", 5, 5, {P::max_minus, P::max_minus}, 5, 3},
        BoundCase{"then plus brings current to the maximum",
                  5,
                  5,
                  {P::max_minus, P::max_minus, P::current_plus},
                  3,
                  3},
        BoundCase{"then minus lowers current by one",
                  5,
                  5,
                  {P::max_minus, P::max_minus, P::current_minus},
                  4,
                  3},
        BoundCase{"the current line turns 0 into 1", 0, 1, {P::current_line}, 1, 1},
        BoundCase{"the current line keeps a value in range", 3, 5, {P::current_line}, 3, 5},
        BoundCase{"the current line keeps the maximum", 5, 5, {P::current_line}, 5, 5},
        BoundCase{"the current line brings a value above down", 8, 5, {P::current_line}, 5, 5},
        BoundCase{"the maximum line turns 1 into 2", 1, 1, {P::max_line}, 1, 2},
        BoundCase{"the maximum line keeps 9999", 1, 9999, {P::max_line}, 1, 9999},
        BoundCase{"a loaded maximum past 9999 comes down", 1, 1e6, {P::max_plus}, 1, 9999}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must differ, so two cases
      // must not differ in punctuation alone. The cast is needed because isalnum is undefined for
      // a negative char.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Row 1 keeps 13 code points, rows 2 and 4 keep 12. Row 2's 14 two-byte letters are cut to 12,
// which is 24 bytes, so a cut by bytes would fail here.
TEST_F(ResourceScreen, EnteredNamesAreCutByCodePoints) {
  struct Case {
    int row;
    std::string typed, kept;
  } cases[] = {
      {1, "abcdefghijklmnopqrst", "abcdefghijklm"},
      {4, "abcdefghijklmnopqrst", "abcdefghijkl"},
      {10, "Ki", "Ki"},
      {1, std::string(20, '\xC3') + "", std::string(13, '\xC3')},  // stray bytes count one each
      {2,
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9"},
      {1,
       "\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94"
       "\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94",
       "\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94"
       "\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94\xE2\x9A\x94"},
  };
  for (const Case& c : cases) {
    // Queued before the press, because the prompt that the press opens takes its answer from here.
    h.prompt.answers.push_back(c.typed);
    const std::size_t before = flashes();
    h.press(60, controls(c.row).name.y1 + 5);
    EXPECT_EQ(row(c.row).rn, c.kept) << "row " << c.row;
    EXPECT_EQ(h.prompt.captions.back(), "Resource Name " + std::to_string(c.row));
    EXPECT_EQ(flashes(), before + 1);
  }
  const std::string kept = row(1).rn;
  h.prompt.answers.push_back(std::nullopt);  // cancelled: the name stays
  h.press(1, 54);
  EXPECT_EQ(row(1).rn, kept);
}

TEST_F(ResourceScreen, ANamePressOnTheButtonsLineWorksBothNameAndButton) {
  // y 54 belongs to row 1's buttons and its name; x 116 to the name and current minus.
  row(1).rq = 3;
  h.prompt.answers.push_back("Ki");
  h.press(116, 54);
  EXPECT_EQ(row(1).rn, "Ki");
  EXPECT_EQ(row(1).rq, 2);
}

TEST_F(ResourceScreen, EveryRowDrawsItsNameAndNumbersOnItsLine) {
  row(7).rn = "Spell slots";
  row(7).rq = 3;
  row(7).rqm = 12;
  h.frames(1);
  for (int r = 1; r <= resource_rows; ++r) {
    // Rows are 39 apart from 64, so row 7 is at 64 + 39 * 6 = 298 and row 10 at 415.
    const int y = 64 + 39 * (r - 1);
    ASSERT_TRUE(h.text_at(4, y)) << r;
    ASSERT_TRUE(h.text_at(150, y)) << r;
    ASSERT_TRUE(h.text_at(219, y)) << r;
    EXPECT_EQ(h.text_at(4, y)->halign, h_left);
    EXPECT_EQ(h.text_at(150, y)->halign, h_centre);
    EXPECT_EQ(h.text_at(219, y)->font, FontId::font_pixel_16);
    EXPECT_EQ(h.text_at(219, y)->colour, c_white);
  }
  EXPECT_EQ(h.text_at(4, 298)->text, "Spell slots");
  EXPECT_EQ(h.text_at(150, 298)->text, "3");
  EXPECT_EQ(h.text_at(219, 298)->text, "12");
  EXPECT_EQ(h.text_at(4, 64)->text, "Resource 1");
  EXPECT_EQ(h.text_at(4, 415)->text, "Resource 10");
}

TEST_F(ResourceScreen, PressesBetweenTheRowsDoNothing) {
  const auto before = counters().rows;
  for (auto [x, y] : {std::pair{60, 72}, {60, 75}, {254, 40}, {0, 60}, {117, 60}, {200, 70}}) {
    h.press(x, y);
    for (int r = 1; r <= resource_rows; ++r) {
      EXPECT_EQ(row(r).rq, before[r - 1].rq) << x << "," << y;
      EXPECT_EQ(row(r).rqm, before[r - 1].rqm) << x << "," << y;
    }
  }
  EXPECT_TRUE(h.prompt.captions.empty());
}

TEST(ResourcesAway, OffTheResourceScreenTheCountersIgnorePressesAndDrawNothing) {
  Harness h;
  ObjectResources& c = *h.find<ObjectMakeMaster>()->resources;
  h.press(80, 10);  // the preset screen
  for (auto [x, y] : {std::pair{130, 45}, {170, 45}, {200, 45}, {240, 45}, {60, 60}}) {
    h.press(x, y, Button::right);
    EXPECT_EQ(c.active, 0);
  }
  EXPECT_EQ(c.rows[0].rq, 1);
  EXPECT_EQ(c.rows[0].rqm, 1);
  // This is where row 1's maximum stands on the resource screen.
  EXPECT_FALSE(h.text_at(219, 64));
  EXPECT_TRUE(h.prompt.captions.empty());
}

}  // namespace
}  // namespace rollbook
