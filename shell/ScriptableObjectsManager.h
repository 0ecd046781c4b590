// The registry of settings assets, placed in the first scene: it loads the assets it lists and
// answers them by type to ResourcesManager<T>. A build configuration among them becomes the
// one the server client reads.
//
//   { "type": "ScriptableObjectsManager", "scriptableObjects": ["BuildConfiguration", "SoundsResources"] }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/IBuildConfiguration.h"
#include "shell/ScriptableObject.h"
#include "shell/Singleton.h"

class ScriptableObjectsManager : public Singleton<ScriptableObjectsManager> {
 public:
  // Names of the asset files (content/settings/NAME.json), set in the scene.
  std::vector<std::string> scriptableObjects;

  template <class V>
  void Fields(V& v) {
    v("scriptableObjects", scriptableObjects);
  }

  // The first asset that is a T (of type T or derived from it); nullptr when there is none.
  template <class T>
  std::shared_ptr<T> GetScriptableObject() const {
    for (auto& a : assets)
      if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
    return nullptr;
  }

  // Adds an asset made in code (tests, tools).
  void AddAsset(std::shared_ptr<ScriptableObject> asset);

  void OnDestroy() override;

  std::vector<std::shared_ptr<ScriptableObject>> assets;

 protected:
  void SingletonAwake() override;

 private:
  void InstallServices();
  IBuildConfiguration* installedBuild_ = nullptr;
};
