/*
 * Fetches content bundles for the game and hands out the templates, sprites, texts and scenes
 * inside them. The typed loaders build a bundle path and asset name, then pass through LoadBundle
 * to a coroutine on the host object, which tries memory, shipped files, and then the cache or
 * network. One shared counter lets a single sequence work at a time, so each exit from it has to
 * free the slot. Location loads also fill userLocationCache for the player's current level, and
 * later requests for that location are answered from it directly, before the call returns.
 */
#include "shell/AssetBundlesLoader.h"

#include <algorithm>
#include <climits>

#include "client/NetworkHelper.h"
#include "client/ServerParameters.h"
#include "client/ServerParametersLoader.h"
#include "client/UserDataManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "protocol/ServerEnums.h"
#include "shell/AssetBundleCache.h"
#include "shell/BuildConfiguration.h"

namespace {

// 0 stands for no user manager or no profile yet, so a location numbered from 1 up does not count
// as the current one then.
int CurrentMetaLevel() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? UserDataManager::UserData().MetaLevel : 0;
}

std::string LocationPath(int location) { return "Locations/location" + std::to_string(location); }

// Shared between the waiting coroutine and the download's callbacks. Each callback holds its own
// shared_ptr, so one that arrives after the sequence has been destroyed still writes to live
// memory.
struct DownloadState {
  bool done = false;
  int contentLength = 0;
  float progress = 0;
  std::shared_ptr<AssetBundle> bundle;
  std::string error;
};

}  // namespace

// Converts ASCII letters only and ignores the locale, so a path comes out the same on every
// device.
std::string AssetBundlesLoader::Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

AssetBundlesLoader* AssetBundlesLoader::Host() {
  if (AssetBundlesLoader* h = host_.Get()) return h;
  engine::GameObject* go = engine::GameObject::Create("AssetBundlesLoader");
  engine::SceneManager::DontDestroyOnLoad(go);
  AssetBundlesLoader* h = go->AddComponent<AssetBundlesLoader>();
  host_ = h;
  return h;
}

void AssetBundlesLoader::OnDestroy() {
  // Its sequences die with it; the slot they held must not stay taken.
  if (host_.Get() == this || !host_) bundleLoadingCounter = 0;
}

// The platform path and the default icon name keep their current values.
void AssetBundlesLoader::Reset() {
  if (AssetBundlesLoader* h = host_.Get()) engine::Destroy(h->gameObject());
  host_ = nullptr;
  bundleLoadingCounter = 0;
  localBundles = false;
  userLocationCache = UserLocationCache{};
  shippedBundlesFolder.clear();
}

// The version is not part of the address; it only picks the cache folder. For "GameItems/snail"
// the address ends in "/Android/GameItems/snail" with the default platform path.
std::string AssetBundlesLoader::BundleAddress(const std::string& bundlePath) {
  return NetworkHelper::assetBundlesUrl + "/" + additionalPlatformPath + "/" + bundlePath;
}

std::string AssetBundlesLoader::ShippedBundlePath(const std::string& bundlePath) {
  std::string root = shippedBundlesFolder.empty() ? engine::Paths::Join(engine::Paths::ContentPath(), "bundles")
                                                  : shippedBundlesFolder;
  return engine::Paths::Join(engine::Paths::Join(root, additionalPlatformPath), bundlePath);
}

// Only the last segment counts, so "GameItems/snail" is looked up as "snail", and two paths that
// end alike ask for the same loaded bundle.
std::shared_ptr<AssetBundle> AssetBundlesLoader::GetLoadedAssetBundle(std::string_view bundleName) {
  size_t slash = bundleName.rfind('/');
  return AssetBundle::GetLoaded(slash == std::string_view::npos ? bundleName : bundleName.substr(slash + 1));
}

