/*
 * Holds independent helpers without shared state of their own; they read the command line, the
 * build mode and the configuration where needed. Lookups that fail answer with an empty or special
 * value, and several write a log line, so callers must check the result instead of catching
 * exceptions.
 */
#include "shell/Utils.h"

#include <algorithm>
#include <vector>

#include "engine/backend/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/BuildConfiguration.h"
#include "shell/GameConfiguration.h"
#include "shell/KappaEffectSizeConfiguration.h"

namespace Utils {

std::optional<std::string> GetArg(std::string_view name) {
  const auto& args = engine::CommandLine::Args();
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == name) {
      // The next argument is returned as it is, even if it looks like another flag. The first
      // match decides, also when nothing follows it.
      if (i + 1 < args.size()) return args[i + 1];
      return std::nullopt;
    }
  return std::nullopt;
}

bool DeveloperFlag(std::string_view flag) {
  // An absent flag returns before the log line, so only a real attempt in a RELEASE build is
  // reported.
  if (!engine::CommandLine::Has(flag)) return false;
  if (BuildConfiguration::Current().buildMode != BuildMode::RELEASE) return true;
  engine::Log(std::string(flag) + " is refused in a RELEASE build; the player answers for themselves");
  return false;
}

std::map<std::string, std::string> ParseUrlParams(std::string_view paramsString) {
  std::map<std::string, std::string> out;
  size_t start = 0;
  // With <=, a trailing "&" gives one last empty part, which is skipped for having no "=". For
  // "a=1&b=2" the parts start at 0 and 4.
  while (start <= paramsString.size()) {
    size_t amp = paramsString.find('&', start);
    std::string_view part =
        paramsString.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    size_t eq = part.find('=');
    if (eq != std::string_view::npos) {
      std::string_view value = part.substr(eq + 1);
      // "a=1=2" gives the value "1"; without a second "=", find returns npos and the value stays
      // whole. Nothing is percent-decoded.
      value = value.substr(0, value.find('='));
      // emplace does not overwrite, which is what keeps the first of repeated keys.
      out.emplace(std::string(part.substr(0, eq)), std::string(value));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return out;
}

float GetSmallestAngle(engine::Vector2 direction) {
  // Larger than any angle between two vectors, so the first axis replaces it. A diagonal such as
  // (1, 1) gives 45, the largest result for a direction that is not zero.
  float best = 360;
  for (engine::Vector2 axis :
       {engine::Vector2{0, 1}, engine::Vector2{0, -1}, engine::Vector2{-1, 0}, engine::Vector2{1, 0}})
    best = std::min(best, engine::Vector2::Angle(direction, axis));
  return best;
}

std::string GetHierarchyPath(const engine::GameObject* object) {
  std::vector<std::string> names;
  // Collected from the object up to its root, then joined backwards. A null object gives an empty
  // path.
  for (const engine::GameObject* g = object; g; g = g->parent()) names.push_back(g->name);
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += *it;
  }
  return path;
}

int NameToLayer(std::string_view layerName) {
  if (layerName == "Default") return 0;
  if (layerName == "TransparentFX") return 1;
  if (layerName == "Ignore Raycast") return 2;
  if (layerName == "Water") return 4;
  if (layerName == "UI") return 5;
  return -1;
}

namespace {
void SetLayer(engine::GameObject* g, int layer) {
  // Goes down through inactive children too, as only those no longer alive are passed over.
  g->layer = layer;
  for (auto& ch : g->children())
    if (ch->IsAlive()) SetLayer(ch.get(), layer);
}
}  // namespace

void MoveToLayer(engine::GameObject* object, std::string_view layerName) {
  if (!object) return;
  int layer = NameToLayer(layerName);
  // An unknown name leaves the whole subtree on its present layers.
  if (layer < 0) {
    engine::Log("No layer named '" + std::string(layerName) + "'");
    return;
  }
  SetLayer(object, layer);
}

std::string GetPathName(std::string_view path) {
  // Both separators are cut in turn: "a/b\c.txt" becomes "b\c.txt", then "c.txt". A path that ends
  // in a separator gives an empty name.
  if (size_t slash = path.rfind('/'); slash != std::string_view::npos) path = path.substr(slash + 1);
  if (size_t back = path.rfind('\\'); back != std::string_view::npos) path = path.substr(back + 1);
  return std::string(path);
}

}  // namespace Utils

namespace Utils {
engine::GameObject* CreateRewardFlyDoneEffect(engine::Transform* parent, float width, float height) {
  return CreateRewardFlyDoneEffect(parent, {0, 0, 0}, width, height);
}

engine::GameObject* CreateRewardFlyDoneEffect(engine::Transform* parent, engine::Vector3 localPosition, float width,
                                              float height) {
  engine::GameObject* go = nullptr;
  try {
    // The try covers reading the configuration as well as creating the object, so a failure in
    // either costs only the effect.
    go = engine::Instantiate(GameConfiguration::Get()->rewardFlyDoneEffect, parent);
  } catch (const std::exception& e) {
    engine::Log(std::string("Reward fly done effect: ") + e.what());
    return nullptr;
  }
  go->transform()->localPosition = localPosition;
  if (auto* size = go->GetComponent<KappaEffectSizeConfiguration>()) size->SetEffectSize(width, height);
  // The destruction is already scheduled when the caller gets the pointer, so it must not be kept
  // beyond that time.
  engine::Destroy(go, 0.8f);
  return go;
}
}  // namespace Utils
