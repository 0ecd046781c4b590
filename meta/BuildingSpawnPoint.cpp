/*
 * Keeps one building spot in step with the profile: the building's prefab, the traces of an attack
 * and the floating build button. Build reads the level and chooses between them: negative shows
 * the attacked state, zero leaves the spot empty, and a higher level loads a prefab. Loads answer
 * through callbacks that hold a ref to the spot, so they may arrive late or after it is gone.
 * CheckBuildButton decides separately whether the button shows, where it floats and what it costs.
 */
#include "meta/BuildingSpawnPoint.h"

#include <cstdlib>

#include "client/DataLoaders.h"
#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "meta/BuildButton.h"
#include "meta/LocationData.h"
#include "meta/MetaController.h"
#include "meta/MetaRules.h"
#include "meta/MetaView.h"
#include "meta/VisitEffects.h"
#include "rules/BuildingsUtil.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(BuildingSpawnPoint, "BuildingSpawnPoint");

namespace {

// Sprites below the building in hierarchy order get start + i.
void SortBuildingSprites(engine::GameObject* building) {
  // The order starts from the building's height on the map, so it must already be in place. A
  // start of 100 gives three sprites 100, 101 and 102.
  int start = SortingUtil::GetStartOrder(building->transform()->position().y);
  int i = 0;
  for (engine::SpriteRenderer* r : building->GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->sortingOrder = start + i++;
}

// Parses again only when the level or the text changes, as every button check comes through here.
// A failed parse is remembered too, so its error is logged once and not on each call. The pointer
// refers to a static shared by all spots and holds only until the next parse.
const LocationData* CachedLocation(int metaLevel) {
  static int cachedFor = 0;
  static std::string cachedText;
  static std::optional<LocationData> cached;
  const UserLocationCache& c = AssetBundlesLoader::userLocationCache;
  if (c.locationNumber != metaLevel || !c.locationData) return nullptr;
  if (cachedFor != metaLevel || cachedText != *c.locationData) {
    std::string error;
    cached = LocationData::Parse(*c.locationData, &error);
    if (!cached) engine::Log("Location " + std::to_string(metaLevel) + ": " + error);
    cachedFor = metaLevel;
    cachedText = *c.locationData;
  }
  return cached ? &*cached : nullptr;
}

}  // namespace

void BuildingSpawnPoint::Awake() {
  // Invoke and CancelInvoke find methods by these names, so the strings used below must match
  // them.
  RegisterMethod("StartCheckBuildButton", &BuildingSpawnPoint::CheckBuildButton);
  RegisterMethod("CreateHole", &BuildingSpawnPoint::CreateHole);
  RegisterMethod("ShakeCamera", &BuildingSpawnPoint::ShakeCamera);
}

void BuildingSpawnPoint::Build(const UserData& userData, bool animated) {
  MetaController* controller = MetaController::Instance();
  if (controller && controller->metaLevelComplete) return;
  int level = BuildingsUtil::GetBuildingLevel(userData, buildingIndex);
  buildingLevel = level;
  ++builds;
  // Marks this call as the newest. If a second Build starts while the first one's prefab loads,
  // the first returns with generation 1 against 2 and is dropped, so two buildings never stand
  // here from overlapping loads.
  unsigned generation = ++buildGeneration_;
  engine::Ref<BuildingSpawnPoint> self(this);
  int metaLevel = userData.MetaLevel;
  AssetBundlesLoader::LoadLocationData(metaLevel, [self, metaLevel](std::optional<std::string> text) {
    BuildingSpawnPoint* spot = self.Get();
    if (!spot || !text) return;
    std::string error;
    std::optional<LocationData> data = LocationData::Parse(*text, &error);
    if (!data) {
      engine::Log("Location " + std::to_string(metaLevel) + ": " + error);
      return;
    }
    // The location's data places the spot; when it has no point for this index, the building
    // standing here is removed.
    if (auto p = data->SpawnPoint(spot->buildingIndex)) spot->transform()->SetPosition(*p);
    else if (engine::GameObject* b = spot->building.Get()) engine::Destroy(b);
  });
  // The attacked state loads no prefab and leaves the method before the clean-up below, which
  // would remove its smoke and hole.
  if (level < 0) {
    CreateAttackedEffect(animated);
    return;
  }
  // Smoke lingers for 5 s while the hole goes at once. Clearing the ref right away matters,
  // because CreateAttackedEffect takes a set ref to mean that the attack is already shown.
  if (engine::GameObject* smoke = smokeParticles.Get()) engine::Destroy(smoke, 5.0f);
  smokeParticles = {};
  if (engine::GameObject* hole = attackedHole.Get()) engine::Destroy(hole);
  attackedHole = {};
  // When animated, the old building stays for another 2.5 s beside the building effect; otherwise
  // it goes at once. Either way the ref is released, so the new prefab can take its place.
  if (animated) {
    DisableBuildButton();
    if (engine::GameObject* old = building.Get()) {
      old->name += " (removed)";
      engine::Destroy(old, 2.5f);
    }
  } else if (engine::GameObject* old = building.Get()) {
    engine::Destroy(old);
  }
  building = {};
  if (level > 0) {
    AssetBundlesLoader::LoadBuildingPrefab(metaLevel, buildingIndex, level,
                                           [self, generation, animated](std::shared_ptr<const engine::Template> t) {
                                             BuildingSpawnPoint* spot = self.Get();
                                             if (!spot || !t || generation != spot->buildGeneration_) return;
                                             engine::GameObject* b = engine::Instantiate(*t, spot->transform());
                                             b->transform()->localPosition = {};
                                             spot->building = engine::Ref<engine::GameObject>(b);
                                             if (animated) spot->CreateBuildingEffect();
                                             // Comes after the parenting and the zero offset,
                                             // because the sorting reads the building's world
                                             // height.
                                             SortBuildingSprites(b);
                                           });
  }
  CheckBuildButtonAfterBuild();
}

// Does nothing when `animated` is set. Otherwise it empties the spot at once, without the delays
// of Build.
void BuildingSpawnPoint::ForceReset(bool animated) {
  if (animated) return;
  buildingLevel = 0;
  for (engine::Ref<engine::GameObject>* r : {&building, &smokeParticles, &attackedHole}) {
    if (engine::GameObject* g = r->Get()) engine::Destroy(g);
    *r = {};
  }
}

// With `seconds` at 0 the effect has no end of its own, and the caller must keep the result to
// destroy it later.
engine::GameObject* BuildingSpawnPoint::MakeEffect(const std::string& sprite, float seconds) {
  engine::GameObject* g = engine::GameObject::Create(sprite, transform());
  g->transform()->SetPosition(GetBuildingEffectPosition());
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = SortingUtil::GetEffectStartOrder(transform()->position().y);
  if (seconds > 0) engine::Destroy(g, seconds);
  return g;
}

// Existing smoke means the attack is already on view, so repeated Builds of an attacked spot do
// not stack effects. When animated, the building stands until the hole replaces it 0.666 s later,
// together with the shake.
void BuildingSpawnPoint::CreateAttackedEffect(bool animated) {
  if (smokeParticles.Get()) return;
  if (!animated) {
    CreateHole();
    return;
  }
  MakeEffect("Meteor", 3.0f);
  Invoke("CreateHole", 0.666f);
  Invoke("ShakeCamera", 0.666f);
}

void BuildingSpawnPoint::ShakeCamera() {
  if (MetaController* c = MetaController::Instance()) c->PlayOneShot("etfx_explosion_rocket", 1);
  ShakeMainCamera(true);
  MakeEffect("AttackExplosion", 2.0f)->transform()->localScale = {1.5f, 1.5f, 1.5f};
}

void BuildingSpawnPoint::CreateHole() {
  if (engine::GameObject* b = building.Get()) engine::Destroy(b);
  building = {};
  // Both last until Build or ForceReset removes them.
  smokeParticles = engine::Ref<engine::GameObject>(MakeEffect("Smoke", 0));
  attackedHole = engine::Ref<engine::GameObject>(MakeEffect("AttackedHole", 0));
}

void BuildingSpawnPoint::CreateBuildingEffect() { MakeEffect("BuildingProcessEffect", 5.0f); }

engine::Vector3 BuildingSpawnPoint::GetBuildingEffectPosition() const {
  return transform()->position() + engine::Vector3(0, 0.5f, 0);
}

void BuildingSpawnPoint::CheckBuildButton() {
  // Drops a delayed check still waiting, since this call does its work.
  CancelInvoke("StartCheckBuildButton");
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return DisableBuildButton();
  const UserData& profile = UserDataManager::UserData();
  MetaController* controller = MetaController::Instance();
  BuildButtonInput in;
  in.metaLevel = profile.MetaLevel;
  in.buildingIndex = buildingIndex;
  in.level = BuildingsUtil::GetBuildingLevel(profile, buildingIndex);
  in.levelComplete = in.level >= BuildingsUtil::GetMaxBuildingLevel(profile.MetaLevel);
  in.metaLevelComplete = controller && controller->metaLevelComplete;
  in.currentScreen = Screens::Instance() ? Screens::Instance()->CurrentScreen() : ScreenType::None;
  in.mode = controller ? controller->currentMetaMode : MetaMode::Default;
  if (!BuildButtonMayShow(in)) return DisableBuildButton();
  // The price of the next level: at level 2 that of level 3. It must be set before
  // EnableBuildButton, whose state update compares the stars with it.
  Price = PriceOfLevel(BuildingsPriceDataLoader::BuildingsPriceData(), profile.MetaLevel, in.level + 1);
  engine::Vector3 world = transform()->position();
  // Without parsed data for this location the button floats at the spot itself.
  if (const LocationData* data = CachedLocation(profile.MetaLevel))
    world = data->BuildButtonPosition(buildingIndex, in.level, world);
  if (BuildButton* button = buildButton.Get()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    engine::Camera* camera = engine::Camera::main();
    engine::Vector2 local;
    // Goes from world to screen to the parent's local coordinates. If a piece is lacking or the
    // conversion fails, the button keeps its last position and is still shown.
    if (rect && parent && camera &&
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            parent, engine::RectTransformUtility::WorldToScreenPoint(camera, world), local))
      rect->SetAnchoredPosition(local);
  }
  EnableBuildButton();
}

void BuildingSpawnPoint::EnableBuildButton() {
  if (BuildButton* b = buildButton.Get()) {
    b->show = true;
    // Set before activation, because BuildButton reapplies its stored state when enabled and would
    // otherwise show the old colour first.
    UpdateButtonState();
    b->gameObject()->SetActive(true);
  }
}

void BuildingSpawnPoint::DisableBuildButton() {
  if (BuildButton* b = buildButton.Get()) {
    b->show = false;
    UpdateButtonState();
    b->gameObject()->SetActive(false);
  }
}

void BuildingSpawnPoint::UpdateButtonState() {
  BuildButton* b = buildButton.Get();
  UserDataManager* users = UserDataManager::Instance();
  if (!b || !users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  int level = BuildingsUtil::GetBuildingLevel(profile, buildingIndex);
  int stars = profile.Wallet ? profile.Wallet->StarsAmount : 0;
  // The first argument is false for an attacked spot; the second turns the button green once the
  // stars reach the price.
  b->SetState(level >= 0, stars >= Price);
  b->SetPrice(Price);
}
