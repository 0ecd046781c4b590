#include "platform/SystemWallClock.h"

#include <time.h>

#include <limits>

int64_t SystemWallClock::Milliseconds(int64_t seconds, int64_t nanoseconds) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  int64_t ms = 0;
  if (__builtin_mul_overflow(seconds, int64_t{1000}, &ms)) return seconds < 0 ? kMin : kMax;
  int64_t out = 0;
  if (__builtin_add_overflow(ms, nanoseconds / 1'000'000, &out)) return nanoseconds < 0 ? kMin : kMax;
  return out;
}

int64_t SystemWallClock::NowMs() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Milliseconds(static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_nsec));
}
