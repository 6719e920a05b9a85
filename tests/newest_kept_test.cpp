// The newest unsaved values outlive a kill even while an older offer of
// kept values waits unanswered: the copy keeps them beside the older ones,
// the next start names both times, and Restore brings back the newest. An
// answer to one profile's offer leaves every other profile's kept values
// as they were. A kill is a new game started on what the stores hold: no
// keep_now, nothing written on the way out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "front/headless/headless.hpp"
#include "profiles/recovery_keeper.hpp"
#include "savefile/recovery_copy.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::choose;
using presses::next_profile;
using presses::stats;
using presses::strength_down;
using presses::strength_up;

const std::string saved_10 =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=10\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\n";

constexpr std::int64_t hour_ms = 3600 * 1000;

void set_strength(Harness& h, int to) {
  stats(h);
  while (h.state().strength < to) strength_up(h);
  while (h.state().strength > to) strength_down(h);
}

// Profile n's kept values as the copy holds them: "15 at 1798231260000",
// then each older one's strength and time; "" for none.
std::string kept_of(const std::optional<std::string>& copy, int n) {
  const auto c = copy ? decode_recovery(*copy) : std::nullopt;
  if (!c || !c->of(n)) return "";
  const auto said = [](const KeptProfile& k) {
    return std::to_string(static_cast<int>(k.character.strength)) + " at " +
           std::to_string(k.since_ms);
  };
  std::string out = said(*c->of(n));
  for (const KeptProfile& k : c->older_of(n)) out += ", " + said(k);
  return out;
}

constexpr std::int64_t at_start = 1798231260000;  // Dec 25, 20:41, where a harness starts
const std::string first = "13 at " + std::to_string(at_start - hour_ms);
const std::string second = "12 at " + std::to_string(at_start);

// Strength 13 unsaved an hour ago (19:41), the app killed a second later.
std::optional<std::string> first_kill() {
  Harness h(saved_10);
  h.clock.now -= hour_ms;
  set_strength(h, 13);
  h.wait_ms(recovery_gap_ms);
  return h.recovery.bytes;
}

// The next start: its offer left unanswered, strength set to 12, and the
// app killed a second later (or told to end at once, as SIGTERM does).
std::optional<std::string> second_kill(bool told_to_end) {
  Harness h(saved_10, first_kill());
  EXPECT_EQ(h.game().notice().text,
            "Unsaved changes from Dec 25, 19:41 were kept: Profile 1 (Aria)");
  set_strength(h, 12);
  if (told_to_end)
    h.face().keep_now();
  else
    h.wait_ms(recovery_gap_ms);
  return h.recovery.bytes;
}

class KilledTwice : public ::testing::TestWithParam<bool> {};

TEST_P(KilledTwice, TheNextStartNamesBothTimesAndRestoreBringsTheNewest) {
  const std::optional<std::string> left = second_kill(GetParam());
  EXPECT_EQ(kept_of(left, 1), second + ", " + first) << "the older, unanswered values stay beside";
  Harness h(saved_10, left);
  EXPECT_EQ(h.game().notice().text,
            "Unsaved changes from Dec 25, 20:41 were kept: Profile 1 (Aria); Profile 1 has changes "
            "from Dec 25, 20:41 and older ones from Dec 25, 19:41");
  choose(h, 0);
  EXPECT_EQ(h.state().strength, 12);
  EXPECT_TRUE(h.game().unsaved());
  EXPECT_EQ(*h.store.bytes, saved_10) << "Restore writes nothing to Save.sav";
  h.face().keep_now();
  EXPECT_EQ(kept_of(h.recovery.bytes, 1), second) << "Restore drops the profile's older ones";
}

INSTANTIATE_TEST_SUITE_P(KilledOrTold, KilledTwice, ::testing::Bool());

TEST(KilledTwice, DiscardDropsThemAllAndUndoBringsThemBack) {
  Harness h(saved_10, second_kill(false));
  choose(h, 1);
  EXPECT_EQ(h.game().notice().text, "Kept changes discarded");
  h.face().keep_now();
  EXPECT_FALSE(h.recovery.bytes.has_value());
  ASSERT_TRUE(h.face().undo());
  h.face().keep_now();
  EXPECT_EQ(kept_of(h.recovery.bytes, 1), second + ", " + first);
  EXPECT_EQ(h.state().strength, 10) << "the screen keeps the saved values";
}

