// The one shared random source of the game: seedable from the command line and from tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A source of 64-bit random words. Tests may install a scripted one.
class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  virtual uint64_t Next() = 0;
};

// xoshiro256** seeded through splitmix64: identical sequences on every platform.
class Xoshiro256 final : public IRandomSource {
 public:
  explicit Xoshiro256(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next() override;

 private:
  uint64_t s_[4];
};

class Random {
 public:
  static void Seed(uint64_t seed);
  // Replaces the source (nullptr restores the built-in generator). Not owned.
  static void SetSource(IRandomSource* source);
  static uint64_t NextU64();
  // Uniform in [0, 1].
  static float Value();
  // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both included.
  static float Range(float min, float max);
  // Uniform in [a, b], both included; returns a when b < a.
  static int RangeInclusive(int a, int b);
  // Fisher-Yates in place.
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(Below(i));
      std::swap(items[i - 1], items[j]);
    }
  }
  // Uniform in [0, n); n must be > 0.
  static uint64_t Below(uint64_t n);

  // Looks only (particles, blinks, fireworks) draw from a second source, seeded with the first,
  // so an effect on screen never shifts the sequence that play draws from.
  static float EffectRange(float min, float max);
  static int EffectRange(int minInclusive, int maxExclusive);
  static uint64_t EffectBelow(uint64_t n);
};

}  // namespace engine
