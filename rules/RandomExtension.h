// Random draws of the event bots, over the game's one shared generator.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class RandomExtension {
 public:
  static constexpr int MaxRandomAttempts = 30;

  // Uniform in [minNumber, maxNumber); minNumber when the range is empty.
  static int GetRandomInRange(int minNumber, int maxNumber) { return engine::Random::Range(minNumber, maxNumber); }

  // `count` elements drawn uniformly; a repeat is drawn again up to 30 times and then kept, so
  // repeats appear only when the source has too few elements. Throws on an empty source.
  template <class T>
  static std::vector<T> TakeRandomElements(const std::vector<T>& source, int count) {
    if (source.empty()) throw std::invalid_argument("TakeRandomElements: empty source");
    std::vector<size_t> taken;
    std::vector<T> result;
    for (int i = 0; i < count; ++i) {
      size_t pick = Draw(source.size());
      for (int attempt = 0; attempt < MaxRandomAttempts && Contains(taken, pick); ++attempt) pick = Draw(source.size());
      taken.push_back(pick);
      result.push_back(source[pick]);
    }
    return result;
  }

  // r = a uniform 0..99 over 100; the first pair whose running range [s, s + p] holds r (both
  // ends included, so a tie goes to the earlier pair); the first pair when none does. Throws
  // on an empty list.
  template <class T>
  static const T& TakeRandomWithProbability(const std::vector<std::pair<float, T>>& source) {
    if (source.empty()) throw std::invalid_argument("TakeRandomWithProbability: empty list");
    const float r = static_cast<float>(engine::Random::Range(0, 100)) / 100.0f;
    float s = 0;
    for (const auto& [probability, value] : source) {
      if (s <= r && r <= s + probability) return value;
      s += probability;
    }
    return source.front().second;
  }

 private:
  static size_t Draw(size_t n) { return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n))); }
  static bool Contains(const std::vector<size_t>& v, size_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }
};
