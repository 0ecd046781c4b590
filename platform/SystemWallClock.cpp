/*
 * Forwards the current time and the conversion to engine::WallClock, holding no state.
 */
#include "platform/SystemWallClock.h"

int64_t SystemWallClock::Milliseconds(int64_t seconds, int64_t nanoseconds) {
  return engine::WallClock::Milliseconds(seconds, nanoseconds);
}

int64_t SystemWallClock::NowMs() const { return engine::WallClock::SystemNowMs(); }
