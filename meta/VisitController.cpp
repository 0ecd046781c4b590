/*
 * Runs visits to other players' locations: attack, stealing and preview. An entry method picks
 * mode and target, StartMetaChanging resets the counters, and the Visit coroutine covers the
 * scene, asks the server for a target, loads its location and shows it. Update then turns taps
 * into an attack or a dig, whose coroutines post the result, and RewardAnswer takes the paid
 * wallet into the profile and shows the outcome. otherUserData carries the target between these
 * steps, and the in-process flags on MetaController tell the entry rule that a visit is busy.
 * Network and loader callbacks hold a Ref, since they may answer after the controller is gone.
 */
#include "meta/VisitController.h"

#include <cmath>
#include <memory>

#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "level/TutorialManager.h"
#include "localserver/VisitBots.h"
#include "meta/BuildButton.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/LocationData.h"
#include "meta/MetaController.h"
#include "shell/RewardItemsAnimationController.h"
#include "meta/MetaView.h"
#include "meta/OtherPlayerScreen.h"
#include "meta/VisitChangeCanvas.h"
#include "meta/VisitEffects.h"
#include "meta/VisitRules.h"
#include "meta/WorldMapScreen.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "protocol/APIPaths.h"
#include "rules/BuildingsUtil.h"
#include "rules/UserDataUtil.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(StealingCross, "StealingCross");
ENGINE_COMPONENT(VisitController, "VisitController");

namespace {

const char* ModeName(MetaMode m) {
  switch (m) {
    case MetaMode::Default: return "Default";
    case MetaMode::Attack: return "Attack";
    case MetaMode::Stealing: return "Stealing";
    case MetaMode::Preview: return "Preview";
  }
  return "?";
}

bool HasProfile() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile();
}

// The middle of a building's picture, below its spot (the picture's top is sky).
constexpr float kBuildingCentreY = -0.6f;

// Squared distance in the plane; z is ignored. Callers compare it with a squared radius, which
// saves the root.
float Distance2(engine::Vector2 a, engine::Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// A paid visit's wallet into the profile (it stays as it was for an answer without one).
void TakeWallet(const APIRewardMessage& answer, UserWallet& wallet) {
  if (answer.ReadContent(wallet)) UserDataManager::UserData().Wallet = wallet;
}

// The answer of a visit whose scene has gone: what the server paid still reaches the profile.
void TakeLateReward(const APIRewardMessage& answer) {
  if (answer.Code != APIMessageCodes::OK || !HasProfile()) return;
  UserWallet wallet;
  TakeWallet(answer, wallet);
  // Sent after the wallet is stored, so listeners redraw from the new amounts.
  UserDataManager::Instance()->SendDataUpdatedEvent();
}

}  // namespace

// An unknown word is refused and leaves the earlier value in place.
bool VisitController::SetDeveloperVisit(const std::string& value) {
  if (value != "attack" && value != "steal" && value != "map" && value != "settings" && value != "build") return false;
  developerVisit = value;
  return true;
}

void VisitController::Awake() {
  instance_ = engine::Ref<VisitController>(this);
  // A reference set in the scene wins; otherwise the controller on the same object is used.
  if (!metaController.Get()) metaController = engine::Ref<MetaController>(GetComponent<MetaController>());
  // These names are the ones ShowModeText invokes after a delay and HideModeTexts cancels, so the
  // strings must stay the same in all three places.
  RegisterMethod("ShowAttackText", [this] {
    if (engine::Text* t = attackText.Get()) t->gameObject()->SetActive(true);
  });
  RegisterMethod("ShowStealingText", [this] {
    if (engine::Text* t = stealingText.Get()) t->gameObject()->SetActive(true);
  });
  HideModeTexts();
}

void VisitController::OnDestroy() {
  // Clears the instance only if it is still this one, so an old controller destroyed after a new
  // one woke does not wipe the new entry.
  if (instance_.Get() == this) instance_ = {};
}

MetaMode VisitController::Mode() const {
  MetaController* c = metaController.Get();
  return c ? c->currentMetaMode : MetaMode::Default;
}

// Null when there are no screens or the screen has another type, so each caller tests the result
// before using it.
OtherPlayerScreen* VisitController::Screen() const {
  Screens* s = Screens::Instance();
  return s ? dynamic_cast<OtherPlayerScreen*>(s->GetScreen(ScreenType::OtherPlayer)) : nullptr;
}

