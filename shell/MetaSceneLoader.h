// Start-up step that loads the meta scene ("MetaScene") next to the launcher, asynchronously,
// so the launcher can hand over to it without a wait.
#pragma once

#include <memory>
#include <string>

#include "client/Loader.h"
#include "engine/core/Scene.h"

class MetaSceneLoader : public Loader {
 public:
  std::string sceneName = "MetaScene";
  std::shared_ptr<engine::AsyncOperation> sceneLoader;

  template <class V>
  void Fields(V& v) {
    v("sceneName", sceneName);
  }

  void Load() override;
  void Update() override;
};
