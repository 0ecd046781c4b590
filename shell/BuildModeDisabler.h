// Switches its object off in builds of one build mode; acts once, when it first runs.
#pragma once

#include "client/IBuildConfiguration.h"
#include "engine/core/Component.h"

class BuildModeDisabler : public engine::Component {
 public:
  BuildMode disableMode = BuildMode::DEVELOPER;
  template <class V>
  void Fields(V& v) {
    v("disableMode", disableMode);
  }
  void Start() override;
};
