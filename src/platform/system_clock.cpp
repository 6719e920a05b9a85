#include "platform/system_clock.hpp"

#include <chrono>
#include <ctime>

namespace rollbook {

std::int64_t UtcClock::now_ms() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

std::int64_t SystemClock::now_ms() { return UtcClock().now_ms(); }

int SystemClock::utc_offset_minutes(std::int64_t unix_ms) {
  const std::time_t t = static_cast<std::time_t>(unix_ms / 1000);
  std::tm local{}, utc{};
  if (!localtime_r(&t, &local) || !gmtime_r(&t, &utc)) return 0;
  // The two broken-down times are at most a day apart: the day's step, if
  // any, comes from the day of the year (a year's end shows as a jump back).
  int days = local.tm_yday - utc.tm_yday;
  if (days > 1) days = -1;
  if (days < -1) days = 1;
  return days * 24 * 60 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
}

Clock& system_clock() {
  static UtcClock c;
  return c;
}

}  // namespace rollbook
