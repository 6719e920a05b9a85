// The unsaved flag: which presses set it and which clear it, worked out
// against the saved form of the current profile.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "shell/title.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;
using presses::make;
using presses::next_profile;
using presses::rename;
using presses::reset;
using presses::save;
using presses::stats;
using presses::strength_down;
using presses::strength_up;
using presses::to_counters;

// The file most cases start from. Profile 1 is the current one, with a strength of 14, so one
// raise gives 15. It has no [Save3], so two presses of next_profile lead to a profile never saved.
// Keys left out here, such as the counters, are filled in from the load's defaults.
const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\nhitdice=10\nmake1name=\"Bow\"\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\n";

// One row of the table: a start, some presses and the flag expected after them. A `file` of
// nullopt starts the harness without a save file, which is a different case from a file that lacks
// a profile. `what` is printed only when the check fails.
struct UnsavedCase {
  const char* what;
  std::optional<std::string> file;
  std::function<void(Harness&)> presses;
  bool unsaved;
};

class Unsaved : public ::testing::TestWithParam<UnsavedCase> {};

// Runs one row on a Harness of its own, so no row sees another's store or prompt answers. One
// frame runs before the presses and one after them, and the flag is read only at the end; a flag
// that was set and cleared again on the way counts as clear.
TEST_P(Unsaved, FollowsThePresses) {
  const UnsavedCase& c = GetParam();
  Harness h(c.file);
  h.frames(1);
  c.presses(h);
  h.frames(1);
  EXPECT_EQ(h.game().unsaved(), c.unsaved) << c.what;
}

