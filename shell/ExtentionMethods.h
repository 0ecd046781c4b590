// Small operations on lists of the game's objects: switching many objects at once, a random
// element, and an in-place shuffle with a generator of its own (seeded from the clock when
// first used, so shuffles do not draw from the game's shared random source).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

class ExtentionMethods {
 public:
  static void SetActive(const std::vector<engine::GameObject*>& objects, bool value) {
    for (engine::GameObject* g : objects)
      if (g && g->IsAlive()) g->SetActive(value);
  }
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool value) {
    for (auto& r : objects)
      if (engine::GameObject* g = r.Get()) g->SetActive(value);
  }

  // A uniformly chosen element (the shared random source); std::out_of_range on an empty list.
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Random of an empty list");
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // Fisher-Yates from the end: one draw per position above the first.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(Below(n));
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // The shuffle's generator; tests may put a scripted one in (nullptr restores the own one).
  static void SetRandomSource(engine::IRandomSource* source) { source_ = source; }

 private:
  // Uniform in [0, bound) without modulo bias.
  static uint64_t Below(uint64_t bound);
  static inline engine::IRandomSource* source_ = nullptr;
};
