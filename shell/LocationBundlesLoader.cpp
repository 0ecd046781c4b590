#include "shell/LocationBundlesLoader.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BundlesLoadingSlider.h"

ENGINE_COMPONENT(LocationBundlesLoader, "LocationBundlesLoader");

void LocationBundlesLoader::Load() {
  Loader::Load();
  int metaLevel = 1;
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    metaLevel = UserDataManager::UserData().MetaLevel;
  else
    engine::Log("LocationBundlesLoader: no profile yet (the login step must come first); loading location 1");
  engine::Ref<LocationBundlesLoader> self(this);
  AssetBundlesLoader::LoadLocation(
      metaLevel,
      [self](std::shared_ptr<AssetBundle> bundle) {
        LocationBundlesLoader* me = self.Get();
        if (!me) return;
        if (BundlesLoadingSlider* bar = me->_loadingSlider.Get()) bar->Hide();
        if (bundle || AssetBundlesLoader::localBundles) {
          me->Done();
          return;
        }
        ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), "Resources loading error", "", {});
      },
      [self](int contentLength, float progress) {
        LocationBundlesLoader* me = self.Get();
        if (!me) return;
        if (BundlesLoadingSlider* bar = me->_loadingSlider.Get())
          bar->ShowProgress(contentLength, progress, ServerServices::Localize("Resources"));
      });
}
