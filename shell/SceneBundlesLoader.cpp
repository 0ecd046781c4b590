/*
 * Finds the event, season pass and offer scenes the current profile needs and loads their bundles
 * before this loading step reports that it is done. RequiredScenesManager builds an ordered list
 * of paths and versions, and LoadSequence takes them one at a time, waiting for each to arrive.
 * The bundle callbacks record progress per path, and UpdateBar averages it for the slider. A null
 * bundle counts as arrived too, so it does not hold up the rest.
 */
#include "shell/SceneBundlesLoader.h"

#include <algorithm>

#include "client/DataLoaders.h"
#include "client/ServerParameters.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "rules/EventsUtil.h"
#include "rules/TimeUtil.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BundlesLoadingSlider.h"
#include "shell/ScreenType.h"
#include "shell/UIUtils.h"

ENGINE_COMPONENT(SceneBundlesLoader, "SceneBundlesLoader");

namespace {

// Negative versions are raised to 0 first, because -1 converted to uint32_t would become
// 4294967295.
uint32_t VersionOf(const std::string& bundleName) {
  return static_cast<uint32_t>(std::max(0, BundleVersions::GetBundlesVersion(bundleName)));
}

// Gives both forms of the name: the returned path loads the bundle, while the bare lower-case name
// written to `name` is the key for its version.
std::string EventScenePath(const std::string& eventId, std::string& name) {
  name = AssetBundlesLoader::Lower(ScreenTypeName(UIUtils::GetEventPopupType(eventId)));
  return "Scenes/Events/" + name;
}

}  // namespace

// A path is held once and keeps its first position, which is also its place in the loading order.
// For a path already present, `overwrite` decides whether the new version replaces the old.
void RequiredScenesMap::Set(const std::string& path, uint32_t version, bool overwrite) {
  for (auto& [p, v] : entries_)
    if (p == path) {
      if (overwrite) v = version;
      return;
    }
  entries_.emplace_back(path, version);
}

bool RequiredScenesMap::Contains(const std::string& path) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == path; });
}

RequiredScenesMap RequiredScenesManager::GetRequiredScenesPaths() {
  RequiredScenesMap map;
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return map;
  const UserData& profile = UserDataManager::UserData();

  // An exception ends the whole event loop, but scenes added before it stay in the map and the
  // sections below still run.
  try {
    int64_t now = TimeUtil::TimeNow(profile);
    for (const EventData& event : EventsDataLoader::EventsData().events) {
      int64_t end = 0;
      if (!EventsUtil::EventAvailable(profile, event, profile.GameLevel + 1, now, end)) continue;
      std::string name;
      std::string path = EventScenePath(event.id, name);
      map.Set(path, VersionOf(name), true);
    }
  } catch (const std::exception& e) {
    engine::Log(std::string("Required scenes: the events configuration is not readable: ") + e.what());
  }

  // Events in the player's own records that are not complete stay required even when the
  // configuration no longer offers them or could not be read.
  for (const auto& [id, event] : users->UserEventsDictionary()) {
    if (event.State == EventState::Complete) continue;
    std::string name;
    std::string path = EventScenePath(id, name);
    if (!map.Contains(path)) map.Set(path, VersionOf(name), false);
  }

  if (profile.UserSeasonPass && profile.UserSeasonPass->EndTime > 0) {
    std::string name =
        profile.UserSeasonPass->SeasonPassId == "NewYearPass" ? "newyearseasonpassscreens" : "defaultseasonpassscreens";
    map.Set("Scenes/SeasonPass/" + name, VersionOf(name), true);
  }

  if (pendingOfferScenes)
    for (const std::string& scene : pendingOfferScenes()) {
      std::string name = AssetBundlesLoader::Lower(scene);
      map.Set("Scenes/Offers/" + name, VersionOf(name), true);
    }
  return map;
}

void SceneBundlesLoader::Load() {
  Loader::Load();
  LoadRequiredScenes([this] { Done(); });
}

// Every path gets a progress entry at 0 before loading starts, so the average covers the whole set
// from the beginning: with four bundles, the first to finish gives 0.25, not 1. With nothing to
// load, `complete` runs before this method returns.
void SceneBundlesLoader::LoadRequiredScenes(std::function<void()> complete) {
  onComplete = complete;
  RequiredScenesMap paths = RequiredScenesManager::GetRequiredScenesPaths();
  loadProgressValues.clear();
  for (auto& [path, version] : paths.Entries()) loadProgressValues.emplace_back(path, 0.0f);
  if (paths.Empty()) {
    if (complete) complete();
    return;
  }
  StartCoroutine(LoadSequence(std::move(paths), std::move(complete)));
}

engine::Task SceneBundlesLoader::LoadSequence(RequiredScenesMap paths, std::function<void()> complete) {
  // The callbacks may run after this component is gone, so they reach it through a Ref and check
  // it before use.
  engine::Ref<SceneBundlesLoader> self(this);
  for (auto& [path, version] : paths.Entries()) {
    // Shared with the callback, so the flag remains valid even if the coroutine ends before the
    // bundle arrives.
    auto arrived = std::make_shared<bool>(false);
    std::string p = path;
    AssetBundlesLoader::LoadBundle(
        p, version,
        [self, arrived, p](std::shared_ptr<AssetBundle> bundle) {
          *arrived = true;
          // Loaded only to fill the cache: what the screens need is taken from it later.
          if (bundle) bundle->Unload();
          if (SceneBundlesLoader* me = self.Get()) {
            me->SetProgress(p, 1);
            me->UpdateBar();
          }
        },
        [self, p](int, float progress) {
          SceneBundlesLoader* me = self.Get();
          if (!me) return;
          me->SetProgress(p, progress);
          // The bar appears only once a bundle reports partial progress; one that goes straight
          // from 0 to 1 does not bring it up.
          if (progress > 0 && progress < 1) me->showSlider = true;
          me->UpdateBar();
        });
    while (!*arrived) co_await engine::NextFrame{};
  }
  if (complete) complete();
}

void SceneBundlesLoader::SetProgress(const std::string& path, float value) {
  for (auto& [p, v] : loadProgressValues)
    if (p == path) v = value;
}

void SceneBundlesLoader::UpdateBar() {
  // Prevents a division by zero when there are no entries.
  if (loadProgressValues.empty()) return;
  float sum = 0;
  for (auto& [p, v] : loadProgressValues) sum += v;
  float average = sum / static_cast<float>(loadProgressValues.size());
  // Shows the bar as full just before the end: values of 1, 1 and 0.98 average about 0.993 and are
  // shown as 1.
  if (average >= 0.99f) average = 1;
  if (showSlider)
    if (BundlesLoadingSlider* bar = _loadingSlider.Get())
      bar->ShowProgress(0, average, ServerServices::Localize("Resources"));
}
