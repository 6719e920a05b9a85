// "Save automatically": off by default and remembered on the device; on,
// the save tab's save runs a second after the last change (the clock is
// stepped, never slept on) and when the front end asks for what waits.
#include <gtest/gtest.h>

#include <string>

#include "front/headless/headless.hpp"
#include "profiles/auto_saver.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using presses::stats;
using presses::strength_up;
using presses::tab_y;

const std::string one_profile = "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\nstrength=14\n";
const std::string autosave_on = "[Settings]\nautosave=1\n";

// True only when the store holds bytes and they contain the text. The search is a plain substring
// match, so pass the full number: 1 would also match "strength=14".
bool saved_strength(const Harness& h, int s) {
  return h.store.bytes && h.store.bytes->find("strength=" + std::to_string(s)) != std::string::npos;
}

TEST(Autosave, IsOffByDefaultAndThenNothingIsWritten) {
  Harness h(one_profile);
  EXPECT_FALSE(h.game().autosave());
  stats(h);
  strength_up(h);
  // A minute is sixty times the autosave delay, and keep_now then asks outright; with the setting
  // off, neither may touch the file.
  h.wait_ms(60000);
  h.face().keep_now();
  EXPECT_EQ(*h.store.bytes, one_profile);
  EXPECT_TRUE(h.game().unsaved());
}

TEST(Autosave, SavesASecondAfterTheLastChange) {
  Harness h(one_profile, std::nullopt, autosave_on);
  ASSERT_TRUE(h.game().autosave());
  stats(h);
  strength_up(h);
  h.wait_ms(600);
  strength_up(h);  // the quiet starts again
  // Strength went 14, 15, 16, and 999 ms after the second press is one short of the full second. A
  // delay counted from the first press would have run out by now, at 600 + 999 ms, and failed the
  // next check.
  h.wait_ms(999);
  EXPECT_FALSE(saved_strength(h, 16));
  EXPECT_TRUE(h.game().unsaved());
  h.wait_ms(1);
  EXPECT_TRUE(saved_strength(h, 16));
  EXPECT_FALSE(h.game().unsaved());
  EXPECT_EQ(h.announcer.lines.back(), "Profile 1 saved");
  h.wait_ms(1000);  // the recovery copy's own second
  EXPECT_FALSE(h.recovery.bytes.has_value()) << "nothing unsaved is left to keep";
  EXPECT_EQ(h.face().wake_at_ms(), -1) << "nothing waits any longer";
}

TEST(Autosave, SavesAtOnceWhenTheFrontEndAsks) {
  Harness h(one_profile, std::nullopt, autosave_on);
  stats(h);
  strength_up(h);
  // No wait_ms comes before this, so the save of 15 (14 plus one press) must come from the call
  // itself.
  h.face().keep_now();
  EXPECT_TRUE(saved_strength(h, 15));
  EXPECT_FALSE(h.recovery.bytes.has_value()) << "nothing unsaved is left to keep";
}

TEST(Autosave, IsRememberedInTheSettingsRecordOnly) {
  Harness h(one_profile);
  h.face().set_autosave(true);
  EXPECT_EQ(h.settings.bytes, autosave_on);
  EXPECT_EQ(*h.store.bytes, one_profile);
  // Each new Harness starts from the settings bytes the one before left behind, which stands in
  // for restarting the app on the same device.
  Harness later(one_profile, std::nullopt, h.settings.bytes);
  EXPECT_TRUE(later.game().autosave());
  later.face().set_autosave(false);
  EXPECT_EQ(later.settings.bytes, "[Settings]\nautosave=0\n");
  Harness after(one_profile, std::nullopt, later.settings.bytes);
  EXPECT_FALSE(after.game().autosave());
}

TEST(Autosave, ASettingThatCannotBeRememberedIsTold) {
  Harness h(one_profile);
  h.settings.fail = StoreFailure::full;
  h.face().set_autosave(true);
  EXPECT_TRUE(h.game().autosave()) << "on for this run";
  EXPECT_TRUE(h.game().notice().is_error);
}

TEST(Autosave, AFailedSaveIsToldAsASaveIs) {
  Harness h(one_profile, std::nullopt, autosave_on);
  stats(h);
  // Set before the change, so the save that falls due a second later is the one that fails.
  h.store.fail = StoreFailure::full;
  strength_up(h);
  h.wait_ms(1000);
  EXPECT_EQ(h.game().notice().text, "Not saved: the disk is full");
  EXPECT_TRUE(h.game().unsaved());
}

TEST(Autosave, NeverReplacesASaveSavThatCouldNotBeRead) {
  Harness h(one_profile, std::nullopt, autosave_on);
  stats(h);
  h.store.unreadable = "permission denied";
  // Taken after the screen change, so only writes from the loop count against it.
  const int writes = h.store.writes;
  // Each round tries both routes, the timer and keep_now, and repeating shows that a refusal is
  // not forgotten after the first.
  for (int i = 0; i < 3; ++i) {
    strength_up(h);
    h.wait_ms(1000);
    h.face().keep_now();
  }
  // The count would also expose a rewrite with identical bytes, which comparing contents cannot.
  EXPECT_EQ(h.store.writes, writes);
  EXPECT_EQ(*h.store.bytes, one_profile);
  EXPECT_TRUE(h.game().unsaved());
}

}  // namespace
}  // namespace rollbook
