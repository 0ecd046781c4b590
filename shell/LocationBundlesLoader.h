// Start-up step that loads the bundle of the player's current location (which also fills the
// location cache). A missing bundle shows "Resources loading error" and keeps the step loading,
// unless missing location bundles count as loaded (AssetBundlesLoader::localBundles).
#pragma once

#include "engine/core/Object.h"
#include "client/Loader.h"

class BundlesLoadingSlider;

class LocationBundlesLoader : public Loader {
 public:
  engine::Ref<BundlesLoadingSlider> _loadingSlider;

  template <class V>
  void Fields(V& v) {
    v("loadingSlider", _loadingSlider);
  }

  void Load() override;
};