// A switch while the older offer waits keeps the newer values too, and
// coming back offers both.
TEST(NewestKept, ASwitchWhileAnOlderOfferWaitsKeepsTheNewerValues) {
  Harness h(saved_10, first_kill());
  set_strength(h, 12);
  next_profile(h);
  h.face().keep_now();
  EXPECT_EQ(kept_of(h.recovery.bytes, 1), second + ", " + first);
  for (int i = 1; i < profile_count; ++i) next_profile(h);
  EXPECT_EQ(h.game().notice().text,
            "Profile 1 has unsaved changes from 20:41 and older ones from 19:41");
  choose(h, 0);
  EXPECT_EQ(h.state().strength, 12);
}

// A copy that keeps profiles 1 and 2 (strength 15 and 19).
std::optional<std::string> two_kept() {
  Harness h(saved_10);
  set_strength(h, 15);
  next_profile(h);
  strength_up(h);
  h.face().keep_now();
  return h.recovery.bytes;
}

TEST(AnAnswer, ToOneProfilesOfferChangesNoOtherProfilesKeptValues) {
  for (std::size_t answer : {0u, 1u}) {
    Harness h(saved_10, two_kept());
    h.frames(1);
    h.face().keep_now();
    const std::string profile_1 = kept_of(h.recovery.bytes, 1);
    ASSERT_NE(profile_1, "");
    next_profile(h);  // to profile 2: its own offer
    ASSERT_EQ(h.game().notice().text, "Profile 2 has unsaved changes from 20:41");
    choose(h, answer);
    h.face().keep_now();
    EXPECT_EQ(kept_of(h.recovery.bytes, 1), profile_1) << answer;
    EXPECT_EQ(kept_of(h.recovery.bytes, 2), answer == 0 ? "19 at " + std::to_string(at_start) : "")
        << answer;
    ASSERT_TRUE(h.face().undo());
    h.face().keep_now();
    EXPECT_EQ(kept_of(h.recovery.bytes, 1), profile_1) << answer << ", undone";
    EXPECT_EQ(kept_of(h.recovery.bytes, 2), "19 at " + std::to_string(at_start))
        << answer << ", undone";
    for (int i = 0; i < 3; ++i) next_profile(h);  // on to profile 1: its values stand
    ASSERT_EQ(h.state().profile, 1);
    EXPECT_EQ(h.game().notice().text, "Profile 1 has unsaved changes from 20:41") << answer;
  }
}

TEST(AfterRestore, MoreEditsAreWhatKeepNowWrites) {
  Harness h(saved_10, first_kill());
  choose(h, 0);
  ASSERT_EQ(h.state().strength, 13);
  stats(h);
  strength_up(h);
  strength_up(h);
  h.face().keep_now();  // within the copy's second: only keep_now writes
  EXPECT_EQ(kept_of(h.recovery.bytes, 1), "15 at " + std::to_string(at_start));
  Harness next(saved_10, h.recovery.bytes);
  choose(next, 0);
  EXPECT_EQ(next.state().strength, 15);
}

// Without a saved section there is no saved form to weigh the kept values
// against: all of them come back, the start value of the hit die among them
// (a read would give 6 for a key the file lacks).
TEST(KeptWithoutASave, RestoreBringsBackEveryValue) {
  for (const std::optional<std::string>& file :
       {std::optional<std::string>{}, std::optional<std::string>{"[Save]\nprofile=2\n"}}) {
    std::optional<std::string> copy;
    double hit_die = 0;
    {
      Harness h(file);
      set_strength(h, 14);
      hit_die = h.state().hitdice;
      h.wait_ms(recovery_gap_ms);
      copy = h.recovery.bytes;
    }
    Harness next(file, copy);
    ASSERT_EQ(next.game().notice().choices.size(), 2u) << "the offer";
    choose(next, 0);
    EXPECT_EQ(next.state().strength, 14);
    EXPECT_EQ(next.state().hitdice, hit_die) << (file ? "a file without the section" : "no file");
  }
}

}  // namespace
}  // namespace rollbook
