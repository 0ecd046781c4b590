#include "shell/ScriptableObjectsManager.h"

#include "client/ServerServices.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/BuildConfiguration.h"
#include "shell/StartupError.h"

ENGINE_COMPONENT(ScriptableObjectsManager, "ScriptableObjectsManager");

void ScriptableObjectsManager::SingletonAwake() {
  for (const std::string& n : scriptableObjects) {
    try {
      assets.push_back(SettingsAssets::Load(n));
    } catch (const SettingsError& e) {
      // Never a build on defaults: a settings file that cannot be read stops the start-up.
      StartupError::Report(std::string("a settings file cannot be read: ") + e.what());
    }
  }
  InstallServices();
}

void ScriptableObjectsManager::AddAsset(std::shared_ptr<ScriptableObject> asset) {
  if (!asset) return;
  assets.push_back(std::move(asset));
  InstallServices();
}

void ScriptableObjectsManager::InstallServices() {
  if (!IsInstance()) return;
  if (auto build = GetScriptableObject<BuildConfiguration>()) {
    installedBuild_ = build.get();
    ServerServices::build = installedBuild_;
  }
}

void ScriptableObjectsManager::OnDestroy() {
  // The assets go with this component: the server client must not keep reading them.
  if (installedBuild_ && ServerServices::build == installedBuild_) ServerServices::build = nullptr;
  installedBuild_ = nullptr;
}
