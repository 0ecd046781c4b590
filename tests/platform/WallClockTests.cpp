// The game's wall clock in milliseconds, for any year the profile can hold.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "platform/SystemWallClock.h"

TEST(SystemWallClockTest, MillisecondsHoldPastTheNanosecondRangeAndSaturateAtTheEnds) {
  // kMax is 9'223'372'036'854'775'807, so kMax / 1000 seconds still fits once turned into
  // milliseconds (…775'000). The last case overflows only when its 999 ms are added: …775'999 is
  // past …775'807, so the sum has to be checked as well as the product.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t seconds, nanoseconds, ms;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 999'999'999, 1999},
                        // 2262-04-12: where a count of nanoseconds in 64 bits wraps.
                        Case{9'223'372'800, 0, 9'223'372'800'000},
                        // 10026-01-01T00:00:00Z.
                        Case{254'222'841'600, 500'000'000, 254'222'841'600'500},
                        Case{-86'400, 0, -86'400'000}, Case{kMax / 1000 + 1, 0, kMax}, Case{kMin / 1000 - 1, 0, kMin},
                        Case{kMax / 1000, 999'999'999, kMax}}) {
    // Names the failing case by its seconds, since all cases share one expectation.
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(SystemWallClock::Milliseconds(c.seconds, c.nanoseconds), c.ms);
  }
}

TEST(SystemWallClockTest, ReadsTheSystemTimeAndIsWhatTheGameReadsOnceInstalled) {
  SystemWallClock clock;
  const int64_t chrono =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The two clocks are read at different moments, so they are compared within five seconds instead
  // of for equality.
  EXPECT_NEAR(static_cast<double>(clock.NowMs()), static_cast<double>(chrono), 5000.0);
  engine::WallClock::Set(&clock);
  EXPECT_NEAR(static_cast<double>(engine::WallClock::NowMs()), static_cast<double>(chrono), 5000.0);
  // The clock is a local of this test; it is uninstalled before it goes out of scope, or the
  // static pointer would dangle.
  engine::WallClock::Set(nullptr);
}
