// Loads content bundles by path and version, one at a time, whoever asks: from memory when the
// bundle is already loaded, from the app's own files when the build configuration ships it,
// otherwise from the versioned cache or the content-delivery address
// (NetworkHelper::assetBundlesUrl + "/Android/" + path). It also keeps the contents of the
// player's current location at hand. Every answer runs on the main thread, exactly once, from
// a timed sequence of the host object "AssetBundlesLoader" (created on first use, kept across
// scene loads); a request made from an answer starts at once.
//
//   AssetBundlesLoader::LoadBundle("GameItems/snail", 2, [](std::shared_ptr<AssetBundle> b) { ... });
//   AssetBundlesLoader::LoadScene("Scenes/Events", "RegattaPopup", 3, [](bool loaded) { ... });
//
// Bundle paths must be safe relative paths ([A-Za-z0-9_.-] segments); any other path (names
// from configuration files or answers) is refused and answered with nullptr.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/SpriteLibrary.h"
#include "field/BoardEnums.h"
#include "shell/AssetBundle.h"

// The contents of the player's current location bundle.
struct UserLocationCache {
  int locationNumber = 0;  // 0: none
  // The text asset "LocationData" (the meta layer reads its record from it).
  std::optional<std::string> locationData;
  std::shared_ptr<const engine::Template> levelBack;
  std::map<std::string, std::shared_ptr<const engine::Template>> buildings;
  std::map<std::string, engine::Sprite> buildingsMinis;
};

class AssetBundlesLoader : public engine::Component {
 public:
  using BundleCallback = std::function<void(std::shared_ptr<AssetBundle>)>;
  // Content-Length of the transfer (0 when not known) and the download's progress 0..1.
  using ProgressCallback = std::function<void(int contentLength, float progress)>;
  using TemplateCallback = std::function<void(std::shared_ptr<const engine::Template>)>;
  using SpriteCallback = std::function<void(std::optional<engine::Sprite>)>;

  // A missing location bundle counts as loaded for the location callers (set by the launcher).
  static inline bool localBundles = false;
  static inline std::string additionalPlatformPath = "Android";
  // 1 while a bundle load is under way.
  static inline int bundleLoadingCounter = 0;
  static inline UserLocationCache userLocationCache;
  // Where bundles shipped with the app lie: this folder + "/Android/" + bundle path, as a
  // bundle folder or a packed archive. Empty: the content folder's "bundles".
  static inline std::string shippedBundlesFolder;
  // The world-map icon of locations above the highest meta level.
  static inline std::string defaultWorldMapIcon = "WorldMapIconDefault";
  static constexpr uint32_t kWorldMapIconVersion = 4;

  static void LoadBundle(const std::string& bundleName, uint32_t bundleVersion, BundleCallback bundlesLoaded,
                         ProgressCallback loadProgress = {});
  // The loaded bundle named as the last "/" segment of bundleName, or nullptr.
  static std::shared_ptr<AssetBundle> GetLoadedAssetBundle(std::string_view bundleName);
  static std::string BundleAddress(const std::string& bundlePath);
  static std::string ShippedBundlePath(const std::string& bundlePath);

  // ---- locations ----
  static void LoadLocation(int location, BundleCallback bundlesLoaded, ProgressCallback loadingProgress = {});
  static std::optional<std::string> GetLocationDataFromBundle(const AssetBundle& bundle);
  static void LoadLocationData(int metaLevel, std::function<void(std::optional<std::string>)> dataLoaded);
  static void LoadLocationWorldMapSprite(int location,
                                         std::function<void(int, std::optional<engine::Sprite>)> spriteLoaded);
  static void LoadBuildingPrefab(int metaLevel, int buildingIndex, int buildingLevel, TemplateCallback loaded);
  static void LoadBuildingMini(int metaLevel, int buildingIndex, int buildingLevel, SpriteCallback spriteLoaded);
  static void LoadLevelBack(int metaLevel, TemplateCallback loaded);
  static void ClearLocationCache() { userLocationCache = UserLocationCache{}; }

  // ---- board items, screen scenes, meta buttons ----
  static void LoadGameItem(GameItem gameItem, uint32_t bundleVersion, TemplateCallback loaded,
                           ProgressCallback loadingProgress = {});
  // Adds the scene to the loaded ones (from the bundle pathToScene + "/" + lower-case name)
  // and then answers true; false when its bundle or the scene could not be had.
  static void LoadScene(const std::string& pathToScene, const std::string& sceneName, uint32_t bundleVersion,
                        std::function<void(bool loaded)> bundlesLoaded, ProgressCallback loadingProgress = {});
  static bool IsSceneLoadedAdditive(std::string_view sceneName);
  // The template named as the button, from remotePath + lower-case name at version 0; nullptr
  // when the bundle or the template is missing. Callers instantiate it and take their component.
  static void LoadButton(const std::string& buttonName, const std::string& remotePath, TemplateCallback onComplete);

  // Tests: forgets the host, the slot and the location cache.
  static void Reset();
  static std::string Lower(std::string_view text);

  void OnDestroy() override;

 private:
  static AssetBundlesLoader* Host();
  engine::Task LoadBundleSequence(std::string bundleName, uint32_t bundleVersion, BundleCallback bundlesLoaded,
                                  ProgressCallback loadProgress);
  static void FillLocationCache(int location, const AssetBundle& bundle);

  static inline engine::Ref<AssetBundlesLoader> host_;
};
