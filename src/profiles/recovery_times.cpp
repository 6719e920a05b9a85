// The times the recovery copy's offers name, in local time by the game's clock.
#include <cstdint>
#include <optional>
#include <string>

#include "profiles/recovery_keeper.hpp"

namespace rollbook {

namespace {

// Jan 1, 2000 and Jan 1, 10000, UTC: the times a date is said for.
constexpr std::int64_t first_ms = 946684800000;
constexpr std::int64_t past_last_ms = 253402300800000;

bool sayable(std::int64_t unix_ms) { return unix_ms >= first_ms && unix_ms < past_last_ms; }

struct Civil {
  int year, month, day, hour, minute;
};

// The local date and time of a sayable moment (days from the civil
// calendar's rule, proleptic Gregorian).
Civil civil(Clock& c, std::int64_t unix_ms) {
  const std::int64_t local_min = unix_ms / 60000 + c.utc_offset_minutes(unix_ms);
  std::int64_t days = local_min / 1440;
  std::int64_t in_day = local_min % 1440;
  if (in_day < 0) in_day += 1440, --days;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day, static_cast<int>(in_day / 60), static_cast<int>(in_day % 60)};
}

// The clock's own date, or none when it stands at no sayable time.
std::optional<Civil> today(Clock& c) {
  const std::int64_t now = c.now_ms();
  if (!sayable(now)) return std::nullopt;
  return civil(c, now);
}

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string hours(const Civil& t) { return two_digits(t.hour) + ":" + two_digits(t.minute); }

}  // namespace

std::string clock_text(Clock& c, std::int64_t unix_ms) {
  if (!sayable(unix_ms)) return {};
  return hours(civil(c, unix_ms));
}

std::string date_text(Clock& c, std::int64_t unix_ms) {
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (!sayable(unix_ms)) return {};
  const Civil t = civil(c, unix_ms);
  const std::optional<Civil> now = today(c);
  const bool this_year = now && now->year == t.year;
  return std::string(months[t.month - 1]) + " " + std::to_string(t.day) + ", " +
         (this_year ? "" : std::to_string(t.year) + ", ") + hours(t);
}

std::string when_text(Clock& c, std::int64_t unix_ms) {
  if (!sayable(unix_ms)) return {};
  const Civil t = civil(c, unix_ms);
  const std::optional<Civil> now = today(c);
  if (now && now->year == t.year && now->month == t.month && now->day == t.day) return hours(t);
  return date_text(c, unix_ms);
}

}  // namespace rollbook
