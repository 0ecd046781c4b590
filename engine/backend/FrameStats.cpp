/*
 * Summarises recorded frame intervals in milliseconds as percentiles, a maximum and a count over a
 * limit; with no intervals the figures are 0.
 */
#include "engine/backend/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::PercentileMs(double q) const {
  if (intervalsMs_.empty()) return 0;
  // Works on a copy, because nth_element reorders its input.
  std::vector<double> sorted = intervalsMs_;
  // Nearest rank: for 10 intervals, q 0.5 gives rank 5 (index 4) and q 0.99 rounds 9.9 up to rank
  // 10, the largest.
  auto rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size())));
  size_t at = rank == 0 ? 0 : rank - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  return sorted[at];
}

double FrameStats::MaxMs() const {
  return intervalsMs_.empty() ? 0 : *std::max_element(intervalsMs_.begin(), intervalsMs_.end());
}

size_t FrameStats::CountOver(double ms) const {
  return static_cast<size_t>(std::count_if(intervalsMs_.begin(), intervalsMs_.end(), [ms](double v) { return v > ms; }));
}

std::string FrameStats::Summary() const {
  char line[200];
  std::snprintf(line, sizeof line,
                "frame intervals: %zu, p50 %.1f ms, p99 %.1f ms, max %.1f ms, over 50 ms: %zu, idle waits left out: %zu",
                Count(), PercentileMs(0.5), PercentileMs(0.99), MaxMs(), CountOver(50), idleWaits_);
  return line;
}

}  // namespace engine
