// Wall-clock intervals between frame starts, for a run's pacing report (--frame-stats).
//
//   runner.frameStats().Enable(true);
//   ... run ...
//   std::puts(runner.frameStats().Summary().c_str());
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void Enable(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  // One frame started at `nowNs` (a steady clock): the interval from the previous one counts,
  // unless the previous frame drew nothing (`afterDrawn` false): the runner then waits on
  // purpose, until the next idle frame is due or input comes, and that wait is no hitch.
  void FrameStarted(int64_t nowNs, bool afterDrawn = true) {
    if (!enabled_) return;
    if (lastNs_ >= 0) {
      if (afterDrawn)
        intervalsMs_.push_back(static_cast<double>(nowNs - lastNs_) * 1e-6);
      else
        ++idleWaits_;
    }
    lastNs_ = nowNs;
  }
  // Intervals left out as idle waits.
  size_t IdleWaits() const { return idleWaits_; }
  size_t Count() const { return intervalsMs_.size(); }
  // The interval at quantile q in [0, 1] (nearest rank), in milliseconds; 0 with none.
  double PercentileMs(double q) const;
  double MaxMs() const;
  size_t CountOver(double ms) const;
  // "frame intervals: N, p50 X ms, p99 Y ms, max Z ms, over 50 ms: K, idle waits left out: W"
  std::string Summary() const;

 private:
  bool enabled_ = false;
  int64_t lastNs_ = -1;
  size_t idleWaits_ = 0;
  std::vector<double> intervalsMs_;
};

}  // namespace engine
