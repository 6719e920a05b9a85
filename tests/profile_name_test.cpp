// The profile's name field: what it asks, what it stores, where it acts,
// and a name far longer than its field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "profiles/profile_controls.hpp"
#include "shell/click.hpp"
#include "support/presses.hpp"
#include "support/profile_views.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::dice_x;
using presses::make_x;
using presses::name_x;
using presses::name_y;
using presses::next_profile;
using presses::save;
using presses::tab_y;
using profile_views::drawn_at;
using profile_views::go_stats;
using profile_views::reset_number;
using profile_views::shown_name;
using profile_views::stored;
using profile_views::tab_number;
using profile_views::two_profiles;

// The typed name holds characters the save format could take for syntax: quotes, a comment mark, a
// section header and key on lines of their own, a control byte, spaces at both ends. All must come
// back from the file as typed, with nothing trimmed or cut.
TEST(Rename, AsksWithTheCurrentNameAndStoresTheAnswerUnchanged) {
  Harness h(two_profiles);
  go_stats(h);
  const std::string typed = "  Zed \"the\" #1 [Save3]\nk=v\t\x01 ;x  ";
  h.prompt.answers.push_back(typed);
  h.press(name_x, name_y);
  EXPECT_EQ(h.prompt.captions, std::vector<std::string>{"Profile Name:"});
  EXPECT_EQ(h.state().profilename1, typed);
  EXPECT_TRUE(h.game().find_all<ObjectClick>().empty());  // the field makes no flash
  EXPECT_EQ(shown_name(h), typed);                        // at once
  EXPECT_EQ(h.store.bytes, two_profiles);                 // the file only on a save
  save(h);
  // A second harness starts on the bytes just saved, so the name compared is the one read from the
  // file, not the one still in memory.
  Harness again(h.store.bytes);
  EXPECT_EQ(again.state().profilename1, typed);
  EXPECT_FALSE(stored(h).has_section("Save3"));  // the name made no section
  // A cancel gives the old name back.
  go_stats(again);
  again.prompt.answers.push_back(std::nullopt);
  again.press(name_x, name_y);
  EXPECT_EQ(again.state().profilename1, typed);
}

TEST(Rename, RenamesTheCurrentProfileOnly) {
  Harness h;
  go_stats(h);
  next_profile(h);
  next_profile(h);  // 3
  h.prompt.answers.push_back("Third");
  h.press(name_x, name_y);
  EXPECT_EQ(h.state().profilename3, "Third");
  EXPECT_EQ(h.state().profilename1, "Profile 1");
  EXPECT_EQ(h.state().profilename2, "Profile 2");
}

TEST(Rename, TheFieldActsAndDrawsOnTheStatsScreenOnly) {
  Harness h;
  // The captions are not cleared between rounds, so a prompt on one tab also fails the rounds
  // after it.
  for (int x : {dice_x, 130, make_x}) {
    h.press(x, tab_y);
    h.frames(20);
    h.press(name_x, name_y);
    EXPECT_TRUE(h.prompt.captions.empty()) << room_name(h.room());
    EXPECT_EQ(shown_name(h), "<none>") << room_name(h.room());
    EXPECT_EQ(tab_number(h), "1") << room_name(h.room());
    EXPECT_EQ(reset_number(h), "<none>") << room_name(h.room());
  }
}

TEST(Rename, ANameOfMegabytesDrawsClippedToItsFieldAndSavesBackWhole) {
  std::string huge;
  // The running number makes the pieces differ, so text drawn from anywhere but the start would
  // fail the prefix check below. The first piece is 6 bytes, two of them one accented letter.
  for (int i = 0; huge.size() < 3'000'000; ++i) huge += "W\xC3\xA9#\x7F" + std::to_string(i);
  Harness h;
  go_stats(h);
  h.prompt.answers.push_back(huge);
  h.press(name_x, name_y);
  h.frames(1);
  const auto t = h.text_at(65, 40);
  ASSERT_TRUE(t);
  EXPECT_EQ(huge.compare(0, t->text.size(), t->text), 0);  // its beginning
  EXPECT_LT(t->text.size(), 1000u);
  // No ink outside the field's face in the rows of the name.
  Harness plain;
  // The same screen under the default name gives the pixels to expect around the field, so any
  // difference outside its face comes from the long name.
  go_stats(plain);
  plain.frames(1);
  for (int y = 32; y <= 52; ++y)
    for (int x = 64; x < Canvas::width; ++x) {
      const bool inside = y >= profile_name_face.y1 && y <= profile_name_face.y2 &&
                          x >= profile_name_face.x1 && x <= profile_name_face.x2;
      if (!inside) {
        ASSERT_EQ(h.face().canvas().at(x, y), plain.face().canvas().at(x, y)) << x << "," << y;
      }
    }
  save(h);
  Harness again(h.store.bytes);
  // EXPECT_TRUE on the comparison keeps a failure short, where EXPECT_EQ would print both names.
  EXPECT_TRUE(again.state().profilename1 == huge);
}

}  // namespace
}  // namespace rollbook