// ---- entering a mode ----

void VisitController::AttackButtonClick() { EnterVisit(MetaMode::Attack); }

void VisitController::StealButtonClick() { EnterVisit(MetaMode::Stealing); }

void VisitController::EnterVisit(MetaMode mode) {
  MetaController* c = metaController.Get();
  if (!c) return;
  VisitBusy busy{c->metaLevelComplete, c->modeChangeInProcess, c->attackInProcess, c->stealingInProcess};
  if (!VisitModeEntryAllowed(c->currentMetaMode, mode, busy)) return;
  // -1 stands for no particular player; RequestPreview sends it as the userId.
  forceUserId = -1;
  StartMetaChanging(mode);
}

// A visit to one chosen player, refused for the player's own id and while a preview is already on.
// The id is stored before the change starts, because the Visit it launches sends it to the server.
void VisitController::ShowUserLocation(int userId) {
  MetaController* c = metaController.Get();
  if (!c || !HasProfile()) return;
  if (userId == UserDataManager::UserData().Id || c->currentMetaMode == MetaMode::Preview) return;
  forceUserId = userId;
  StartMetaChanging(MetaMode::Preview);
}

// Uses metaController without a test, so callers must have checked it.
void VisitController::StartMetaChanging(MetaMode mode) {
  MetaController* c = metaController.Get();
  c->DisableMetaMusic();
  c->EnableBattleMusic();
  c->PlayOneShot("m3_no_moves_snd", 1);
  // Set before the coroutine starts: RequestPreview and ShowTarget read the mode back through
  // Mode() rather than getting it as an argument.
  c->currentMetaMode = mode;
  c->modeChangeInProcess = true;
  attackBuildings = 0;
  stealPoints = 0;
  stealingPercentSum = 0;
  stealingPool = VisitBots::StealingPool();
  // With no current target, RequestPreview names the player shown last as the one to leave out.
  otherUserData.reset();
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::None, false);
  ShowModeText(mode);
  // Only one Visit may run, or two sequences would wait on the same answer flags and both show a
  // target.
  StopCoroutine(visit_);
  // The mode text appears after 0.5 s, so the 1 s wait leaves it half a second on screen before
  // the curtain. A preview has no such text and waits 0.3 s.
  visit_ = StartCoroutine(Visit(mode, mode == MetaMode::Preview ? 0.3f : 1.0f));
}

void VisitController::ShowModeText(MetaMode mode) {
  HideModeTexts();
  const bool attack = mode == MetaMode::Attack;
  if (!attack && mode != MetaMode::Stealing) return;
  if (engine::Text* t = (attack ? attackText : stealingText).Get()) {
    t->richText = true;
    // The sprite tag is markup, while the localized words are escaped so that none of their
    // characters are read as a tag.
    t->text = std::string(attack ? "<sprite name=attackIcon> " : "<sprite name=stealIcon> ") +
              engine::RichText::Escape(ServerServices::Localize(attack ? "Visit_Attack" : "Visit_Raid"));
  }
  // Invoked by name so that HideModeTexts can still call it off during the delay.
  Invoke(attack ? "ShowAttackText" : "ShowStealingText", 0.5f);
}

// Pending invokes are cancelled before the texts are hidden; otherwise one could bring a text back
// afterwards.
void VisitController::HideModeTexts() {
  CancelInvoke("ShowAttackText");
  CancelInvoke("ShowStealingText");
  for (engine::Text* t : {attackText.Get(), stealingText.Get()})
    if (t) t->gameObject()->SetActive(false);
}

// ---- the visit step: cover, draw the target, load its location, show it ----

