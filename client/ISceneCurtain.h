// The scene curtain as the level start uses it: cover the view, load a scene once the item
// bundles are loaded, and open again.
#pragma once

#include <string>

class ISceneCurtain {
 public:
  virtual ~ISceneCurtain() = default;
  virtual void LoadSceneAfterItems(const std::string& sceneName) = 0;
};
