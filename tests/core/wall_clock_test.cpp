// The engine's default wall clock, the one tests and tools read when they install none.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/WallClock.h"

TEST(WallClockTest, DefaultClockKeepsEveryYearAndSaturatesAtTheEnds) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* name;
    int64_t seconds, nanoseconds, ms;
  };
  // The end cases follow from kMax ending in 775'807. Its whole seconds give ...775'000 ms, so
  // adding 999 ms passes the end, and one second more gives ...776'000, which passes it without
  // any nanoseconds. Such results are held at the limit instead of wrapping round.
  const Case cases[] = {
      {"epoch", 0, 0, 0},
      {"last nanosecond of a second", 1, 999'999'999, 1999},
      // 2262-04-11T23:47:16Z is the last second a 64-bit count of nanoseconds holds.
      {"2262, just before the nanosecond end", 9'223'372'036, 854'775'807, 9'223'372'036'854},
      {"2262, at the nanosecond end", 9'223'372'037, 0, 9'223'372'037'000},
      {"2262, a day after", 9'223'458'436, 0, 9'223'458'436'000},
      {"10026-01-01T00:00:00.5Z", 254'222'841'600, 500'000'000, 254'222'841'600'500},
      {"before the epoch", -86'400, 0, -86'400'000},
      {"past the last millisecond", kMax / 1000 + 1, 0, kMax},
      {"before the first millisecond", kMin / 1000 - 1, 0, kMin},
      {"the last second's nanoseconds overflow", kMax / 1000, 999'999'999, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::WallClock::Milliseconds(c.seconds, c.nanoseconds), c.ms);
  }
}

TEST(WallClockTest, WithNoClockInstalledReadsTheSystemTime) {
  engine::WallClock::Set(nullptr);
  const int64_t chrono =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The two clocks are read one after the other, so the check leaves five seconds of slack for a
  // slow machine.
  EXPECT_NEAR(static_cast<double>(engine::WallClock::NowMs()), static_cast<double>(chrono), 5000.0);
  engine::ManualWallClock manual(254'222'841'600'000);
  engine::WallClock::Set(&manual);
  EXPECT_EQ(engine::WallClock::NowMs(), 254'222'841'600'000);
  // The installed clock is a local object. It has to be taken out before the test returns, or
  // later reads would go through a pointer to a dead object.
  engine::WallClock::Set(nullptr);
}