engine::Task VisitController::Visit(MetaMode mode, float delay) {
  // With a delay of 1 the curtain goes up at 1 s and the target is requested at 1.5 s.
  // ChangePlayer passes 0, which gives 0 s and 0.5 s.
  co_await engine::WaitForSeconds(delay);
  VisitChangeCanvas* canvas = changeCanvas.Get();
  if (canvas) canvas->Show(mode);
  co_await engine::WaitForSeconds(0.5f);
  // The canvas is fetched again after each wait, since it may have been destroyed in between.
  if ((canvas = changeCanvas.Get())) canvas->Pause();
  RequestPreview();
  // Waits are named: a temporary in a co_await expression is not safe with every compiler.
  engine::WaitUntil answered([this] { return previewAnswered_; });
  co_await answered;
  // Fail has already shown the error by now, so the sequence simply ends under the curtain and the
  // error window's callback reloads the meta screen.
  if (!previewOk_ || !otherUserData) co_return;
  // The load may answer after this sequence was stopped (another target): it writes here.
  auto load = std::make_shared<std::pair<bool, bool>>(false, false);  // answered, loaded
  // The lambda holds its own share of the pair, so a late answer writes to live memory even after
  // the coroutine is gone. A failed load leaves {true, false}: answered, not loaded.
  auto done = [load](bool ok) { *load = {true, ok}; };
  VisitChangeCanvas::LoadLocation(changeCanvas.Get(), otherUserData->MetaLevel, done);
  engine::WaitUntil arrived([load] { return load->first; });
  co_await arrived;
  if (!load->second) {
    Fail(ServerServices::Localize("Resources loading error"));
    co_return;
  }
  // The scene is swapped half a second before the curtain lifts, so the change itself is not seen.
  ShowTarget();
  co_await engine::WaitForSeconds(0.5f);
  if ((canvas = changeCanvas.Get())) canvas->Hide();
  co_await engine::WaitForSeconds(0.5f);
  // Cleared last, half a second after the curtain is hidden; until then the entry rule is told
  // that a mode change is running.
  if (MetaController* c = metaController.Get()) c->modeChangeInProcess = false;
}

// Two flags carry the answer to Visit: previewAnswered_ ends its wait, previewOk_ says whether
// there is a target. Both are cleared before the request, so an answer to an earlier one cannot
// pass for this one's at the start of the wait.
void VisitController::RequestPreview() {
  previewAnswered_ = false;
  previewOk_ = false;
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) {
    Fail("No server");
    // Without a network nobody will answer, so the wait in Visit is released here.
    previewAnswered_ = true;
    return;
  }
  FormData form;
  form.Set("userId", FormValue(static_cast<int64_t>(forceUserId)));
  // Asks for someone other than the current target or, without one, the player shown last. An id
  // of 0 means nobody was shown yet, and the field is left out.
  if (otherUserData) form.Set("exceptId", FormValue(static_cast<int64_t>(otherUserData->Id)));
  else if (lastShownId_ != 0) form.Set("exceptId", FormValue(static_cast<int64_t>(lastShownId_)));
  form.Set("forAttack", FormValue(Mode() == MetaMode::Attack));
  engine::Ref<VisitController> self(this);
  net->Post<APIMessage>(std::string(APIPaths::USER_PREVIEW), std::move(form), [self](const APIMessage& answer) {
    VisitController* v = self.Get();
    if (!v) return;
    // Set before any check, so every early return below still releases the wait in Visit.
    v->previewAnswered_ = true;
    v->lastAnswerCode = answer.Code;
    UserDataPreview preview;
    std::string error;
    if (answer.Code != APIMessageCodes::OK) {
      v->Fail(answer.ToString());
      return;
    }
    // A location the game does not have is refused like an unreadable answer.
    const int maxLevel = ServerParametersLoader::MaxMetaLevel;
    // The level must be at least 1 and the id not 0. The upper limit counts only when it is known:
    // with a maximum of 10, level 11 is refused, and with 0 there is no upper check.
    if (!answer.ReadContent(preview, &error) || preview.MetaLevel < 1 ||
        (maxLevel > 0 && preview.MetaLevel > maxLevel) || preview.Id == 0) {
      v->Fail(error.empty() ? "The player's location cannot be read" : error);
      return;
    }
    // Later code dereferences Buildings without a test, so a missing list becomes an empty one
    // here.
    if (!preview.Buildings) preview.Buildings = UserBuildings{};
    v->otherUserData = preview;
    v->lastShownId_ = preview.Id;
    v->previewOk_ = true;
  });
}

