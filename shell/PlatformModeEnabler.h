// Keeps its object active only in builds of one platform mode; acts once, when it first runs.
#pragma once

#include "client/IBuildConfiguration.h"
#include "engine/core/Component.h"

class PlatformModeEnabler : public engine::Component {
 public:
  PlatformMode targetMode = PlatformMode::MOBILE;
  template <class V>
  void Fields(V& v) {
    v("targetMode", targetMode);
  }
  void Start() override;
};
