// The platform's clock (local time by the TZ rules, the game's UTC clock
// when it is handed none), the times the game writes in its words, and where
// the desktop keeps this device's settings (the XDG config folder rules).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "platform/config_folder.hpp"
#include "platform/system_clock.hpp"
#include "profiles/recovery_keeper.hpp"

namespace rollbook {
namespace {

// TZ set for the test's span, then put back.
class ZoneFor {
 public:
  explicit ZoneFor(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneFor() {
    if (old_.empty())
      ::unsetenv("TZ");
    else
      ::setenv("TZ", old_.c_str(), 1);
    ::tzset();
  }

 private:
  std::string old_;
};

TEST(SystemClock, TellsTheLocalOffsetOfTheMomentAsked) {
  constexpr std::int64_t winter = 1798231260000;  // Dec 25, 2026
  constexpr std::int64_t summer = 1782000000000;  // Jun 21, 2026
  SystemClock c;
  {
    const ZoneFor z("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(c.utc_offset_minutes(winter), 60);
    EXPECT_EQ(c.utc_offset_minutes(summer), 120);
  }
  {
    const ZoneFor z("NST+3:30");  // behind UTC, with minutes
    EXPECT_EQ(c.utc_offset_minutes(winter), -210);
  }
  {
    const ZoneFor z("UTC0");
    EXPECT_EQ(c.utc_offset_minutes(winter), 0);
  }
  EXPECT_EQ(system_clock().utc_offset_minutes(winter), 0) << "the game's own clock is UTC";
  EXPECT_GT(c.now_ms(), winter - 400LL * 24 * 3600 * 1000) << "a wall clock, not a count from boot";
}

TEST(ClockWords, AreLocalTimesAcrossDaysAndYears) {
  headless::SteppedClock c;
  const struct {
    std::int64_t ms;
    int offset;
    const char* date;
  } cases[] = {
      {1798231260000, 0, "Dec 25, 20:41"},
      {1798231260000, 210, "Dec 26, 00:11"},
      {1709249400000, 60, "Mar 1, 2024, 00:30"},    // Feb 29, 2024, 23:30 UTC: a leap day left
      {1767229140000, -60, "Dec 31, 2025, 23:59"},  // Jan 1, 2026, 00:59 UTC: back into last year
      {0, 0, ""},                                   // no time at all: no date
  };
  for (const auto& k : cases) {
    c.offset_minutes = k.offset;
    EXPECT_EQ(date_text(c, k.ms), k.date) << k.ms;
  }
  c.offset_minutes = 0;
  EXPECT_EQ(clock_text(c, 1798231260000), "20:41");
}

TEST(ClockWords, TheHistoryTakesTheGamesClock) {
  headless::Harness h;
  h.clock.step(12345);
  h.press(190, 100);  // the D6 of the dice screen
  ASSERT_FALSE(h.game().history().entries().empty());
  EXPECT_EQ(h.game().history().entries().front().unix_ms, h.clock.now);
}

// Whose clock a game reads: the front end's; else the system's, which the
// app's table brings; with neither (a table of its own), one standing at 1970.
TEST(ClockWords, AGameReadsTheFrontEndsClockElseTheSystemsElseNone) {
  headless::ScriptedPrompt prompt;
  headless::MemoryStore store;
  headless::ScriptedRandom random;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  headless::SteppedClock stepped;
  const Services without{
      .prompt = prompt, .save = store, .random = random, .banner = banner, .announcer = announcer};
  Services with = without;
  with.clock = &stepped;
  EXPECT_EQ(&make_game(with)->clock(), &stepped);
  EXPECT_EQ(&make_game(without)->clock(), &system_clock());
  constexpr GameRooms bare{.add_whole_run_components = [](Game&) {},
                           .populate_room = [](Game&, Room) {},
                           .draw_room_art = [](ArtPen&, Room) {}};
  Game alone(without, bare);
  EXPECT_EQ(alone.clock().now_ms(), 0);
  EXPECT_EQ(alone.clock().utc_offset_minutes(stepped.now), 0);
}

struct ConfigPlace {
  const char* name;
  const char *xdg, *home, *account;
  std::optional<std::filesystem::path> config;
};

const ConfigPlace config_places[] = {
    {"xdg_absolute", "/conf/me", "/home/me", "/home/acct", "/conf/me"},
    {"xdg_empty", "", "/home/me", "/home/acct", "/home/me/.config"},
    {"xdg_relative", "conf", "/home/me", "/home/acct", "/home/me/.config"},
    {"home_empty", "", "", "/home/acct", "/home/acct/.config"},
    {"nothing", "", "", "", std::nullopt},
    {"nothing_absolute", "rel", "rel", "rel", std::nullopt},
};

class ConfigFolder : public testing::TestWithParam<ConfigPlace> {};

TEST_P(ConfigFolder, FollowsTheBaseDirectoryRules) {
  const ConfigPlace& c = GetParam();
  EXPECT_EQ(xdg_config_home(c.xdg, c.home, c.account), c.config);
}

std::string config_name(const testing::TestParamInfo<ConfigPlace>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, ConfigFolder, testing::ValuesIn(config_places), config_name);

}  // namespace
}  // namespace rollbook