void VisitController::ShowTarget() {
  if (!otherUserData) return;
  if (MetaView* view = metaView.Get()) view->ShowOtherUserDataMeta(*otherUserData, false);
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::OtherPlayer, std::any(*otherUserData), true);
  // The sights of an earlier target go before new ones are made, as CreateSights only adds to the
  // list.
  ClearSights();
  HideModeTexts();
  if (Mode() == MetaMode::Attack) CreateSights();
  if (Mode() == MetaMode::Stealing) {
    // ChangePlayer does not refill the pool, so each new target gets a full one here.
    stealingPool = VisitBots::StealingPool();
    CreateStealingPoints();
  }
  // The curtain lifts 0.5 s after this call, so a delay of 1 s starts the shield half a second
  // into the open view. Missing shields count as 0.
  if (otherUserData->Shields.value_or(0) > 0) ShowShieldEffect(Screen(), 1.0f);
  if (Mode() == MetaMode::Attack || Mode() == MetaMode::Stealing)
    if (TutorialManager* tutorials = TutorialManager::Instance())
      tutorials->ShowTutorial(Mode() == MetaMode::Attack ? TutorialType::Attack : TutorialType::Stealing);
  engine::Log("Visit: " + std::string(ModeName(Mode())) + " player " + std::to_string(otherUserData->Id) +
              " in location " + std::to_string(otherUserData->MetaLevel));
}

// Marks the buildings that can be attacked. Each sight is a child of its spot and sits on the same
// centre BuildingAt measures from, so the mark and the tap area agree.
void VisitController::CreateSights() {
  MetaView* view = metaView.Get();
  if (!view || !otherUserData) return;
  for (const auto& ref : view->buildingSpawnPoints) {
    BuildingSpawnPoint* spot = ref.Get();
    // A building of level 0 gets no sight, since AttackBuilding would refuse it.
    if (!spot || BuildingsUtil::GetBuildingLevel(*otherUserData->Buildings, spot->buildingIndex) <= 0) continue;
    // The view may have more spots than this location has buildings; the extra ones are skipped.
    if (spot->buildingIndex >= BuildingsUtil::GetBuildingsAmount(otherUserData->MetaLevel)) continue;
    engine::GameObject* g = engine::GameObject::Create("Sight", spot->transform());
    g->transform()->SetPosition(spot->transform()->position() + engine::Vector3{0, kBuildingCentreY, -0.5f});
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = sightSprite;
    r->color = engine::Color{1, 0.25f, 0.2f, 0.9f};
    r->sortingOrder = 32000;
    g->transform()->localScale = {2.4f, 2.4f, 1};
    sights.push_back(engine::Ref<engine::GameObject>(g));
  }
}

// A sight may already have gone with its parent spot, so each Ref is tested, and the list is
// emptied either way.
void VisitController::ClearSights() {
  for (const auto& s : sights)
    if (engine::GameObject* g = s.Get()) engine::Destroy(g);
  sights.clear();
}

// The old crosses go at once, while the new ones appear only when the location data arrives.
void VisitController::CreateStealingPoints() {
  for (const auto& c : crosses)
    if (StealingCross* cross = c.Get()) engine::Destroy(cross->gameObject());
  crosses.clear();
  if (!otherUserData) return;
  engine::Ref<VisitController> self(this);
  const int location = otherUserData->MetaLevel;
  AssetBundlesLoader::LoadLocationData(location, [self, location](std::optional<std::string> text) {
    VisitController* v = self.Get();
    // The target may have changed during the load. Data asked for location 3 is dropped if the
    // player shown by then lives in location 5.
    if (!v || !text || !v->otherUserData || v->otherUserData->MetaLevel != location) return;
    std::string error;
    std::optional<LocationData> data = LocationData::Parse(*text, &error);
    // Unreadable data is only logged: the visit goes on, but without crosses to dig.
    if (!data) {
      engine::Log("Location " + std::to_string(location) + ": " + error);
      return;
    }
    MetaView* view = v->metaView.Get();
    engine::Transform* parent = view ? view->transform() : v->transform();
    for (const engine::Vector3& p : data->stealingPoints) {
      engine::GameObject* g = engine::GameObject::Create("StealingCross", parent);
      g->transform()->SetPosition({p.x, p.y, p.z - 0.3f});
      g->transform()->localScale = {1.4f, 1.4f, 1};
      auto* r = g->AddComponent<engine::SpriteRenderer>();
      r->sprite = v->stealingCrossSprite;
      r->color = engine::Color{0.55f, 0.35f, 0.15f, 1};
      r->sortingOrder = 31000;
      v->crosses.push_back(engine::Ref<StealingCross>(g->AddComponent<StealingCross>()));
    }
  });
}

