// The UI scenes that a screens registry loads additively, and those loaded only in developer
// builds.
#pragma once

#include <string>
#include <vector>

#include "shell/ResourcesManager.h"

class ScenesLoadResources : public ResourcesManager<ScenesLoadResources> {
 public:
  std::vector<std::string> scenesNames;
  std::vector<std::string> debugScenesNames;

  template <class V>
  void Fields(V& v) {
    v("scenesNames", scenesNames);
    v("debugScenesNames", debugScenesNames);
  }
  const std::vector<std::string>& ScenesNames() const { return scenesNames; }
  const std::vector<std::string>& DebugScenesNames() const { return debugScenesNames; }
};
