/*
 * Loads the bundle of the player's location as a start-up step and turns a failure into a window.
 * Load picks the location, gives AssetBundlesLoader a completion and a progress callback, and
 * finishes through Done. On failure ShowLoadError asks RetryCanHelp which button to offer, and a
 * repeat runs Load again from the top.
 */
#include "shell/LocationBundlesLoader.h"

#include <algorithm>
#include <string>

#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/BundlesLoadingSlider.h"

ENGINE_COMPONENT(LocationBundlesLoader, "LocationBundlesLoader");

bool LocationBundlesLoader::RetryCanHelp(int location) {
  // The same places AssetBundlesLoader reads from: the app's own files are read the same way
  // again, and without an address nothing is fetched.
  const auto& shipped = BuildConfiguration::Current().streamingAssetsBundlesList;
  // Location 3 gives "Locations/location3", which must equal an entry of the shipped list exactly.
  const std::string path = "Locations/location" + std::to_string(location);
  if (std::find(shipped.begin(), shipped.end(), path) != shipped.end()) return false;
  return NetworkHelper::assetBundlesUrl.find("://") != std::string::npos;
}

void LocationBundlesLoader::ShowLoadError(int location, std::function<void()> retry) {
  const std::string header = ServerServices::Localize("Error");
  const std::string message = ServerServices::Localize("Resources loading error");
  // An empty retry also ends in the Quit window, whatever RetryCanHelp would say.
  if (retry && RetryCanHelp(location)) {
    ServerServices::InfoWindow().Show(header, message, ServerServices::Localize("Repeat"), std::move(retry));
    return;
  }
  engine::Log("Location " + std::to_string(location) + ": the bundle cannot load here; the player can only quit");
  ServerServices::InfoWindow().Show(header, message, ServerServices::Localize("Quit"),
                                    [] { ServerServices::Device().Quit(); });
}

void LocationBundlesLoader::Load() {
  Loader::Load();
  int metaLevel = 1;
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    metaLevel = UserDataManager::UserData().MetaLevel;
  else engine::Log("LocationBundlesLoader: no profile yet (the login step must come first); loading location 1");
  // The callbacks go through this Ref and test it, because the component may be gone by the time
  // the load reports.
  engine::Ref<LocationBundlesLoader> self(this);
  AssetBundlesLoader::LoadLocation(
      metaLevel,
      [self, metaLevel](std::shared_ptr<AssetBundle> bundle) {
        LocationBundlesLoader* me = self.Get();
        if (!me) return;
        // Hidden before the outcome is looked at, so the bar does not stay up behind the error
        // window.
        if (BundlesLoadingSlider* bar = me->_loadingSlider.Get()) bar->Hide();
        if (bundle || AssetBundlesLoader::localBundles) {
          me->Done();
          return;
        }
        // The window judges the location that was requested, while a repeat reads MetaLevel afresh
        // and may ask for another one.
        ShowLoadError(metaLevel, [self] {
          if (LocationBundlesLoader* again = self.Get()) again->Load();
        });
      },
      [self](int contentLength, float progress) {
        LocationBundlesLoader* me = self.Get();
        if (!me) return;
        if (BundlesLoadingSlider* bar = me->_loadingSlider.Get())
          bar->ShowProgress(contentLength, progress, ServerServices::Localize("Resources"));
      });
}
