// The clock front ends hand the game: the system's wall clock and the
// local time zone of the moment asked about.
#pragma once

#include "platform/services.hpp"

namespace rollbook {

class SystemClock : public Clock {
 public:
  std::int64_t now_ms() override;
  int utc_offset_minutes(std::int64_t unix_ms) override;
};

// The clock of a game built without one.
Clock& system_clock();

}  // namespace rollbook