// Many rows come in pairs, a change and the same change taken back or saved, because the flag has
// to follow the values and not the number of presses.
const UnsavedCase unsaved_cases[] = {
    {"a first start without a file", std::nullopt, [](Harness&) {}, false},
    {"a start with a file", two_profiles, [](Harness&) {}, false},
    {"a screen change", two_profiles, [](Harness& h) { stats(h); }, false},
    {"a roll of a die", two_profiles, [](Harness& h) { h.press(190, 100); }, false},
    {"a raised strength", two_profiles,
     [](Harness& h) {
       stats(h);
       strength_up(h);
     },
     true},
    {"a raised strength lowered again", two_profiles,
     [](Harness& h) {
       // Strength goes 14, 15, 14. The flag has to clear without a save, which a mark set by each
       // press and cleared only by saving would not do.
       stats(h);
       strength_up(h);
       strength_down(h);
     },
     false},
    {"a raised strength saved", two_profiles,
     [](Harness& h) {
       stats(h);
       strength_up(h);
       save(h);
     },
     false},
    {"a raised strength, saved, raised again", two_profiles,
     [](Harness& h) {
       // The save moves the form compared against from 14 to 15, so the second raise, to 16,
       // differs again. Comparing with the file as first loaded would pass this row but fail the
       // one before it.
       stats(h);
       strength_up(h);
       save(h);
       strength_up(h);
     },
     true},
    {"more dice on the dice screen", std::nullopt, [](Harness& h) { h.press(220, 400); }, true},
    {"a rename", two_profiles,
     [](Harness& h) {
       stats(h);
       rename(h, "Cara");
     },
     true},
    {"a rename cancelled", two_profiles,
     [](Harness& h) {
       stats(h);
       // nullopt stands for a prompt that was cancelled: the name stays, and with it the flag.
       rename(h, std::nullopt);
     },
     false},
    {"a preset slot's count raised", two_profiles,
     [](Harness& h) {
       make(h);
       h.press(27, 88);
     },
     true},
    {"a preset slot's kind changed", two_profiles,
     [](Harness& h) {
       make(h);
       h.press(19, 140);
     },
     true},
    {"a preset slot counted", two_profiles,
     [](Harness& h) {
       make(h);
       h.press(19, 110);
     },
     true},
    {"a preset slot counted, then not again", two_profiles,
     [](Harness& h) {
       make(h);
       // Both presses hit the same mark, which turns over each time, so the second brings back the
       // saved value.
       h.press(19, 110);
       h.press(19, 110);
     },
     false},
    {"a preset renamed", two_profiles,
     [](Harness& h) {
       make(h);
       // The answer is queued before the press because the press itself opens the prompt that
       // takes it.
       h.prompt.answers.push_back("Fireball");
       h.press(128, 400);
     },
     true},
    {"a preset's total renamed", two_profiles,
     [](Harness& h) {
       make(h);
       h.prompt.answers.push_back("Damage");
       h.press(128, 340);
     },
     true},
    {"a counter's current value lowered", two_profiles,
     [](Harness& h) {
       to_counters(h);
       h.press(130, 45);
     },
     true},
    {"a counter's maximum raised", two_profiles,
     [](Harness& h) {
       to_counters(h);
       h.press(240, 45);
     },
     true},
    {"a counter renamed", two_profiles,
     [](Harness& h) {
       to_counters(h);
       h.prompt.answers.push_back("Ki");
       h.press(60, 60);
     },
     true},
    {"the counters shown, nothing changed", two_profiles, [](Harness& h) { to_counters(h); },
     false},
    {"a switch drops the changes: profile 2 as saved", two_profiles,
     [](Harness& h) {
       // The raised strength belongs to profile 1 and is gone after the switch. Profile 2 is then
       // compared with its own section of the file, not with profile 1's.
       stats(h);
       strength_up(h);
       next_profile(h);
     },
     false},
    {"a switch to a profile never saved", two_profiles,
     [](Harness& h) {
       // The second press reaches a profile without a section in the file. Its untouched values
       // count as saved, so merely visiting it must not ask for a save.
       next_profile(h);
       next_profile(h);
     },
     false},
    {"a change on a profile never saved", two_profiles,
     [](Harness& h) {
       next_profile(h);
       next_profile(h);
       stats(h);
       strength_up(h);
     },
     true},
    {"without a file a switch keeps unsaved values unsaved", std::nullopt,
     [](Harness& h) {
       // With no file there is nothing to load on a switch, so the raised strength stays on and is
       // still unsaved. This is the opposite of the switch with a file above.
       stats(h);
       strength_up(h);
       next_profile(h);
     },
     true},
    {"without a file a switch of unchanged values", std::nullopt,
     [](Harness& h) { next_profile(h); }, false},
    {"a reset", two_profiles,
     [](Harness& h) {
       stats(h);
       strength_up(h);
       reset(h);
     },
     false},
    {"values the clamp changes on loading", "[Save1]\nsaves=7\nfailures=-2\nhitdice=0\n",
     [](Harness&) {}, false},
    {"a number that is no number reads as its default", "[Save1]\nstrength=\"lots\"\n",
     [](Harness&) {}, false},
    {"a save that fails", two_profiles,
     [](Harness& h) {
       stats(h);
       strength_up(h);
       // The failure is set after the raise and before the save. A save that fails must not move
       // the saved form, or the flag would clear while the file still holds 14.
       h.store.fail = StoreFailure::full;
       save(h);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Presses, Unsaved, ::testing::ValuesIn(unsaved_cases));

// Every field a save writes counts: a change to any one of them, in any
// preset, slot or counter row, makes the values differ from the saved form.
TEST(UnsavedCompare, EveryPresetAndCounterFieldCounts) {
  ProfileValues saved;
  saved.presets = default_presets();
  // Equal values have to compare equal first; otherwise each EXPECT_FALSE below would pass for a
  // comparison that always says no.
  ASSERT_TRUE(same_values(saved, saved, 1));
  using Change = std::function<void(PresetRecord&, std::size_t, std::size_t)>;
  // Each change is sure to give another value: the numbers go up by one, and 1 - x turns a mark of
  // 0 into 1 and of 1 into 0.
  const std::pair<const char*, Change> slot_fields[] = {
      {"kind", [](PresetRecord& r, std::size_t p, std::size_t s) { r.make[p].value[s] += 1; }},
      {"count",
       [](PresetRecord& r, std::size_t p, std::size_t s) { r.make[p].valueamount[s] += 1; }},
      {"counted mark", [](PresetRecord& r, std::size_t p,
                          std::size_t s) { r.make[p].usevalue[s] = 1 - r.make[p].usevalue[s]; }},
  };
  // The bounds come from the containers, so a preset, slot or counter added later is covered
  // without a change here.
  for (std::size_t p = 0; p < saved.presets.make.size(); ++p) {
    for (std::size_t s = 0; s < saved.presets.make[p].value.size(); ++s)
      for (const auto& [what, change] : slot_fields) {
        // A fresh copy for each change, so exactly one field differs and a field the comparison
        // leaves out cannot hide behind another.
        ProfileValues now = saved;
        change(now.presets, p, s);
        EXPECT_FALSE(same_values(saved, now, 1))
            << what << " of preset " << p + 1 << " slot " << s + 1;
      }
    for (const bool total : {false, true}) {
      ProfileValues now = saved;
      // A reference into the copy, so the edit below lands in `now` and `saved` stays as it was.
      // Keeping the length the same also catches a comparison that looks at lengths alone.
      std::string& name = total ? now.presets.make[p].totalname : now.presets.make[p].name;
      // Another text of the same length where there is one.
      if (name.empty())
        name = "x";
      else
        name.back() = name.back() == 'x' ? 'y' : 'x';
      EXPECT_FALSE(same_values(saved, now, 1))
          << (total ? "total name" : "name") << " of preset " << p + 1;
    }
  }
  for (std::size_t r = 0; r < saved.presets.rows.size(); ++r) {
    const std::pair<const char*, std::function<void(ResourceRow&)>> row_fields[] = {
        {"current", [](ResourceRow& w) { w.rq += 1; }},
        {"maximum", [](ResourceRow& w) { w.rqm += 1; }},
        {"name", [](ResourceRow& w) { w.rn += "x"; }},
    };
    for (const auto& [what, change] : row_fields) {
      ProfileValues now = saved;
      change(now.presets.rows[r]);
      EXPECT_FALSE(same_values(saved, now, 1)) << what << " of counter " << r + 1;
    }
  }
}

TEST(UnsavedTitle, NamesTheProfileAndSaysUnsaved) {
  Harness h(two_profiles);
  h.frames(1);
  EXPECT_EQ(window_title(h.game()), "Rollbook \u2014 Profile 1");
  stats(h);
  strength_up(h);
  // Checked straight after the press, without the extra frame the table's test runs, so the title
  // can never lag behind the values.
  EXPECT_TRUE(h.game().unsaved()) << "known in the frame of the press";
  EXPECT_EQ(window_title(h.game()), "Rollbook \u2014 Profile 1, unsaved");
  // The switch loads profile 2 as saved, so the number changes and ", unsaved" goes in one step.
  next_profile(h);
  EXPECT_EQ(window_title(h.game()), "Rollbook \u2014 Profile 2");
}

// Saves of 9 are clamped to 3, a strength of 12 is kept, and the missing hit dice and preset name
// take their defaults, 6 and "Make 1". Without the same defaults and clamp on the saved side, such
// a file would look unsaved right after loading.
TEST(UnsavedSavedForm, IsTheFileReadThroughTheLoadsDefaultsAndClamp) {
  Harness h("[Save1]\nsaves=9\nstrength=12\n");
  h.frames(1);
  const ProfileValues& saved = profile_guard(h.game())->saved_form();
  EXPECT_EQ(saved.character.saves, 3);
  EXPECT_EQ(saved.character.strength, 12);
  EXPECT_EQ(saved.character.hitdice, 6);
  EXPECT_EQ(saved.presets.make[0].name, "Make 1");
}

// The words depend on both the reason and the place: a full store is told differently for a
// browser and for a disk.
TEST(UnsavedSaveFailure, SaysWhyAndKeepsTheValues) {
  struct Case {
    StoreFailure why;
    StorePlace where;
    const char* said;
  } cases[] = {
      {StoreFailure::full, StorePlace::browser, "Not saved: this browser's storage is full"},
      {StoreFailure::blocked, StorePlace::browser, "Not saved: this browser's storage is blocked"},
      {StoreFailure::full, StorePlace::disk, "Not saved: the disk is full"},
      {StoreFailure::blocked, StorePlace::disk, "Not saved: the save folder cannot be written"},
      {StoreFailure::elsewhere, StorePlace::browser, "Not saved: Rollbook is open in another tab"},
  };
  for (const Case& c : cases) {
    Harness h(two_profiles);
    h.store.fail = c.why;
    h.store.where = c.where;
    stats(h);
    strength_up(h);
    save(h);
    h.frames(1);
    EXPECT_EQ(h.game().notice().text, c.said);
    EXPECT_TRUE(h.game().notice().is_error);
    EXPECT_FALSE(h.game().notice().offers_undo);
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(h.announcer.lines.empty());
    EXPECT_EQ(h.announcer.lines.back(), c.said) << "the live region hears it";
    // 14 from the file plus the one raise. The store below still holds the old file byte for byte,
    // so the flag has to stay set.
    EXPECT_EQ(h.state().strength, 15) << "the values stay on screen";
    EXPECT_EQ(*h.store.bytes, two_profiles);
    EXPECT_TRUE(h.game().unsaved());
    // The next save that works clears the message and the flag.
    h.store.fail.reset();
    // The same harness saves again without a new change, which shows that the failed save lost
    // nothing needed for a retry.
    save(h);
    h.frames(1);
    EXPECT_EQ(h.game().notice().text, "");
    EXPECT_FALSE(h.game().unsaved());
  }
}

// A reset goes through the store too. When the store refuses, the strength stays at the file's 14,
// and no undo is offered since there is nothing to take back.
TEST(UnsavedResetFailure, ChangesNoValueAndSaysSo) {
  Harness h(two_profiles);
  stats(h);
  h.store.fail = StoreFailure::blocked;
  reset(h);
  h.frames(1);
  EXPECT_EQ(h.state().strength, 14);
  EXPECT_EQ(h.game().notice().text, "Not reset: the save folder cannot be written");
  EXPECT_FALSE(h.game().can_undo());
}

}  // namespace
}  // namespace rollbook
