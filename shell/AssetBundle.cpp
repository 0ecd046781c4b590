/*
 * Turns a bundle folder into four tables from asset name to file and serves assets from them.
 * LoadFromFolder checks the manifest and the listed paths up front; the load methods then read the
 * file anew on each call. Register puts a bundle into the list behind Loaded and, the first time,
 * hooks lookups into the engine's template, sprite and scene sources. Those lookups walk the list
 * from the newest entry back, so the bundle registered last wins when two hold the same name.
 */
#include "shell/AssetBundle.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {

// Ordered from oldest to newest registration. The list shares ownership, so a registered bundle
// stays alive after its loader lets go of it.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::shared_ptr<AssetBundle>> loaded;
  return loaded;
}

std::string LastSegment(std::string_view path) {
  // "Locations/location1" gives "location1"; a path without a slash is returned whole.
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ReadTable(const nlohmann::json& manifest, const char* key, const std::string& folder,
               std::map<std::string, std::string>& out, std::string* error) {
  auto it = manifest.find(key);
  // Each table is optional: a missing one stays empty and is no error.
  if (it == manifest.end()) return true;
  if (!it->is_object()) {
    if (error) *error = std::string("manifest: \"") + key + "\" is not an object of names and files";
    return false;
  }
  for (auto& [name, file] : it->items()) {
    if (name.empty() || !file.is_string()) {
      if (error) *error = std::string("manifest: \"") + key + "\": entry '" + name + "' is not a file path";
      return false;
    }
    const std::string& rel = file.get_ref<const std::string&>();
    // Tested before the path is joined to the folder, so a refused path is never looked up on
    // disk.
    if (!engine::IsSafeRelativePath(rel)) {
      if (error) *error = std::string("manifest: \"") + key + "\": refused path '" + rel + "'";
      return false;
    }
    if (!engine::Paths::FileExists(engine::Paths::Join(folder, rel))) {
      if (error) *error = std::string("manifest: \"") + key + "\": '" + rel + "' is not in the bundle";
      return false;
    }
    out[name] = rel;
  }
  return true;
}

// content/<dir>/<name>.json is shipped with the game.
bool IsBuiltIn(const char* dir, std::string_view name) {
  // The name is checked before it is built into a path; one that fails the check counts as not
  // built in.
  return engine::IsSafeRelativePath(name) &&
         engine::Paths::FileExists(engine::Paths::ContentPath() + "/" + dir + "/" + std::string(name) + ".json");
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFolder(const std::string& folder, const std::string& bundlePath,
                                                         std::string* error) {
  std::string manifestPath = engine::Paths::Join(folder, kManifestFile);
  auto text = engine::Paths::ReadTextFile(manifestPath);
  if (!text) {
    if (error) *error = "no " + std::string(kManifestFile) + " in " + folder;
    return nullptr;
  }
  nlohmann::json manifest;
  try {
    manifest = nlohmann::json::parse(*text);
  } catch (const std::exception& e) {
    if (error) *error = manifestPath + ": not valid JSON: " + e.what();
    return nullptr;
  }
  if (!manifest.is_object()) {
    if (error) *error = manifestPath + ": not a JSON object";
    return nullptr;
  }
  // Filled here and handed out only at the end, so a failure in any later check drops the
  // half-filled bundle with its tables.
  auto bundle = std::make_shared<AssetBundle>();
  bundle->path_ = bundlePath;
  bundle->name_ = LastSegment(bundlePath);
  bundle->folder_ = folder;
  if (auto it = manifest.find("bundle"); it != manifest.end()) {
    // The type is tested first because get<std::string> throws on any other JSON type, and this
    // line is outside the try block.
    if (!it->is_string() || it->get<std::string>() != bundle->name_) {
      if (error) *error = manifestPath + ": \"bundle\" does not name '" + bundle->name_ + "'";
      return nullptr;
    }
  }
  std::string why;
  // Reading stops at the first table that fails, so the caller gets one reason, prefixed with the
  // folder.
  if (!ReadTable(manifest, "templates", folder, bundle->templates_, &why) ||
      !ReadTable(manifest, "scenes", folder, bundle->scenes_, &why) ||
      !ReadTable(manifest, "sprites", folder, bundle->sprites_, &why) ||
      !ReadTable(manifest, "texts", folder, bundle->texts_, &why)) {
    if (error) *error = folder + ": " + why;
    return nullptr;
  }
  // The game's own templates and scenes are found before any bundle's: a bundle that names one
  // would replace a screen of the game, so it is refused whole.
  for (const auto& [table, kind, dir] :
       {std::tuple{&bundle->templates_, "template", "templates"}, std::tuple{&bundle->scenes_, "scene", "scenes"}})
    for (const auto& [name, file] : *table)
      if (IsBuiltIn(dir, name)) {
        if (error) *error = folder + ": names the built-in " + kind + " '" + name + "'; refused";
        return nullptr;
      }
  return bundle;
}

std::string AssetBundle::FilePath(const std::map<std::string, std::string>& table, std::string_view name) const {
  auto it = table.find(std::string(name));
  // An empty string means the name is not in the table; callers test for that before they open
  // anything.
  return it == table.end() ? std::string() : engine::Paths::Join(folder_, it->second);
}

std::optional<std::string> AssetBundle::LoadText(std::string_view name) const {
  std::string file = FilePath(texts_, name);
  if (file.empty()) return std::nullopt;
  return engine::Paths::ReadTextFile(file);
}

std::shared_ptr<const engine::Template> AssetBundle::LoadTemplate(std::string_view name) const {
  std::string file = FilePath(templates_, name);
  if (file.empty()) return nullptr;
  auto text = engine::Paths::ReadTextFile(file);
  if (!text) {
    engine::Log("Bundle " + path_ + ": cannot read " + file);
    return nullptr;
  }
  // A broken template throws while it is parsed. Catching that here gives callers the same nullptr
  // as for an absent one, with the reason in the log. The label passed along reads like
  // "Locations/location1:Level1Back".
  try {
    auto t = engine::Template::FromText(*text, path_ + ":" + std::string(name));
    return t;
  } catch (const std::exception& e) {
    engine::Log("Bundle " + path_ + ": template '" + std::string(name) + "': " + e.what());
    return nullptr;
  }
}

std::optional<engine::Sprite> AssetBundle::LoadSprite(std::string_view name) const {
  std::string file = FilePath(sprites_, name);
  if (file.empty()) return std::nullopt;
  // The bytes must arrive unchanged: the PNG signature contains both a CR LF pair and a lone LF,
  // so any translation of line ends would make the check below fail.
  auto bytes = engine::Paths::ReadTextFile(file);
  engine::Sprite s;
  if (!bytes || !ReadPngSize(*bytes, s.width, s.height)) {
    engine::Log("Bundle " + path_ + ": sprite '" + std::string(name) + "' is not a PNG: " + file);
    return std::nullopt;
  }
  // Only the record is filled in; the pixels stay in the file at path.
  s.name = std::string(name);
  s.fromFile = true;
  s.path = file;
  return s;
}

std::optional<engine::SceneText> AssetBundle::LoadSceneText(std::string_view name) const {
  std::string file = FilePath(scenes_, name);
  if (file.empty()) return std::nullopt;
  auto text = engine::Paths::ReadTextFile(file);
  if (!text) return std::nullopt;
  return engine::SceneText{*text, path_ + ":" + std::string(name)};
}

std::vector<std::string> AssetBundle::GetAllSceneNames() const {
  std::vector<std::string> out;
  for (auto& [n, f] : scenes_) out.push_back(n);
  return out;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  // Scenes are left out, as GetAllSceneNames lists them. Names come table by table, and one used
  // in two tables appears twice.
  for (const auto* table : {&templates_, &sprites_, &texts_})
    for (auto& [n, f] : *table) out.push_back(n);
  return out;
}

bool AssetBundle::ReadPngSize(std::string_view bytes, int& width, int& height) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type at
  // offset 12, then width at 16 and height at 20.
  if (bytes.size() < 24) return false;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return false;
  if (bytes.substr(12, 4) != "IHDR") return false;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // PNG stores numbers with the high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. The cast
    // keeps bytes above 0x7F from being sign-extended into the higher bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  uint32_t w = be32(16), h = be32(20);
  // The upper limit also keeps both values well within int for the casts below. On false the
  // caller's width and height are left untouched.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// ---- bundles in memory ----

void AssetBundle::InstallSources() {
  // The sources must be added only once, or every lookup would search the bundles repeatedly. The
  // callbacks hold no bundle themselves but read Loaded at each call, so later registrations and
  // unloads take effect at once.
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::Template::AddSource([](std::string_view name) -> std::optional<std::pair<std::string, std::string>> {
    // LoadFromFolder already refuses such names; asking again here keeps the game's own file first
    // at the moment of the lookup.
    if (IsBuiltIn("templates", name)) return std::nullopt;
    auto& loaded = Loaded();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
      std::string file = (*it)->FilePath((*it)->templates_, name);
      if (file.empty()) continue;
      // A listed file that cannot be read does not end the search: the loop goes on to the next
      // older bundle.
      if (auto text = engine::Paths::ReadTextFile(file))
        return std::make_pair(*text, (*it)->path_ + ":" + std::string(name));
    }
    return std::nullopt;
  });
  // Sprites of the loaded bundles come before content/sprites (the last loaded first).
  engine::SpriteLibrary::AddSource([](std::string_view name) { return FindSprite(name); });
  engine::SceneManager::AddSceneSource([](std::string_view name) -> std::optional<engine::SceneText> {
    if (IsBuiltIn("scenes", name)) return std::nullopt;
    auto& loaded = Loaded();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
      if (auto t = (*it)->LoadSceneText(name)) return t;
    return std::nullopt;
  });
}

void AssetBundle::Register(const std::shared_ptr<AssetBundle>& bundle) {
  if (!bundle) return;
  InstallSources();
  auto& loaded = Loaded();
  // Others may still hold the replaced bundle and ask IsLoaded, so its flag is cleared before it
  // leaves the list. Registering the same bundle again keeps its flag and moves it to the end,
  // which makes it the newest.
  for (auto& b : loaded)
    if (b->name_ == bundle->name_ && b != bundle) b->loaded_ = false;
  std::erase_if(loaded, [&](const std::shared_ptr<AssetBundle>& b) { return b->name_ == bundle->name_; });
  bundle->loaded_ = true;
  loaded.push_back(bundle);
  // Names looked up before may now come from this bundle.
  if (!bundle->sprites_.empty()) engine::SpriteLibrary::Clear();
}

void AssetBundle::Unload() {
  loaded_ = false;
  std::erase_if(Loaded(), [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
  if (!sprites_.empty()) engine::SpriteLibrary::Clear();
}

// Takes the last segment of the path, not the path itself. Register keeps one bundle per name, so
// the first match is the only one.
std::shared_ptr<AssetBundle> AssetBundle::GetLoaded(std::string_view name) {
  for (auto& b : Loaded())
    if (b->name_ == name) return b;
  return nullptr;
}

// Returns a copy of the list, so a caller can unload bundles while going through it.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles() {
  for (auto& b : Loaded()) b->loaded_ = false;
  Loaded().clear();
}

// The newest bundle that lists the name decides alone: if its file fails to load, the result is
// nullopt and older bundles are not asked, unlike the template and scene lookups.
std::optional<engine::Sprite> AssetBundle::FindSprite(std::string_view name) {
  auto& loaded = Loaded();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
    if ((*it)->HasSprite(name)) return (*it)->LoadSprite(name);
  return std::nullopt;
}
