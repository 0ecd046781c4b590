// The wall clock (UTC milliseconds) behind an interface that tests replace.
#pragma once

#include <chrono>
#include <cstdint>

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
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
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