// Only switches the crosses off. The objects and the list remain until CreateStealingPoints
// replaces them, and CrossAt skips inactive ones meanwhile.
void VisitController::HideStealingCrosses() {
  for (const auto& c : crosses)
    if (StealingCross* cross = c.Get()) {
      cross->Hide();
      cross->gameObject()->SetActive(false);
    }
}

// ---- another target, and the end ----

void VisitController::ChangePlayer(int userId) {
  const MetaMode mode = Mode();
  if (!ChangePlayerAccepted(mode, otherUserData.has_value(), attackBuildings, stealPoints)) return;
  forceUserId = userId;
  // Kept before the target is reset, so the next request can leave out the player just left.
  if (otherUserData) lastShownId_ = otherUserData->Id;
  otherUserData.reset();
  if (mode == MetaMode::Stealing) {
    HideStealingCrosses();
    if (OtherPlayerScreen* s = Screen()) s->HideShovels();
  }
  ClearSights();
  StopCoroutine(shield_);  // the shield of the one left
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::None, false);
  if (MetaController* c = metaController.Get()) c->modeChangeInProcess = true;
  StopCoroutine(visit_);
  // No delay here, because no mode text is shown when only the target changes.
  visit_ = StartCoroutine(Visit(mode, 0));
}

void VisitController::ReloadMetaScreen() {
  if (MetaController* c = metaController.Get()) c->ReloadMetaScreen();
}

// The common end of a failed visit: the message is kept in errors, logged and shown, and the
// window's callback reloads the meta screen. The Ref covers a controller destroyed while the
// window is open.
void VisitController::Fail(const std::string& message) {
  errors.push_back(message);
  engine::Log("Visit failed: " + message);
  engine::Ref<VisitController> self(this);
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, "", [self] {
    if (VisitController* v = self.Get()) v->ReloadMetaScreen();
  });
}

// ---- taps ----

StealingCross* VisitController::CrossAt(engine::Vector2 world) const {
  for (const auto& c : crosses) {
    StealingCross* cross = c.Get();
    // A cross already dug can still be returned; Update passes its stealed flag on to the tap
    // rule.
    if (!cross || !cross->reacting || !cross->gameObject()->activeInHierarchy()) continue;
    // The first cross in the list within 0.8 units wins. A tap 0.5 across and 0.6 up gives 0.25 +
    // 0.36 = 0.61, under 0.64, and hits; 0.6 and 0.6 gives 0.72 and misses.
    if (Distance2(world, cross->transform()->position()) <= 0.8f * 0.8f) return cross;
  }
  return nullptr;
}

// Returns the building index of the first spot within tapRadius, or -1. Spots without a building
// object are passed over, but the level is not looked at; AttackBuilding checks that.
int VisitController::BuildingAt(engine::Vector2 world) const {
  MetaView* view = metaView.Get();
  if (!view) return -1;
  for (const auto& ref : view->buildingSpawnPoints)
    if (BuildingSpawnPoint* spot = ref.Get(); spot && spot->building.Get())
      if (Distance2(world, spot->transform()->position() + engine::Vector3{0, kBuildingCentreY, 0}) <=
          tapRadius * tapRadius)
        return spot->buildingIndex;
  return -1;
}

void VisitController::Update() {
  // Runs before the mode test, because a developer visit starts from home, where the rest of this
  // method returns early.
  CheckDeveloperVisit();
  MetaController* c = metaController.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!c || !camera) return;
  const MetaMode mode = c->currentMetaMode;
  if (mode != MetaMode::Attack && mode != MetaMode::Stealing) return;
  const engine::Vector2 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
  VisitTap tap;
  tap.mode = mode;
  tap.interactable = c->MetaInteractable();
  tap.overInterface = engine::EventSystem::IsPointerOverUI();
  ReadTutorial(tap);
  if (mode == MetaMode::Attack) {
    // An attack needs press and release on the same building. Pressing building 2 and sliding to 3
    // clears the press, and sliding back does not restore it. A press over the interface never
    // counts.
    if (engine::Input::GetMouseButtonDown(0)) pressedBuilding_ = tap.overInterface ? -1 : BuildingAt(world);
    else if (pressedBuilding_ >= 0 && BuildingAt(world) != pressedBuilding_) pressedBuilding_ = -1;
    if (engine::Input::GetMouseButtonUp(0) && pressedBuilding_ >= 0) {
      const int building = pressedBuilding_;
      // Cleared before the rule is asked, so a refused tap leaves nothing pending.
      pressedBuilding_ = -1;
      if (AttackTapAccepted(tap)) {
        c->PlayOneShot("map_button_snd", 1);
        AttackBuilding(building);
      }
    }
    return;
  }
  // Unlike an attack, a dig happens on the press itself.
  if (!engine::Input::GetMouseButtonDown(0)) return;
  StealingCross* cross = CrossAt(world);
  if (!cross) return;
  tap.alreadyDug = cross->stealed;
  if (!DigTapAccepted(tap)) return;
  c->PlayOneShot("map_button_snd", 1);
  StealPoint(cross);
}

