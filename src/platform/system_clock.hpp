// The clocks of the platform: the system's wall clock with the local time
// zone of the moment asked about (what the desktop hands the game), and the
// same clock in UTC alone, the game's own when a front end hands it none (no
// time-zone tables linked into a build whose front end tells its own zone).
#pragma once

#include "platform/services.hpp"

namespace rollbook {

class SystemClock : public Clock {
 public:
  std::int64_t now_ms() override;
  int utc_offset_minutes(std::int64_t unix_ms) override;
};

// The wall clock in UTC: the clock of a game built without one.
class UtcClock : public Clock {
 public:
  std::int64_t now_ms() override;
  int utc_offset_minutes(std::int64_t) override { return 0; }
};
Clock& system_clock();

}  // namespace rollbook
