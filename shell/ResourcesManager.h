// Base of the settings assets read by type: `Instance()` fetches the asset of type T from the
// registry (ScriptableObjectsManager) on first use and keeps it; a failed fetch is tried again
// on the next read. The registry must exist, holding the asset, before the first read.
#pragma once

#include <memory>

#include "shell/ScriptableObject.h"
#include "shell/ScriptableObjectsManager.h"

template <class T>
class ResourcesManager : public ScriptableObject {
 public:
  // The asset, or nullptr when the registry is missing or holds none.
  static std::shared_ptr<T> Instance() {
    if (auto held = instance_.lock()) return held;
    if (ScriptableObjectsManager* registry = ScriptableObjectsManager::Instance()) {
      auto found = registry->template GetScriptableObject<T>();
      instance_ = found;
      return found;
    }
    return nullptr;
  }
  // Replaces the asset for the run (tests); nullptr forgets it so the next read fetches again.
  static void SetInstance(std::shared_ptr<T> asset) {
    kept_ = asset;
    instance_ = asset;
  }

 private:
  // Weak, so an asset goes with the registry that owns it; kept_ holds one set in code.
  static inline std::weak_ptr<T> instance_;
  static inline std::shared_ptr<T> kept_;
};