// ---- attack ----

void VisitController::AttackBuilding(int buildingIndex) {
  // One attack per visit: the counter is raised below before the coroutine starts, and
  // StartMetaChanging sets it back to 0.
  if (attackBuildings > 0) return;
  if (Mode() != MetaMode::Attack) {
    errors.push_back(std::string("Attack error. Current mode: ") + ModeName(Mode()));
    engine::Log(errors.back());
    return;
  }
  if (!otherUserData) return;
  // Read before ShowBuildingAttack changes the buildings, so the analytics event carries the level
  // from before the hit.
  const int level = BuildingsUtil::GetBuildingLevel(*otherUserData->Buildings, buildingIndex);
  // A building already wrecked cannot be wrecked again.
  if (level <= 0) {
    errors.push_back("Attack error. Builgind level is 0");
    engine::Log(errors.back());
    return;
  }
  int count = 0;
  if (HasProfile()) count = UserDataManager::UserData().UserStat.value_or(UserStat{}).AttackAmount;
  if (HasProfile())
    AnalyticsUtil::Attack(UserDataManager::Instance()->UserId(), UserDataManager::Platform(),
                          std::to_string(otherUserData->Id), buildingIndex, level, otherUserData->MetaLevel, count);
  ++attackBuildings;
  StartCoroutine(ShowBuildingAttack(buildingIndex));
}

// Shows the hit at once on the local copy of the target, posts the attack, and brings the reward
// when both the 1.5 s effect time and the server's answer are done.
engine::Task VisitController::ShowBuildingAttack(int buildingIndex) {
  if (OtherPlayerScreen* s = Screen()) s->HideButtons();
  if (MetaController* c = metaController.Get()) c->attackInProcess = true;
  UserDataManager::AttackBuilding(*otherUserData->Buildings, buildingIndex);
  ClearSights();
  if (MetaView* view = metaView.Get()) view->ShowOtherUserDataMeta(*otherUserData, true);
  std::optional<APIRewardMessage> answer;
  if (NetworkHelper* net = NetworkHelper::Instance()) {
    FormData form;
    form.Set("userId", FormValue(static_cast<int64_t>(otherUserData->Id)));
    form.Set("buildingIndex", FormValue(static_cast<int64_t>(buildingIndex)));
    engine::Ref<VisitController> self(this);
    // The answer is only stored here; the coroutine picks it up after its wait, so a quick server
    // does not cut the effect short. If the controller has gone, the paid wallet still goes into
    // the profile.
    net->Post<APIRewardMessage>(std::string(APIPaths::ATTACK), std::move(form), [self](const APIRewardMessage& a) {
      if (VisitController* v = self.Get()) v->pendingAnswer_ = a;
      else TakeLateReward(a);
    });
  }
  co_await engine::WaitForSeconds(1.5f);
  PlayCoinsSound();
  engine::WaitUntil answered([this] { return pendingAnswer_.has_value(); });
  co_await answered;
  // Copied out and then emptied, so that a stored answer is used once.
  APIRewardMessage a = *pendingAnswer_;
  pendingAnswer_.reset();
  RewardAnswer(a, true);
}

