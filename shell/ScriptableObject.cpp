/*
 * Turns JSON text into settings objects through a map from type name to factory. Load reads the
 * file and passes its text to FromText, which picks the factory by the "type" key and lets it
 * build and fill the asset. A type must be registered before an asset of it is loaded.
 */
#include "shell/ScriptableObject.h"

#include <algorithm>
#include <map>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"

namespace {
std::map<std::string, SettingsAssets::Factory, std::less<>>& Factories() {
  // Built on first call, so registrars that run during static initialisation in other source files
  // find it ready.
  static std::map<std::string, SettingsAssets::Factory, std::less<>> f;
  return f;
}
}  // namespace

// Must run after the fields have been read, because seen_ holds only the names asked for so far.
void SettingsReader::CheckUnknown() const {
  for (auto it = obj_.begin(); it != obj_.end(); ++it) {
    if (it.key() == "type") continue;
    if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
      engine::Log(label_ + ": unknown field '" + it.key() + "' is ignored");
  }
}

void SettingsAssets::Register(std::string typeName, Factory factory) {
  // Registering a name again replaces its factory.
  Factories()[std::move(typeName)] = std::move(factory);
}

std::vector<std::string> SettingsAssets::TypeNames() {
  std::vector<std::string> out;
  for (auto& [n, f] : Factories()) out.push_back(n);
  return out;
}

std::shared_ptr<ScriptableObject> SettingsAssets::FromText(std::string_view text, std::string label) {
  nlohmann::ordered_json obj;
  try {
    obj = nlohmann::ordered_json::parse(text);
  } catch (const std::exception& e) {
    throw SettingsError(label + ": not valid JSON: " + e.what());
  }
  if (!obj.is_object()) throw SettingsError(label + ": a settings asset is a JSON object");
  auto type = obj.find("type");
  if (type == obj.end() || !type->is_string()) throw SettingsError(label + ": \"type\" names the asset type");
  auto& factories = Factories();
  auto f = factories.find(type->get<std::string>());
  if (f == factories.end()) throw SettingsError(label + ": unknown asset type '" + type->get<std::string>() + "'");
  auto asset = f->second(obj, label);
  asset->typeName = f->first;
  return asset;
}

std::shared_ptr<ScriptableObject> SettingsAssets::Load(std::string_view name) {
  // Checked before the name becomes part of a path.
  if (!engine::IsSafeRelativePath(name))
    throw SettingsError("settings asset name '" + std::string(name) + "' is not a safe path");
  std::string path = engine::Paths::ContentPath() + "/settings/" + std::string(name) + ".json";
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) throw SettingsError(path + ": settings asset not found");
  auto asset = FromText(*text, path);
  auto& factories = Factories();
  // A file named BuildConfiguration with type SoundsResources is refused if BuildConfiguration is
  // registered; a name that is no registered type may hold any type.
  if (asset->typeName != name && factories.find(name) != factories.end())
    throw SettingsError(path + ": holds a " + asset->typeName + ", not a " + std::string(name));
  asset->name = std::string(name);
  return asset;
}
