// The game's wall clock: UTC milliseconds read from the system in seconds and nanoseconds apart,
// so no year the profile can hold wraps (a count of nanoseconds in 64 bits ends in 2262).
// main() installs one for the run with engine::WallClock::Set.
#pragma once

#include <cstdint>

#include "engine/core/WallClock.h"

class SystemWallClock final : public engine::IWallClock {
 public:
  int64_t NowMs() const override;
  // Seconds and nanoseconds of the epoch as milliseconds, saturated at the int64 ends.
  static int64_t Milliseconds(int64_t seconds, int64_t nanoseconds);
};