void VisitController::PlayCoinsSound() {
  MetaController* c = metaController.Get();
  if (!c) return;
  // Five coin sounds 0.2 s apart, cycling through the four of them.
  StartCoroutine([](engine::Ref<MetaController> mc) -> engine::Task {
    // The Ref comes in as a parameter because the coroutine keeps its parameters, while a capture
    // would vanish with the temporary lambda. It is tested for each sound, as the scene may go
    // during the second they take.
    for (int i = 0; i < 5; ++i) {
      if (MetaController* m = mc.Get()) m->PlayOneShot("map_coins_0" + std::to_string(i % 4 + 1) + "_snd", 1);
      co_await engine::WaitForSeconds(0.2f);
    }
  }(engine::Ref<MetaController>(c)));
}

// ---- steal ----

void VisitController::StealPoint(StealingCross* cross) {
  if (!cross) return;
  if (OtherPlayerScreen* s = Screen()) s->HideButtons();
  // The number of digs before this one, so the three digs pass 2, 1 and 0 to the shovel display.
  // After the third, stealPoints is 3 and the crosses are hidden.
  const int s = stealPoints;
  stealPoints = s + 1;
  if (OtherPlayerScreen* screen = Screen()) screen->UpdateShovelsVisibility(2 - s);
  if (MetaController* c = metaController.Get()) {
    // Stays set until ShowStealingReward clears it, which it does not do after the last dig.
    c->stealingInProcess = true;
    c->PlayOneShot(cross->PlayShovelSound(), 1);
  }
  cross->StartStealingAnimation();
  // Both shakes fall inside the 1 s that ShowStealingReward waits before it shows what was found.
  StartCoroutine(ShakeCamera(0.4f));
  StartCoroutine(ShakeCamera(0.8f));
  if (stealPoints > 2) HideStealingCrosses();
  StartCoroutine(ShowStealingReward(engine::Ref<StealingCross>(cross)));
}

engine::Task VisitController::ShakeCamera(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (ShakeMainCamera(false)) ++cameraShakes;
}

void VisitController::ShowStealingCoinsEffects(engine::Vector3 position) {
  MetaView* view = metaView.Get();
  engine::Transform* parent = view ? view->transform() : transform();
  // The effect is decoration: if it cannot be created, the exception is logged here and the reward
  // sequence calling this goes on.
  try {
    engine::GameObject* g = engine::Instantiate(stealingCoinsEffect, parent);
    g->transform()->SetPosition({position.x, position.y, position.z - 0.1f});
    engine::Destroy(g, 3.0f);
    ++coinsEffects;
  } catch (const std::exception& e) {
    engine::Log("Coins effect " + stealingCoinsEffect + ": " + e.what());
  }
}

void VisitController::ShowShieldEffect(OtherPlayerScreen* screen, float delay) {
  // Stopped even when there is no screen, so a shield still waiting for an earlier target does not
  // appear.
  StopCoroutine(shield_);
  if (!screen) return;
  shield_ = StartCoroutine([](engine::Ref<OtherPlayerScreen> s, float wait) -> engine::Task {
    co_await engine::WaitForSeconds(wait);
    if (OtherPlayerScreen* shown = s.Get()) shown->ShowShieldAnimation();
  }(engine::Ref<OtherPlayerScreen>(screen), delay));
}

// Without an active tutorial the step, id and input fields keep the defaults of VisitTap.
void VisitController::ReadTutorial(VisitTap& tap) {
  TutorialManager* tutorials = TutorialManager::Instance();
  tap.tutorialActive = tutorials && tutorials->TutorialIsActive();
  if (!tap.tutorialActive) return;
  if (const Tutorial* t = tutorials->ActiveTutorial()) {
    tap.tutorialId = t->id;
    tap.tutorialStep = t->stepIndex;
  }
  tap.tutorialAcceptsInput = tutorials->Interactable();
}

