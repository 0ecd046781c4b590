// A content bundle: data only (templates, scenes, sprites and text assets) in a folder that
// holds "manifest.json"; nothing in a bundle is ever run. While a bundle is loaded, its
// templates and scenes are found by name through Template::Load and the scene manager (so a
// bundle can bring a new screen); objects made from it stay when it is unloaded.
//
// manifest.json (every file path relative to the folder, segments of [A-Za-z0-9_.-]):
//   { "bundle": "location1",                       // optional; must be the folder's bundle name
//     "templates": { "Level1Back": "templates/Level1Back.json" },
//     "scenes":    { "RegattaPopup": "scenes/RegattaPopup.json" },
//     "sprites":   { "1_1": "sprites/1_1.png" },
//     "texts":     { "LocationData": "texts/LocationData.xml" } }
//
// The game's own templates and scenes (content/templates, content/scenes) always come first: a
// bundle that names one is refused whole.
//
// A bundle travels packed as a tar archive (AssetBundleArchive) and is unpacked into the
// versioned cache (AssetBundleCache) before it is read.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteLibrary.h"

class AssetBundle {
 public:
  static constexpr const char* kManifestFile = "manifest.json";

  // Reads the manifest of `folder`; nullptr and the reason when it is missing, not a manifest,
  // names an unsafe path or a file that is not there. `bundlePath` is the path the bundle is
  // known by ("Locations/location1"); its last segment is the bundle's name.
  static std::shared_ptr<AssetBundle> LoadFromFolder(const std::string& folder, const std::string& bundlePath,
                                                     std::string* error);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

  bool HasTemplate(std::string_view name) const { return templates_.count(std::string(name)) > 0; }
  bool HasScene(std::string_view name) const { return scenes_.count(std::string(name)) > 0; }
  bool HasSprite(std::string_view name) const { return sprites_.count(std::string(name)) > 0; }
  bool HasText(std::string_view name) const { return texts_.count(std::string(name)) > 0; }

  // The text asset, or nullopt when the bundle has none of that name or it cannot be read.
  std::optional<std::string> LoadText(std::string_view name) const;
  // The template, or nullptr when absent; a broken one is logged with its file and place.
  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view name) const;
  // The sprite's record (a PNG file; its size from the file's header), or nullopt.
  std::optional<engine::Sprite> LoadSprite(std::string_view name) const;
  std::optional<engine::SceneText> LoadSceneText(std::string_view name) const;
  std::vector<std::string> GetAllSceneNames() const;
  std::vector<std::string> GetAllAssetNames() const;

  // ---- bundles in memory ----
  bool IsLoaded() const { return loaded_; }
  // Makes it a loaded bundle (replacing a loaded one of the same name) and lends its templates
  // and scenes by name.
  static void Register(const std::shared_ptr<AssetBundle>& bundle);
  // Drops it from the loaded bundles; what was made from it stays.
  void Unload();
  static std::shared_ptr<AssetBundle> GetLoaded(std::string_view name);
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles();
  // A sprite of any loaded bundle, the last loaded first.
  static std::optional<engine::Sprite> FindSprite(std::string_view name);

  // Width and height of PNG bytes (its IHDR header); false when they are not a PNG.
  static bool ReadPngSize(std::string_view bytes, int& width, int& height);

 private:
  std::string FilePath(const std::map<std::string, std::string>& table, std::string_view name) const;
  static void InstallSources();

  std::string name_, path_, folder_;
  std::map<std::string, std::string> templates_, scenes_, sprites_, texts_;
  bool loaded_ = false;
};
