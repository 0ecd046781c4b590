// Reloads the meta location behind the curtain after a social sign-in or sign-out: closes the
// curtain, waits 0.5 s, loads the bundles of the new profile's location, waits frame by frame
// until that step is done, posts StateUpdatedEvent, refreshes every profile view with the
// build animation off, shows the main meta screen and opens the curtain. A component of the
// meta scene; the location step is the curtain's (or, when the curtain has none, one of its own).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Loader;

class FBLoginLogoutBundlesController : public engine::Component {
 public:
  engine::Ref<Loader> locationBundlesLoader;

  template <class V>
  void Fields(V& v) {
    v("locationBundlesLoader", locationBundlesLoader);
  }

  static FBLoginLogoutBundlesController* Instance();

  void LoadLocationCoroutine();
  // Reloads running now.
  int Running() const { return running_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task LoadLocation();
  int running_ = 0;
};