void AssetBundlesLoader::LoadBundle(const std::string& bundleName, uint32_t bundleVersion, BundleCallback bundlesLoaded,
                                    ProgressCallback loadProgress) {
  AssetBundlesLoader* host = Host();
  host->StartCoroutine(
      host->LoadBundleSequence(bundleName, bundleVersion, std::move(bundlesLoaded), std::move(loadProgress)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first wait.
engine::Task AssetBundlesLoader::LoadBundleSequence(std::string bundleName, uint32_t bundleVersion,
                                                    BundleCallback bundlesLoaded, ProgressCallback loadProgress) {
  while (bundleLoadingCounter > 0) co_await engine::NextFrame{};
  // Nothing suspends between the end of the wait and this line, so of several waiting sequences
  // only one gets through. Every way out below has to call answer, or all later requests would
  // wait for ever.
  bundleLoadingCounter = 1;
  auto answer = [&bundlesLoaded](std::shared_ptr<AssetBundle> b) {
    // The slot is free before the caller hears back, so a request from the answer starts at once.
    bundleLoadingCounter = 0;
    if (bundlesLoaded) bundlesLoaded(std::move(b));
  };

  // Looked up after the wait, not before it, so a request that waited while another loaded the
  // same bundle finds it in memory instead of loading it twice.
  if (auto loaded = GetLoadedAssetBundle(bundleName)) {
    answer(loaded);
    co_return;
  }
  if (!engine::IsSafeRelativePath(bundleName)) {
    engine::Log("Bundle " + bundleName + " load error: refused bundle path. Load path: " + BundleAddress(bundleName));
    answer(nullptr);
    co_return;
  }

  // A bundle on the shipped list is taken from the app's files whatever version was asked for. If
  // that fails the answer is nullptr, with no attempt to download it.
  const auto& shipped = BuildConfiguration::Current().streamingAssetsBundlesList;
  if (std::find(shipped.begin(), shipped.end(), bundleName) != shipped.end()) {
    std::string error;
    auto bundle = AssetBundle::LoadFromFolder(ShippedBundlePath(bundleName), bundleName, &error);
    if (bundle) {
      AssetBundle::Register(bundle);
    } else {
      engine::Log("Failed to load AssetBundle! " + bundleName + ": " + error);
    }
    answer(bundle);
    co_return;
  }

  std::string address = BundleAddress(bundleName);
  // An address without "://" counts as not set. A version already in the cache may still go on,
  // since it needs no transfer.
  if (NetworkHelper::assetBundlesUrl.find("://") == std::string::npos &&
      !AssetBundleCache::IsCached(bundleName, bundleVersion)) {
    engine::Log("Bundle " + bundleName + " load error: no content-delivery address is set. Load path: " + address);
    answer(nullptr);
    co_return;
  }
  auto state = std::make_shared<DownloadState>();
  AssetBundleCache::Download(
      address, bundleName, bundleVersion,
      [state](int64_t contentLength, float p) {
        // The callback takes an int, so the 64-bit length is clamped: 3000000000 becomes
        // 2147483647 and a negative length becomes 0.
        state->contentLength = static_cast<int>(std::clamp<int64_t>(contentLength, 0, INT_MAX));
        state->progress = p;
      },
      [state](std::shared_ptr<AssetBundle> b, const std::string& error) {
        state->done = true;
        state->bundle = std::move(b);
        state->error = error;
      });
  // A cached bundle has set done before Download returned, so this loop is skipped and no progress
  // is reported. For a transfer the latest values are passed on once a frame, and there is no
  // final call after done, so callers should not wait for a progress of 1.
  while (!state->done) {
    if (loadProgress) loadProgress(state->contentLength, state->progress);
    co_await engine::NextFrame{};
  }
  if (state->bundle) {
    AssetBundle::Register(state->bundle);
    // Older versions are removed only once the wanted one is loaded, so a failed fetch leaves them
    // on disk.
    AssetBundleCache::DropOtherVersions(bundleName, bundleVersion);
  } else {
    engine::Log("Bundle " + bundleName + " load error: " + state->error + ". Load path: " + address);
  }
  answer(state->bundle);
}

// ---- locations ----

void AssetBundlesLoader::LoadLocation(int location, BundleCallback bundlesLoaded, ProgressCallback loadingProgress) {
  // A negative version becomes 0 before the cast; without the clamp, -1 would turn into version
  // 4294967295. The version is looked up as "location3", while the bundle path is
  // "Locations/location3".
  uint32_t version =
      static_cast<uint32_t>(std::max(0, BundleVersions::GetBundlesVersion("location" + std::to_string(location))));
  LoadBundle(
      LocationPath(location), version,
      [location, bundlesLoaded = std::move(bundlesLoaded)](std::shared_ptr<AssetBundle> bundle) {
        // The current level is read when the bundle arrives, not when it was requested, as the
        // player may have moved on in between. The cache is filled before the caller is answered,
        // so the answer can already use it.
        if (bundle && location == CurrentMetaLevel() && userLocationCache.locationNumber != location)
          FillLocationCache(location, *bundle);
        if (bundlesLoaded) bundlesLoaded(bundle);
      },
      std::move(loadingProgress));
}

void AssetBundlesLoader::FillLocationCache(int location, const AssetBundle& bundle) {
  engine::Log("Save location " + std::to_string(location) + " to cache");
  std::string n = std::to_string(location);
  userLocationCache.locationData = GetLocationDataFromBundle(bundle);
  userLocationCache.locationNumber = location;
  if (auto back = bundle.LoadTemplate("Level" + n + "Back")) userLocationCache.levelBack = back;
  // The loops cover the names a location can hold: 4 * 2 = 8 buildings for location 1 and 5 * 3 =
  // 15 for the others. An asset the bundle lacks is left out without a log line.
  int buildings = location == 1 ? 4 : 5;
  int levels = location == 1 ? 2 : 3;
  for (int i = 1; i <= buildings; ++i)
    for (int j = 1; j <= levels; ++j) {
      // LoadBuildingPrefab and LoadBuildingMini build the same keys, "Building3-2-1" and "2_1" for
      // building 2 at level 1 of location 3; a change of format here has to be made there too.
      std::string building = "Building" + n + "-" + std::to_string(i) + "-" + std::to_string(j);
      if (auto t = bundle.LoadTemplate(building)) userLocationCache.buildings[building] = t;
      std::string mini = std::to_string(i) + "_" + std::to_string(j);
      if (auto s = bundle.LoadSprite(mini)) userLocationCache.buildingsMinis[mini] = *s;
    }
}

std::optional<std::string> AssetBundlesLoader::GetLocationDataFromBundle(const AssetBundle& bundle) {
  return bundle.LoadText("LocationData");
}

void AssetBundlesLoader::LoadLocationData(int metaLevel, std::function<void(std::optional<std::string>)> dataLoaded) {
  // On a match the stored text is passed on as it is, so nullopt can be the answer without a load.
  // Level 0 matches an empty cache, whose locationNumber is 0, and is answered the same way.
  if (userLocationCache.locationNumber == metaLevel) {
    if (dataLoaded) dataLoaded(userLocationCache.locationData);
    return;
  }
  LoadLocation(metaLevel, [dataLoaded = std::move(dataLoaded)](std::shared_ptr<AssetBundle> bundle) {
    std::optional<std::string> data;
    if (bundle) {
      data = GetLocationDataFromBundle(*bundle);
      if (!data) engine::Log("Failed to load location data");
    }
    if (dataLoaded) dataLoaded(std::move(data));
  });
}

void AssetBundlesLoader::LoadLocationWorldMapSprite(
    int location, std::function<void(int, std::optional<engine::Sprite>)> spriteLoaded) {
  // Locations above the highest level have no bundle request made for them; the shared icon is
  // answered at once. The location number goes back with the sprite so that a caller with several
  // requests open can tell them apart.
  if (location > ServerParametersLoader::MaxMetaLevel) {
    if (spriteLoaded) spriteLoaded(location, engine::SpriteLibrary::Get(defaultWorldMapIcon));
    return;
  }
  std::string n = std::to_string(location);
  // The bundle path is lower case but the sprite name is not: location 12 reads
  // "Level12WorldMapIcon" from "WorldMapIcons/level12worldmapicon". Cached icons are kept under
  // kWorldMapIconVersion, so changed icons reach a device that has them only under a different
  // number.
  LoadBundle("WorldMapIcons/level" + n + "worldmapicon", kWorldMapIconVersion,
             [location, n, spriteLoaded = std::move(spriteLoaded)](std::shared_ptr<AssetBundle> bundle) {
               std::optional<engine::Sprite> sprite;
               if (bundle) sprite = bundle->LoadSprite("Level" + n + "WorldMapIcon");
               if (spriteLoaded) spriteLoaded(location, std::move(sprite));
             });
}

void AssetBundlesLoader::LoadBuildingPrefab(int metaLevel, int buildingIndex, int buildingLevel,
                                            TemplateCallback loaded) {
  // buildingIndex counts from 0 and the asset names from 1, while the level is used as given:
  // level 2 of index 0 in location 3 is "Building3-1-2".
  std::string name = "Building" + std::to_string(metaLevel) + "-" + std::to_string(buildingIndex + 1) + "-" +
                     std::to_string(buildingLevel);
  if (userLocationCache.locationNumber == metaLevel) {
    // A building absent from the cache is not answered with nullptr here; it goes on to
    // LoadLocation, which looks in the bundle itself.
    if (auto it = userLocationCache.buildings.find(name); it != userLocationCache.buildings.end()) {
      if (loaded) loaded(it->second);
      return;
    }
  }
  LoadLocation(metaLevel, [name, loaded = std::move(loaded)](std::shared_ptr<AssetBundle> bundle) {
    std::shared_ptr<const engine::Template> t;
    if (bundle) {
      t = bundle->LoadTemplate(name);
      if (!t) engine::Log("Failed to load building " + name);
    }
    if (loaded) loaded(t);
  });
}

void AssetBundlesLoader::LoadBuildingMini(int metaLevel, int buildingIndex, int buildingLevel,
                                          SpriteCallback spriteLoaded) {
  std::string name = std::to_string(buildingIndex + 1) + "_" + std::to_string(buildingLevel);
  // Mini names such as "1_2" do not contain the location, so the cached map may be used only after
  // this comparison.
  if (userLocationCache.locationNumber == metaLevel) {
    if (auto it = userLocationCache.buildingsMinis.find(name); it != userLocationCache.buildingsMinis.end()) {
      if (spriteLoaded) spriteLoaded(it->second);
      return;
    }
  }
  LoadLocation(metaLevel, [name, spriteLoaded = std::move(spriteLoaded)](std::shared_ptr<AssetBundle> bundle) {
    std::optional<engine::Sprite> s;
    if (bundle) {
      s = bundle->LoadSprite(name);
      if (!s) engine::Log("Failed to load mini " + name);
    }
    if (spriteLoaded) spriteLoaded(std::move(s));
  });
}

void AssetBundlesLoader::LoadLevelBack(int metaLevel, TemplateCallback loaded) {
  // Unlike the building lookups, a match is final: if the cache holds no background, nullptr is
  // answered without another load.
  if (userLocationCache.locationNumber == metaLevel) {
    if (loaded) loaded(userLocationCache.levelBack);
    return;
  }
  std::string name = "Level" + std::to_string(metaLevel) + "Back";
  LoadLocation(metaLevel, [name, loaded = std::move(loaded)](std::shared_ptr<AssetBundle> bundle) {
    std::shared_ptr<const engine::Template> t;
    if (bundle) {
      t = bundle->LoadTemplate(name);
      if (!t) engine::Log("Failed to load back " + name);
    }
    if (loaded) loaded(t);
  });
}

// ---- board items, screen scenes, meta buttons ----

void AssetBundlesLoader::LoadGameItem(GameItem gameItem, uint32_t bundleVersion, TemplateCallback loaded,
                                      ProgressCallback loadingProgress) {
  // The bundle path uses the lower-case name and the template the original spelling, so both forms
  // are needed. The string is an owned copy because the callback runs later.
  std::string name(EnumName(gameItem));
  LoadBundle(
      "GameItems/" + Lower(name), bundleVersion,
      [name, loaded = std::move(loaded)](std::shared_ptr<AssetBundle> bundle) {
        std::shared_ptr<const engine::Template> t = bundle ? bundle->LoadTemplate(name) : nullptr;
        if (loaded) loaded(t);
      },
      std::move(loadingProgress));
}

void AssetBundlesLoader::LoadScene(const std::string& pathToScene, const std::string& sceneName, uint32_t bundleVersion,
                                   std::function<void(bool)> bundlesLoaded, ProgressCallback loadingProgress) {
  // A scene that is already present is answered inside the call, with no bundle loaded and no
  // second copy added.
  if (IsSceneLoadedAdditive(sceneName)) {
    if (bundlesLoaded) bundlesLoaded(true);
    return;
  }
  std::string path = pathToScene + "/" + Lower(sceneName);
  LoadBundle(
      path, bundleVersion,
      [path, sceneName, bundlesLoaded = std::move(bundlesLoaded)](std::shared_ptr<AssetBundle> bundle) {
        // Every way out answers, so no caller waits for a scene that will never come.
        if (!bundle) {
          if (bundlesLoaded) bundlesLoaded(false);
          return;
        }
        if (!bundle->HasScene(sceneName)) {
          engine::Log("Bundle " + path + " has no scene " + sceneName);
          // The bundle was registered as loaded on its way here, so it has to be unloaded on this
          // path too.
          bundle->Unload();
          if (bundlesLoaded) bundlesLoaded(false);
          return;
        }
        auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
        // The lambda holds the bundle until the scene has finished loading, and unloads it only
        // then. The loading slot was freed before this callback ran, so other bundles can load
        // while the scene does.
        op->OnCompleted([bundle, bundlesLoaded](engine::AsyncOperation& done) {
          bundle->Unload();
          if (bundlesLoaded) bundlesLoaded(done.error.empty());
        });
      },
      std::move(loadingProgress));
}

bool AssetBundlesLoader::IsSceneLoadedAdditive(std::string_view sceneName) {
  return engine::SceneManager::IsLoaded(sceneName);
}

void AssetBundlesLoader::LoadButton(const std::string& buttonName, const std::string& remotePath,
                                    TemplateCallback onComplete) {
  // No slash is added between the two parts, unlike in LoadScene, so a remotePath that names a
  // folder must end in "/". The version is fixed at 0, so a cached button bundle that can be read
  // is not fetched again.
  LoadBundle(remotePath + Lower(buttonName), 0,
             [buttonName, onComplete = std::move(onComplete)](std::shared_ptr<AssetBundle> bundle) {
               std::shared_ptr<const engine::Template> t = bundle ? bundle->LoadTemplate(buttonName) : nullptr;
               if (!t) engine::Log("Failed to load button " + buttonName);
               if (onComplete) onComplete(t);
             });
}
