// The build settings asset: game version, build number, build mode, server mode, platform mode
// and the bundle settings. Read through BuildConfiguration::Instance() (or Current(), which
// falls back to a PC RELEASE build in server mode None while no asset is registered: without
// its settings the game is never a developer build).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/IBuildConfiguration.h"
#include "shell/ResourcesManager.h"

class BuildConfiguration : public ResourcesManager<BuildConfiguration>, public IBuildConfiguration {
 public:
  // The app version, one to three dot-separated numbers ("GameVersion" in the file).
  std::string gameVersion;
  int buildNumber = 0;
  // Replaced for the run by the word after "-buildMode" on the command line.
  BuildMode buildMode = BuildMode::DEVELOPER;
  ServerMode serverMode = ServerMode::None;
  PlatformMode platformMode = PlatformMode::PC;
  // A location bundle counts as present even when its loading failed.
  bool localPrefabs = false;
  // Bundle paths shipped inside the app, read from the streaming-assets folder.
  std::vector<std::string> streamingAssetsBundlesList;
  // The pages the terms dialog links to (the mobile build's, and every other build's) and the
  // app's store listings that the update button opens.
  std::string termsUrlMobile, termsUrlOther, privacyUrlMobile, privacyUrlOther;
  std::string androidStoreUrl, amazonStoreUrl;
  // The support link of the settings screen: the game's community page in the OK build, the
  // support request form in every other build.
  std::string supportUrlOk, supportUrlOther;

  template <class V>
  void Fields(V& v) {
    v("GameVersion", gameVersion);
    v("buildNumber", buildNumber);
    v("buildMode", buildMode);
    v("serverMode", serverMode);
    v("platformMode", platformMode);
    v("localPrefabs", localPrefabs);
    v("streamingAssetsBundlesList", streamingAssetsBundlesList);
    v("termsUrlMobile", termsUrlMobile);
    v("termsUrlOther", termsUrlOther);
    v("privacyUrlMobile", privacyUrlMobile);
    v("privacyUrlOther", privacyUrlOther);
    v("androidStoreUrl", androidStoreUrl);
    v("amazonStoreUrl", amazonStoreUrl);
    v("supportUrlOk", supportUrlOk);
    v("supportUrlOther", supportUrlOther);
  }

  // The registered asset, or a default one (logged once) while none is registered.
  static BuildConfiguration& Current();

  std::string GameVersion() const override { return gameVersion; }
  BuildMode GetBuildMode() const override { return buildMode; }
  ServerMode GetServerMode() const override { return serverMode; }
  PlatformMode GetPlatformMode() const override { return platformMode; }
};
