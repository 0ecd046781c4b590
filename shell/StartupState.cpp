/*
 * Puts process-wide statics back one by one, so that a second start-up in the same process does
 * not see the first one's values. It keeps no list of its own: a new static that a start-up
 * changes has to be added here by hand, or it carries over.
 */
#include "shell/StartupState.h"

#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerParameters.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "engine/backend/CommandLine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Template.h"
#include "engine/io/Http.h"
#include "protocol/XMLUtil.h"
#include "shell/AppContext.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundleCache.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/BusEvents.h"
#include "shell/Launcher.h"
#include "shell/LauncherServices.h"
#include "shell/SceneCurtain.h"
#include "shell/ShellServices.h"
#include "shell/StartupError.h"

void StartupState::Reset() {
  AppContext::Reset();
  AssetBundlesLoader::Reset();
  AssetBundle::UnloadAllAssetBundles();
  AssetBundleCache::SetFolder("");
  BuildConfiguration::SetInstance(nullptr);
  StartupError::Reset();
  engine::CommandLine::Set({});
  // File URLs are refused again, so each start-up that needs them has to allow them itself.
  engine::Http::AllowFileScheme(false);
  engine::Http::CancelAll();
  engine::Template::ClearCache();
  engine::EventBus<ChangeScreenEvent>::Clear();
  // The one flag here that goes back to true: the launch screen counts as active from the start.
  Launcher::launchScreenIsActive = true;
  SceneLoaderCanvas::showAd = false;
  NetworkHelper::host.clear();
  NetworkHelper::assetBundlesUrl.clear();
  BundleVersions::bundlesVersions.clear();
  XMLVersions::Version = 0;
  ServerParametersLoader::MaxMetaLevel = 0;
  XMLUtil::xmlCache.clear();
  ForgetParsedConfiguration();
}
