// Keeps its object active only in builds of one build mode; acts once, when it first runs.
#pragma once

#include "client/IBuildConfiguration.h"
#include "engine/core/Component.h"

class BuildModeEnabler : public engine::Component {
 public:
  BuildMode targetMode = BuildMode::DEVELOPER;
  template <class V>
  void Fields(V& v) {
    v("targetMode", targetMode);
  }
  void Start() override;
};
