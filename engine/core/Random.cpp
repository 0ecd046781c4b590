/*
 * Produces the game's random numbers from two separate generators, one for play and one for visual
 * effects. Play draws go through Source(), which prefers an installed source over the built-in
 * one; effect draws always use their own generator. Integer ranges reduce to a Below-style draw
 * with rejection, and float ranges scale a 24-bit fraction.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be from 1 to 63, since shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Built on first use with the default seed, so drawing before Seed works and gives a repeatable
// sequence.
Xoshiro256& BuiltIn() {
  static Xoshiro256 generator;
  return generator;
}
Xoshiro256& Effects() {
  static Xoshiro256 generator(0x5DEECE66Dull);
  return generator;
}
IRandomSource* g_source = nullptr;
IRandomSource& Source() { return g_source ? *g_source : BuiltIn(); }
}  // namespace

void Xoshiro256::Seed(uint64_t seed) {
  // SplitMix advances the local seed on each call, so the four words differ and cannot all be
  // zero, a state xoshiro never leaves.
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Xoshiro256::Next() {
  // The result and t must be taken before s_[1] changes, and the updates below read words already
  // altered, so their order is fixed.
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// Reseeds both built-in generators but leaves an installed source untouched.
void Random::Seed(uint64_t seed) {
  BuiltIn().Seed(seed);
  Effects().Seed(seed ^ 0x5DEECE66Dull);
}

float Random::EffectRange(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  const float unit = static_cast<float>(Effects().Next() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + unit * (max - min);
}

int Random::EffectRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(EffectBelow(span)));
}

uint64_t Random::EffectBelow(uint64_t n) {
  if (n <= 1) return 0;
  // Words from limit upwards are redrawn to avoid favouring small remainders. Scaled down to a
  // maximum of 15 with n = 6, limit is 12, and 0..11 holds each remainder twice.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t v;
  do v = Effects().Next(); while (v >= limit);
  return v % n;
}
void Random::SetSource(IRandomSource* source) { g_source = source; }
uint64_t Random::NextU64() { return Source().Next(); }

uint64_t Random::Below(uint64_t n) {
  // With a single possible result no word is drawn, so the sequence does not advance.
  if (n <= 1) return 0;
  // Rejection keeps the draw unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t v;
  do v = Source().Next(); while (v >= limit);
  return v % n;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(Source().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the distance between two ints can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
  if (b < a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  return static_cast<int>(a + static_cast<int64_t>(Below(span)));
}

// Always uses one draw, even when min equals max.
float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
