// Keeps its object active only in builds of the listed platform modes (none listed: never);
// acts once, when it first runs.
#pragma once

#include <vector>

#include "client/IBuildConfiguration.h"
#include "engine/core/Component.h"

class PlatformModesEnabler : public engine::Component {
 public:
  std::vector<PlatformMode> targetModes;
  template <class V>
  void Fields(V& v) {
    v("targetModes", targetModes);
  }
  void Start() override;
};
