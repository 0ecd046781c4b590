/*
 * Reads the start-up content from disk through helpers that share one convention: an empty string
 * means no problem, any other text is the message to report. Problem goes from scenes to bundles
 * to localization and returns the first message, so a later problem shows up only once the earlier
 * ones are gone.
 */
#include "shell/LauncherContentCheck.h"

#include <nlohmann/json.hpp>

#include "engine/io/Paths.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"

namespace LauncherContentCheck {

namespace {

std::string SceneProblem(const std::string& name) {
  const std::string path = engine::Paths::ContentPath() + "/scenes/" + name + ".json";
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) return "the scene " + name + " is missing: " + path;
  // A syntax check only; accept returns false on malformed text instead of throwing.
  if (!nlohmann::json::accept(*text)) return "the scene " + name + " is damaged (not JSON): " + path;
  return "";
}

std::string BundleProblem(const std::string& bundlePath) {
  const std::string folder = AssetBundlesLoader::ShippedBundlePath(bundlePath);
  std::string error;
  auto bundle = AssetBundle::LoadFromFolder(folder, bundlePath, &error);
  if (!bundle) return "the bundle " + bundlePath + " cannot be read: " + error;
  // A bundle that opens can still hold a template that does not load, so each template is loaded
  // here; names without one are skipped.
  for (const std::string& name : bundle->GetAllAssetNames())
    if (bundle->HasTemplate(name) && !bundle->LoadTemplate(name))
      return "the template " + name + " of the bundle " + bundlePath + " is damaged (see the log above)";
  return "";
}

std::string LocalizationProblem() {
  const std::string path = engine::Paths::ContentPath() + "/localization/localization.csv";
  auto text = engine::Paths::ReadTextFile(path);
  if (!text) return "the localization file is missing: " + path;
  // A header of languages and at least one text under it.
  size_t header = text->find('\n');
  // The search starts at the header's own newline and skips line ends, so "Key,en\r\n\r\n" finds
  // nothing and counts as empty.
  if (header == std::string::npos || text->find_first_not_of("\r\n", header) == std::string::npos)
    return "the localization file holds no texts: " + path;
  return "";
}

}  // namespace

std::string Problem() {
  for (const std::string& scene : kRequiredScenes)
    if (std::string p = SceneProblem(scene); !p.empty()) return p;
  for (const std::string& bundle : BuildConfiguration::Current().streamingAssetsBundlesList)
    if (std::string p = BundleProblem(bundle); !p.empty()) return p;
  return LocalizationProblem();
}

}  // namespace LauncherContentCheck
