// The times the recovery copy's offers name, by a clock the test sets: the
// year said when it is not the clock's own, and no date at all for a time
// no clock of ours can mean (a copy edited by hand, a clock never set),
// rather than a false "Jan 1, 00:00".
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "front/headless/headless.hpp"
#include "profiles/recovery_keeper.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::SteppedClock;

constexpr std::int64_t y2000 = 946684800000;         // Jan 1, 2000, 00:00 UTC
constexpr std::int64_t y10000 = 253402300800000;     // Jan 1, 10000, 00:00 UTC
constexpr std::int64_t christmas = 1798231260000;    // Dec 25, 2026, 20:41 UTC
constexpr std::int64_t year_before = 1766956000000;  // Dec 28, 2025, 21:06:40 UTC
constexpr std::int64_t day_ms = 24 * 3600 * 1000;

struct Said {
  std::int64_t now;  // the clock
  int offset;        // its minutes from UTC
  std::int64_t ms;
  const char* date;
  const char* when;
};

const Said said[] = {
    {christmas, 0, christmas, "Dec 25, 20:41", "20:41"},
    {christmas, 0, christmas - day_ms, "Dec 24, 20:41", "Dec 24, 20:41"},
    {christmas, 0, year_before, "Dec 28, 2025, 21:06", "Dec 28, 2025, 21:06"},
    // Another year by the local clock, not by UTC: 2027 begins at 21:00 UTC in UTC+3.
    {1798750800000 + 60000, 180, 1798750800000 - 60000, "Dec 31, 2026, 23:59",
     "Dec 31, 2026, 23:59"},
    {christmas, 0, y2000, "Jan 1, 2000, 00:00", "Jan 1, 2000, 00:00"},
    {christmas, 0, y2000 - 1, "", ""},
    {christmas, 0, 0, "", ""},
    {christmas, 0, -christmas, "", ""},
    {christmas, 0, y10000 - 1, "Dec 31, 9999, 23:59", "Dec 31, 9999, 23:59"},
    {christmas, 0, y10000, "", ""},
    {christmas, 0, std::numeric_limits<std::int64_t>::max(), "", ""},
    {christmas, 0, std::numeric_limits<std::int64_t>::min(), "", ""},
    // A clock that was never set says the year of every date.
    {0, 0, christmas, "Dec 25, 2026, 20:41", "Dec 25, 2026, 20:41"},
};

TEST(RecoveryTimes, SayTheYearOfAnotherYearAndNoDateForNoTime) {
  SteppedClock c;
  for (const Said& s : said) {
    c.now = s.now;
    c.offset_minutes = s.offset;
    EXPECT_EQ(date_text(c, s.ms), s.date) << s.ms;
    EXPECT_EQ(when_text(c, s.ms), s.when) << s.ms;
    EXPECT_EQ(clock_text(c, s.ms).empty(), std::string(s.date).empty()) << s.ms;
  }
}

// A copy whose times were edited by hand, or written by a clock that had
// none: its offers name no date.
TEST(RecoveryTimes, AnOfferOfNoTimeNamesNone) {
  const std::string file = "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\nstrength=14\n";
  for (const char* since : {"0", "-5", "1e300", "253402300800000"}) {
    const std::string copy = std::string("[Unsaved]\nkept1=") + since + "\nkept2=" + since +
                             "\n[Save1]\nstrength=15\n[Save2]\nstrength=9\n";
    Harness h(file, copy);
    EXPECT_EQ(h.game().notice().text,
              "Unsaved changes were kept: Profile 1, Profile 2; Save.sav has changed since")
        << since;
    presses::next_profile(h);
    EXPECT_EQ(h.game().notice().text, "Profile 2 has unsaved changes") << since;
  }
}

TEST(RecoveryTimes, AnOfferOfAnotherYearSaysIt) {
  const std::string file = "[Save]\nprofile=1\n[Save1]\nstrength=14\n";
  const std::string copy =
      "[Unsaved]\nkept1=" + std::to_string(year_before) + "\n[Save1]\nstrength=15\n";
  Harness h(file, copy);
  EXPECT_EQ(h.game().notice().text,
            "Unsaved changes from Dec 28, 2025, 21:06 were kept: Profile 1; Save.sav has changed "
            "since");
}

}  // namespace
}  // namespace rollbook
