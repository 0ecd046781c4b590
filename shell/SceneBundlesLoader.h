// Start-up step (and the curtain's step before the meta scene) that fetches, one after another,
// the bundles of the screen scenes the player may soon need: available and running events, the
// season pass, pending offers. A bundle that cannot be had is skipped; the step always ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/Loader.h"
#include "engine/core/Object.h"

class BundlesLoadingSlider;

// Bundle paths with their versions, in the order first added.
class RequiredScenesMap {
 public:
  // Adds the path, or with `overwrite` replaces the version of one already there (keeping its place).
  void Set(const std::string& path, uint32_t version, bool overwrite);
  bool Contains(const std::string& path) const;
  const std::vector<std::pair<std::string, uint32_t>>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, uint32_t>> entries_;
};

class RequiredScenesManager {
 public:
  // Scene names of the offers waiting for their trigger (the offers manager installs it).
  static inline std::function<std::vector<std::string>()> pendingOfferScenes;
  static RequiredScenesMap GetRequiredScenesPaths();
};

class SceneBundlesLoader : public Loader {
 public:
  engine::Ref<BundlesLoadingSlider> _loadingSlider;
  std::vector<std::pair<std::string, float>> loadProgressValues;
  std::function<void()> onComplete;
  bool showSlider = false;

  template <class V>
  void Fields(V& v) {
    v("loadingSlider", _loadingSlider);
  }

  void Load() override;
  void LoadRequiredScenes(std::function<void()> onComplete);

 private:
  engine::Task LoadSequence(RequiredScenesMap paths, std::function<void()> complete);
  void SetProgress(const std::string& path, float value);
  void UpdateBar();
};
