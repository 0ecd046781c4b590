/*
 * Draws the shuffle's indexes from the injected generator or, without one, from a clock-seeded
 * one.
 */
#include "shell/ExtentionMethods.h"

#include <chrono>

namespace {
engine::IRandomSource& OwnGenerator() {
  static engine::Xoshiro256 rng(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return rng;
}
}  // namespace

uint64_t ExtentionMethods::Below(uint64_t bound) {
  engine::IRandomSource& rng = source_ ? *source_ : OwnGenerator();
  // Cuts the range to a multiple of bound, which must not be 0: for 10, the top 6 values are drawn
  // again.
  uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t x = rng.Next();
  while (x >= limit) x = rng.Next();
  return x % bound;
}
