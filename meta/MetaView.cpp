/*
 * Rebuilds only what differs between the shown profile and what was last drawn. The player's own
 * profile and a visited one both end up in userData and then in Build, which goes through the
 * spots first and the background after them. The background arrives later through a callback, and
 * currentBackgroundLevel tells that callback whether its result is still wanted. Profile updates
 * are ignored until Start has run and while another player's location is shown.
 */
#include "meta/MetaView.h"

#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "rules/BuildingsUtil.h"
#include "shell/AssetBundlesLoader.h"

ENGINE_COMPONENT(MetaView, "MetaView");

void MetaView::Awake() { instance_ = engine::Ref<MetaView>(this); }

void MetaView::Start() {
  started_ = true;
  LoadCurrentMetaView();
}

void MetaView::LoadCurrentMetaView() {
  selfPlayer = true;
  UserDataManager* users = UserDataManager::Instance();
  // Without a profile nothing is drawn, but selfPlayer is already set, so a later profile update
  // can do the first build.
  if (!users || !users->HasProfile()) return;
  userData = UserDataManager::UserData();
  Build(false);
}

void MetaView::ShowOtherUserDataMeta(const UserDataPreview& preview, bool animated) {
  selfPlayer = false;
  userData = UserData(preview);
  Build(animated);
}

void MetaView::UserDataUpdated(const UserData& profile) {
  if (!selfPlayer || !started_) return;
  userData = profile;
  MetaController* c = MetaController::Instance();
  // Both flags must allow the animation; without a controller the view's own flag decides alone.
  Build(c ? c->animatedBuild && animatedBuild : animatedBuild);
  UpdateButtonsState();
}

void MetaView::Build(bool animated) {
  MetaController* controller = MetaController::Instance();
  UserDataManager* users = UserDataManager::Instance();
  // Without a loaded profile the shown Id counts as the player's own, so no build button is
  // disabled below.
  int ownId = users && users->HasProfile() ? UserDataManager::UserData().Id : userData.Id;
  for (const engine::Ref<BuildingSpawnPoint>& ref : buildingSpawnPoints) {
    BuildingSpawnPoint* spot = ref.Get();
    if (!spot) continue;
    int level = BuildingsUtil::GetBuildingLevel(userData, spot->buildingIndex);
    if (SpotNeedsRebuild(level, spot->buildingLevel, currentBackgroundLevel, userData.MetaLevel)) {
      spot->Build(userData, animated);
      if (animated && level > 0 && controller)
        controller->PlayOneShot("map_building_0" + std::to_string(engine::Random::EffectRange(1, 4)) + "_snd", 0.5f);
    }
    if (userData.Id != ownId) spot->DisableBuildButton();
  }
  // SpotNeedsRebuild above is given the previous location level beside the new one, so this field
  // must not change before the loop is over.
  if (currentBackgroundLevel != userData.MetaLevel) {
    currentBackgroundLevel = userData.MetaLevel;
    CreateBackground();
  }
}

void MetaView::ClearBackground() {
  if (engine::GameObject* b = background.Get()) engine::Destroy(b);
  background = {};
}

void MetaView::CreateBackground() {
  ClearBackground();
  engine::Ref<MetaView> self(this);
  int level = currentBackgroundLevel;
  AssetBundlesLoader::LoadLevelBack(level, [self, level](std::shared_ptr<const engine::Template> t) {
    MetaView* view = self.Get();
    // The load can end after the view is gone or has moved on: if level 3 is requested and then
    // level 4, a late background for 3 is dropped here.
    if (!view || !t || view->currentBackgroundLevel != level) return;
    engine::GameObject* parent = view->backgroundContainer.Get();
    // Two requests for the same level both pass the check above, so the later one has to remove
    // the background the earlier one made.
    view->ClearBackground();
    view->background =
        engine::Ref<engine::GameObject>(engine::Instantiate(*t, parent ? parent->transform() : view->transform()));
  });
}

BuildingSpawnPoint* MetaView::GetBuilding(int index) const {
  for (const auto& r : buildingSpawnPoints)
    if (BuildingSpawnPoint* s = r.Get(); s && s->buildingIndex == index) return s;
  return nullptr;
}

void MetaView::ShowBuildingGlow(int buildingIndex, bool maxLevel) {
  BuildingSpawnPoint* spot = GetBuilding(buildingIndex);
  if (!spot) return;
  auto effect = [&](const char* sprite) {
    engine::GameObject* g = engine::GameObject::Create(sprite, transform());
    g->transform()->SetPosition(spot->GetBuildingEffectPosition());
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = 32000;
    engine::Destroy(g, 2.0f);
  };
  ++glows;
  effect("BuildingGlow");
  if (maxLevel) {
    ++maxLevelEffects;
    effect("MaxBuilding");
  }
}

void MetaView::InvokeCheckBuildButtons() {
  for (const auto& r : buildingSpawnPoints)
    if (BuildingSpawnPoint* s = r.Get()) s->CheckBuildButton();
}

void MetaView::UpdateButtonsState() {
  for (const auto& r : buildingSpawnPoints)
    if (BuildingSpawnPoint* s = r.Get()) s->UpdateButtonState();
}