// Settles one dig: draws its percent, shows the coins it is worth, and after the last dig posts
// the sum of all percents.
engine::Task VisitController::ShowStealingReward(engine::Ref<StealingCross> cross) {
  co_await engine::WaitForSeconds(1.0f);
  engine::KeyValueStore& store = ServerServices::Store();
  // Read before the key is set just below; the other way round, the first dig ever would already
  // look done.
  const bool firstDone = store.HasKey(kFirstStealingCompleteKey);
  // An empty pool gives index 0 instead of a random draw over an empty range.
  const int index = stealingPool.empty() ? 0 : engine::Random::Range(0, static_cast<int>(stealingPool.size()));
  store.SetInt(kFirstStealingCompleteKey, 1);
  store.Save();
  const int percent = DrawStealPercent(stealingPool, firstDone, index);
  // The server gets one sum for the whole visit: digs of 10, 0 and 25 percent are posted as 35.
  // The reward worked out below is for this dig's display; the amount in the result comes with the
  // answer.
  stealingPercentSum += percent;
  const int reward = HasProfile() ? UserDataUtil::GetStealSum(UserDataManager::UserData(), percent) : 0;
  MetaController* c = metaController.Get();
  if (reward <= 0) {
    if (c) c->PlayOneShot("m3_wrong_match_snd", 1);
  } else {
    // The cross may be gone after the wait; then the sound and the reward still come, without the
    // coin effect.
    if (StealingCross* spot = cross.Get()) ShowStealingCoinsEffects(spot->transform()->position());
    PlayCoinsSound();
  }
  if (OtherPlayerScreen* s = Screen()) s->ShowCoinsReward(reward);
  // Digs remain, so the flag is released for the next one and nothing is posted yet.
  if (stealPoints < VisitBots::kStealDigs) {
    if ((c = metaController.Get())) c->stealingInProcess = false;
    co_return;
  }
  // Leaves the last dig's reward on screen before the request that leads to the result.
  co_await engine::WaitForSeconds(2.0f);
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net || !otherUserData) co_return;
  FormData form;
  form.Set("userId", FormValue(static_cast<int64_t>(otherUserData->Id)));
  form.Set("percent", FormValue(static_cast<int64_t>(stealingPercentSum)));
  engine::Ref<VisitController> self(this);
  net->Post<APIRewardMessage>(std::string(APIPaths::STEAL), std::move(form), [self](const APIRewardMessage& a) {
    if (VisitController* v = self.Get()) v->RewardAnswer(a, false);
    else TakeLateReward(a);
  });
}

// Common end of attack and raid; the attack flag only selects the analytics label and the kind of
// result shown. An answer that is not OK goes to Fail and leaves the profile untouched.
void VisitController::RewardAnswer(const APIRewardMessage& answer, bool attack) {
  lastAnswerCode = answer.Code;
  if (answer.Code != APIMessageCodes::OK || !HasProfile()) {
    Fail(answer.ToString());
    return;
  }
  UserWallet wallet;
  TakeWallet(answer, wallet);
  // Only the first reward counts; a missing or empty list gives 0.
  const int amount = answer.Rewards && !answer.Rewards->empty() ? answer.Rewards->front().rewardAmount : 0;
  resultReward = amount;
  if (GameFlowServices::analytics)
    GameFlowServices::analytics->GetGold(UserDataManager::Instance()->UserId(), UserDataManager::Platform(), amount,
                                         wallet.MoneyAmount, attack ? "attack" : "raid");
  RewardItemsAnimationController::AddReward(RewardType::Gold, amount, -1);
  UserDataManager::Instance()->SendDataUpdatedEvent();
  if (OtherPlayerScreen* s = Screen())
    s->ShowResult(otherUserData ? otherUserData->UserName.value_or("") : "", amount, attack);
  if (MetaController* c = metaController.Get()) c->ShowCelebration(false);
}

// ---- developer entry ----

void VisitController::CheckDeveloperVisit() {
  if (developerChecked_ || developerVisit.empty()) return;
  MetaController* c = metaController.Get();
  if (!c || !c->MetaShown() || !c->MetaInteractable()) return;
  // Set before the build test, so the refusal is logged once and not every frame.
  developerChecked_ = true;
  if (BuildConfiguration::Current().buildMode == BuildMode::RELEASE) {
    engine::Log("--visit is refused in a RELEASE build");
    return;
  }
  // Copied because the static value is cleared before it is used. Of the words SetDeveloperVisit
  // admits, the last branch below is left with settings and map.
  const std::string what = developerVisit;
  developerVisit.clear();  // once per run: the reload after the visit stays home
  if (what == "attack") AttackButtonClick();
  else if (what == "steal") StealButtonClick();
  else if (what == "build") {
    // The first build spot's button, tapped as a player would.
    if (auto* button = engine::SceneManager::FindObjectOfType<BuildButton>()) button->OnClick();
  } else if (Screens* s = Screens::Instance())
    s->ShowScreen(what == "settings" ? ScreenType::Settings : ScreenType::WorldMap, true);
}
