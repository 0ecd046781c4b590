// Settings assets: data files shipped with the game (content/settings/NAME.json), each an
// object of a registered asset type with its fields by name.
//
//   { "type": "BuildConfiguration", "GameVersion": "1.4.2", "buildMode": "RELEASE" }
//
// Enumerations are written by member name (or number). A file that is missing, is not JSON,
// names an unknown type, or holds a value of the wrong type fails the load with the file and
// the field in the message; a key that names no field is logged and ignored. A file named as
// an asset type ("BuildConfiguration") must hold that type. Asset types register once, in their .cpp:
//
//   SHELL_SETTINGS_ASSET(BuildConfiguration, "BuildConfiguration");
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Json.h"

// Base of every settings asset; `name` is the file it came from.
class ScriptableObject {
 public:
  virtual ~ScriptableObject() = default;
  std::string name;
  std::string typeName;  // its "type"
};

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the fields of one asset from its JSON object, by name.
class SettingsReader {
 public:
  SettingsReader(const nlohmann::ordered_json& obj, std::string label) : obj_(obj), label_(std::move(label)) {}

  template <class T>
  void operator()(std::string_view name, T& field, engine::XmlLayout = {}) {
    seen_.emplace_back(name);
    auto it = obj_.find(std::string(name));
    if (it == obj_.end()) return;
    try {
      if constexpr (std::is_enum_v<T> && engine::EnumNames<T>::defined) {
        if (it->is_string()) {
          if (!engine::fields::EnumFromName(std::string_view(it->template get_ref<const std::string&>()), field))
            throw engine::DataError("unknown name '" + it->template get<std::string>() + "'");
          return;
        }
      }
      engine::json::FromJson(*it, field);
    } catch (const std::exception& e) {
      throw SettingsError(label_ + ": " + std::string(name) + ": " + e.what());
    }
  }
  // A key that names no field ("type" excepted) is logged and ignored.
  void CheckUnknown() const;

 private:
  const nlohmann::ordered_json& obj_;
  std::string label_;
  std::vector<std::string> seen_;
};

class SettingsAssets {
 public:
  using Factory = std::function<std::shared_ptr<ScriptableObject>(const nlohmann::ordered_json&, const std::string&)>;

  // Loads content/settings/NAME.json; throws SettingsError.
  static std::shared_ptr<ScriptableObject> Load(std::string_view name);
  // Reads an asset from JSON text (tests, tools); throws SettingsError.
  static std::shared_ptr<ScriptableObject> FromText(std::string_view text, std::string label);
  // Loads and checks the type; throws SettingsError when the file holds another type.
  template <class T>
  static std::shared_ptr<T> LoadAs(std::string_view name) {
    auto asset = std::dynamic_pointer_cast<T>(Load(name));
    if (!asset) throw SettingsError("settings/" + std::string(name) + ": not an asset of the type asked for");
    return asset;
  }
  static void Register(std::string typeName, Factory factory);
  static std::vector<std::string> TypeNames();
};

template <class T>
struct SettingsAssetRegistrar {
  explicit SettingsAssetRegistrar(const char* typeName) {
    SettingsAssets::Register(typeName, [](const nlohmann::ordered_json& obj, const std::string& label) {
      auto asset = std::make_shared<T>();
      SettingsReader reader(obj, label);
      asset->Fields(reader);
      reader.CheckUnknown();
      return std::static_pointer_cast<ScriptableObject>(asset);
    });
  }
};

#define SHELL_SETTINGS_CONCAT_INNER(a, b) a##b
#define SHELL_SETTINGS_CONCAT(a, b) SHELL_SETTINGS_CONCAT_INNER(a, b)
#define SHELL_SETTINGS_ASSET(Type, Name) \
  static const SettingsAssetRegistrar<Type> SHELL_SETTINGS_CONCAT(shellSettingsRegistrar_, __LINE__) { Name }
