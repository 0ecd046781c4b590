// The wall clock (UTC milliseconds) behind an interface that tests replace. The system clock
// is read in seconds and nanoseconds apart, so no year wraps (a count of nanoseconds in 64
// bits, as system_clock keeps it, ends in 2262).
#pragma once

#include <cstdint>
#include <ctime>
#include <limits>

namespace engine {

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual int64_t NowMs() const = 0;
};

class WallClock {
 public:
  // UTC Unix milliseconds from the installed clock, or the system clock.
  static int64_t NowMs() {
    if (clock_) return clock_->NowMs();
    return SystemNowMs();
  }
  static int64_t SystemNowMs() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return Milliseconds(static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_nsec));
  }
  // Seconds and nanoseconds of the epoch as milliseconds, saturated at the int64 ends.
  static int64_t Milliseconds(int64_t seconds, int64_t nanoseconds) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    int64_t ms = 0;
    if (__builtin_mul_overflow(seconds, int64_t{1000}, &ms)) return seconds < 0 ? kMin : kMax;
    int64_t out = 0;
    if (__builtin_add_overflow(ms, nanoseconds / 1'000'000, &out)) return nanoseconds < 0 ? kMin : kMax;
    return out;
  }
  // Not owned; nullptr restores the system clock.
  static void Set(IWallClock* clock) { clock_ = clock; }

 private:
  static inline IWallClock* clock_ = nullptr;
};

// A clock that tests set and advance by hand.
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(int64_t nowMs = 0) : now_(nowMs) {}
  int64_t NowMs() const override { return now_; }
  void SetNowMs(int64_t ms) { now_ = ms; }
  void AdvanceMs(int64_t ms) { now_ += ms; }

 private:
  int64_t now_;
};

}  // namespace engine
