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
  // One frame started at `nowNs` (a steady clock): the interval from the previous one counts.
  void FrameStarted(int64_t nowNs) {
    if (!enabled_) return;
    if (lastNs_ >= 0) intervalsMs_.push_back(static_cast<double>(nowNs - lastNs_) * 1e-6);
    lastNs_ = nowNs;
  }
  size_t Count() const { return intervalsMs_.size(); }
  // The interval at quantile q in [0, 1] (nearest rank), in milliseconds; 0 with none.
  double PercentileMs(double q) const;
  double MaxMs() const;
  size_t CountOver(double ms) const;
  // "frame intervals: N, p50 X ms, p99 Y ms, max Z ms, over 50 ms: K"
  std::string Summary() const;

 private:
  bool enabled_ = false;
  int64_t lastNs_ = -1;
  std::vector<double> intervalsMs_;
};

}  // namespace engine
