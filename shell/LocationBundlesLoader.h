// Start-up step that loads the bundle of the player's current location (which also fills the
// location cache). A missing bundle shows "Resources loading error" (ShowLoadError) and keeps the
// step loading until the player retries, unless missing location bundles count as loaded
// (AssetBundlesLoader::localBundles).
#pragma once

#include <functional>

#include "client/Loader.h"
#include "engine/core/Object.h"

class BundlesLoadingSlider;

class LocationBundlesLoader : public Loader {
 public:
  engine::Ref<BundlesLoadingSlider> _loadingSlider;

  template <class V>
  void Fields(V& v) {
    v("loadingSlider", _loadingSlider);
  }

  void Load() override;

  // The window for a location bundle that did not load: "Resources loading error" with a
  // "Repeat" button that runs retry when the bundle comes from the content-delivery address, or
  // "Quit" when reading again cannot help (the app's own copy, or no address to fetch from).
  static void ShowLoadError(int location, std::function<void()> retry);
  static bool RetryCanHelp(int location);
};
