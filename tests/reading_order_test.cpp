// The order the controls are read in, checked against a rule written here
// over the rectangles the layout tables lay out, on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dice/dice_amount.hpp"
#include "dice/dice_controller.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "presets/make_roll.hpp"
#include "presets/make_tab.hpp"
#include "presets/resources.hpp"
#include "profiles/profile_controls.hpp"
#include "sheet/check_table.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/roll_row_table.hpp"
#include "sheet/stepper_table.hpp"
#include "shell/tab_bar.hpp"
#include "support/control_screens.hpp"
#include "support/parts.hpp"

namespace rollbook {
namespace {

using control_screens::names;
using control_screens::reach;
using control_screens::ScreenCase;
using control_screens::screens;
using headless::Harness;

// The reading order, checked against a rule written here rather than against
// a list typed out: the names and rectangles come from the layout tables, so
// a row added to a table is read where the rule says without a word here.
//
// The rule: an overlay's closer first. Then part by part where a screen reads
// in parts (the rolls screen: see rolls_part). Inside a part line by line from
// the top, and left to right along a line; two controls are on one line when
// they share at least half the rows of the shorter of the two, and where two
// on a line share their left edge (a stepper's halves stacked) the upper is
// read first.
struct Laid {
  std::string name;
  Box rect;
  bool closer = false;  // an overlay's closer, which takes every press
};

int shared_rows(const Box& a, const Box& b) {
  return std::max(0, std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1);
}

bool read_before(const Laid& a, const Laid& b, int (*part)(const Box&)) {
  if (a.closer != b.closer) return a.closer;
  if (part && part(a.rect) != part(b.rect)) return part(a.rect) < part(b.rect);
  const bool one_line = 2 * shared_rows(a.rect, b.rect) >= std::min(a.rect.h(), b.rect.h());
  if (!one_line) return a.rect.y1 < b.rect.y1;
  return a.rect.x1 != b.rect.x1 ? a.rect.x1 < b.rect.x1 : a.rect.y1 < b.rect.y1;
}

// The rolls screen reads in three parts: the tabs and the skills across the
// screen; under them the saves' column on the left; then the column on its
// right (initiative, hit die, death saves), though the two share their rows.
int rolls_part(const Box& r) {
  const Box& third = roll_rows[0].rect;  // the initiative row: the third column's top left
  if (r.y1 < third.y1) return 0;
  return r.x1 < third.x1 ? 1 : 2;
}

// The tab bar as its table lays it out; the profile tab is named by the
// profile it shows.
void laid_tab_bar(std::vector<Laid>& out) {
  for (const TabLayout* t : tabs)
    out.push_back({t->rect == tab_profile.rect ? "Profile 1" : t->label, t->rect});
}

std::vector<Laid> laid_dice(const GlobalState&) {
  std::vector<Laid> out;
  laid_tab_bar(out);
  for (const DieButton& b : die_buttons) out.push_back({"D" + std::to_string(b.faces), b.rect});
  out.push_back({"Custom die, D10", custom_die});
  out.push_back({"Custom die faces, 10, more", custom_more});
  out.push_back({"Custom die faces, 10, fewer", custom_fewer});
  out.push_back({"Dice per roll, 5, fewer", amount_fewer});
  out.push_back({"Dice per roll, 5, more", amount_more});
  return out;
}

// Under the overlay only the tab bar and the amount stepper still act.
std::vector<Laid> laid_dice_overlay(const GlobalState&) {
  std::vector<Laid> out{{"Close roll", overlay_closer, true}};
  laid_tab_bar(out);
  out.push_back({"Dice per roll, 5, fewer", amount_fewer});
  out.push_back({"Dice per roll, 5, more", amount_more});
  return out;
}

std::vector<Laid> laid_rolls(const GlobalState&) {
  std::vector<Laid> out;
  laid_tab_bar(out);
  for (const CheckLayout& c : check_rows) {
    out.push_back({std::string(c.name) + " proficient", c.mark_rect});
    out.push_back({std::string(c.name) + ", roll", c.row});
  }
  for (const RollRowLayout& r : roll_rows) out.push_back({std::string(r.name) + ", roll", r.rect});
  out.push_back({"Death save, roll", death_roll});
  out.push_back({"Death save successes 0, minus", successes_minus});
  out.push_back({"Death save successes 0, plus", successes_plus});
  out.push_back({"Death save failures 0, minus", failures_minus});
  out.push_back({"Death save failures 0, plus", failures_plus});
  return out;
}

std::vector<Laid> laid_stats(const GlobalState& st) {
  std::vector<Laid> out;
  laid_tab_bar(out);
  out.push_back({"Reset profile 1", reset_button_box});
  out.push_back({"Rename, Profile 1", profile_name_box});
  for (const StepperLayout& s : steppers) {
    const std::string v = std::string(s.label) + " " + s.prefix + format_number(st.*s.field);
    out.push_back({v + ", minus", s.minus});
    out.push_back({v + ", plus", s.plus});
  }
  return out;
}

struct OrderCase {
  const ScreenCase& screen;
  std::vector<Laid> (*laid)(const GlobalState&);
  int (*part)(const Box&) = nullptr;
};

// Every pair of the list in an order the rule allows; `laid` gives the
// rectangles the rule reads, by name.
void expect_reading_order(const char* screen, const std::vector<std::string>& listed,
                          const std::vector<Laid>& laid, int (*part)(const Box&)) {
  std::vector<const Laid*> at;
  for (const std::string& name : listed) {
    const auto l =
        std::find_if(laid.begin(), laid.end(), [&](const Laid& l) { return l.name == name; });
    ASSERT_NE(l, laid.end()) << screen << ": no table lays out " << name;
    at.push_back(&*l);
  }
  for (std::size_t i = 0; i < listed.size(); ++i)
    for (std::size_t j = i + 1; j < listed.size(); ++j)
      EXPECT_FALSE(read_before(*at[j], *at[i], part))
          << screen << ": " << listed[j] << " (at " << j << ") reads before " << listed[i]
          << " (at " << i << ")";
}

void expect_reading_order_of(const OrderCase& c) {
  Harness h;
  reach(h, c.screen);
  const std::vector<Laid> laid = c.laid(h.state());
  const std::vector<std::string> listed = names(h.face().controls());
  // Every control the tables lay out is listed, once, and nothing else.
  std::vector<std::string> want, got = listed;
  for (const Laid& l : laid) want.push_back(l.name);
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got, want) << c.screen.name << " lists:\n" << serialize_controls(h.face().controls());
  expect_reading_order(c.screen.name, listed, laid, c.part);
}

TEST(Controls, TheDiceScreenListsItsControlsInReadingOrder) {
  for (const OrderCase& c :
       {OrderCase{screens[0], laid_dice}, OrderCase{screens[1], laid_dice_overlay}})
    expect_reading_order_of(c);
}

TEST(Controls, TheStatsScreenReadsRowByRow) { expect_reading_order_of({screens[3], laid_stats}); }

// On every screen, the make screens too (whose names carry the presets' and
// counters' own words), the rule holds over the list as the game reports it.
TEST(Controls, EveryScreenReadsByTheRule) {
  for (const ScreenCase& s : screens) {
    Harness h;
    reach(h, s);
    std::vector<Laid> laid;
    for (const Control& c : h.face().controls().items())
      laid.push_back({c.name, c.rect, c.rank < 0});
    expect_reading_order(s.name, names(h.face().controls()), laid,
                         s.room == Room::room_rolls ? rolls_part : nullptr);
  }
}

TEST(Controls, TheOverlaysCloserIsReadFirstAndHidesWhatItCovers) {
  Harness h;
  reach(h, screens[1]);
  const auto list = names(h.face().controls());
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), "Close roll");
  EXPECT_EQ(std::count(list.begin(), list.end(), "D20"), 0);
}

// The rolls screen reads down its columns: the tabs, every skill with its
// mark, every save with its mark, then initiative, hit die and death saves,
// though the saves share their rows with the third column.
TEST(Controls, TheRollsScreenReadsColumnByColumn) {
  expect_reading_order_of({screens[2], laid_rolls, rolls_part});
}

TEST(Controls, ColumnsComeBeforeLinesButAfterRank) {
  ControlList list;
  list.add("right top", {100, 0, 120, 10}, 1);
  list.add("left low", {0, 50, 20, 60});
  list.add("left top", {0, 0, 20, 10});
  list.add_first("closer", {0, 0, 255, 479});
  list.sort_reading_order();
  EXPECT_EQ(names(list), (std::vector<std::string>{"closer", "left top", "left low", "right top"}));
}

}  // namespace
}  // namespace rollbook
