/*
 * Presents the result of a won level and settles the rest of its coins with the server. Opening
 * the screen builds the reward items from the controller's counts, then sends those counts and
 * clears them. The tap is accepted once two independent conditions hold: the answer has come and
 * the opening delay has passed. It starts the flights and two timed calls, the first counting the
 * rewards up on the counters, the second leaving for the meta scene. The rewards pass from the
 * answer to the counters through the static store of RewardItemsAnimationController.
 */
#include "level/LevelCompleteScreen.h"

#include <algorithm>

#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameScene.h"
#include "level/LevelCompleteController.h"
#include "protocol/APIPaths.h"
#include "protocol/CountMath.h"
#include "protocol/FormData.h"
#include "rules/EventsUtil.h"
#include "shell/ProfileWidgets.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(LevelCompleteScreenRewardItem, "LevelCompleteScreenRewardItem");
ENGINE_COMPONENT(LevelCompleteScreenFlyItem, "LevelCompleteScreenFlyItem");
ENGINE_COMPONENT(LevelCompleteScreen, "LevelCompleteScreen");

namespace {

// Does nothing for a reference that is unset or whose object is gone, so callers pass optional
// scene parts without checking.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* g = object.Get()) g->SetActive(active);
}

void PlaySound(const char* name, float delay = 0) {
  SoundSheduler* s = SoundSheduler::Instance();
  if (!s) return;
  if (delay > 0) s->PlayOneShotWithDelay(name, delay, 1, false);
  else s->PlayOneShotSound(name, 1);
}

void Scale(engine::GameObject* object, float s) {
  if (object) object->transform()->localScale = {s, s, 1};
}

// Scales `object` from `from` to `to` over `seconds` after `delay`, quad in-out.
void ScaleTween(engine::GameObject* object, float from, float to, float seconds, float delay) {
  if (!object) return;
  // Set at once rather than when the tween begins; otherwise an item growing from 0 would stand at
  // its old size during its delay.
  Scale(object, from);
  // The tween may outlive the object, so each step looks it up again.
  engine::Ref<engine::GameObject> target(object);
  TweenUtil::CreateTween(
      object, seconds, delay,
      [target, from, to](float p) {
        if (engine::GameObject* g = target.Get()) Scale(g, from + (to - from) * p);
      },
      nullptr, nullptr, engine::Ease::InOutQuad);
}

}  // namespace

// ---- reward item ----

void LevelCompleteScreenRewardItem::SetText(const std::string& text) {
  if (engine::Text* t = textMeshProUGUI.Get()) t->SetText(text);
}

void LevelCompleteScreenRewardItem::Show(engine::GameObject* icon, float delay) {
  gameObject()->SetActive(true);
  if (icon) {
    icon->transform()->SetParent(transform(), false);
    icon->transform()->localPosition = {0, 0, 0};
    // Earlier siblings are drawn first, which puts the icon behind the item's other children.
    icon->transform()->SetAsFirstSibling();
  }
  ScaleTween(gameObject(), 0, 1, kShowSeconds, delay);
}

void LevelCompleteScreenRewardItem::Hide(float delay) {
  // Starts from the current scale rather than 1, so an item hidden partway through its growth
  // doesn't jump to full size first.
  ScaleTween(gameObject(), transform()->localScale.x, 0, kHideSeconds, delay);
}

// ---- fly item ----

void LevelCompleteScreenFlyItem::StartFly(engine::RectTransform* target) {
  // Start scale and position are taken at this moment, so any reparenting or activation has to be
  // done before the call. Calling again restarts the flight from wherever the object is.
  startScale_ = transform()->localScale.x;
  startPosition_ = transform()->position();
  targetRect_ = target;
  flyTimer_ = 0;
  fly_ = true;
}

void LevelCompleteScreenFlyItem::Update() {
  if (!fly_) return;
  flyTimer_ += engine::Time::DeltaTime();
  // A flight time of zero or less lands on the first update instead of dividing by zero.
  const float t = flyTime > 0 ? std::min(flyTimer_ / flyTime, 1.0f) : 1.0f;
  const float p = engine::Evaluate(engine::Ease::InOutQuad, t);
  // The target may move (or go) while the item flies.
  const engine::Vector3 to = targetRect_ ? targetRect_.Get()->position() : startPosition_;
  transform()->SetPosition(startPosition_ + (to - startPosition_) * p);
  // Scale follows plain time while position follows the eased value. With the default target scale
  // of 0.5 and a start of 1, a quarter of the time gives scale 0.875, but just 0.125 of the way.
  const float s = startScale_ + (targetScale - startScale_) * t;
  transform()->localScale = {s, s, 1};
  if (t >= 1) FlyDone();
}

// Clearing the flag stops further updates from moving the object, which stays at its last position
// and scale.
void LevelCompleteScreenFlyItem::FlyDone() {
  fly_ = false;
  SetActive(componentForDisable, false);
}

// ---- screen ----

LevelCompleteController* LevelCompleteScreen::LevelEnd() const {
  // The scene's own controller is preferred; the search through loaded objects serves a setup that
  // has no GameScene.
  GameScene* scene = engine::SceneManager::FindObjectOfType<GameScene>();
  return scene ? scene->LevelEnd() : engine::SceneManager::FindObjectOfType<LevelCompleteController>();
}

bool LevelCompleteScreen::ChestLevel() const {
  LevelCompleteController* end = LevelEnd();
  // The id is filled in when the controller sends its request and stays empty without a profile;
  // an empty id counts as an ordinary level.
  return end && end->CompletedLevelId.find("Chest") != std::string::npos;
}

// Within completeGains a repeated id replaces the earlier amount, while bonusGains are added,
// capped instead of overflowing. Each gain is halved before the sum: with x2 on, gains of A 6,
// then A 3 and B 5, give A 3 + 1 = 4 and B 2.
std::vector<std::pair<std::string, int>> LevelCompleteScreen::EventItemAmounts(
    const std::vector<EventEntitiesData>& completeGains, const std::vector<EventEntitiesData>& bonusGains,
    bool x2WasActive) {
  const int d = x2WasActive ? 2 : 1;
  std::vector<std::pair<std::string, int>> out;
  auto find = [&](const std::string& id) {
    return std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == id; });
  };
  for (const EventEntitiesData& e : completeGains) {
    const std::string id = e.EventId.value_or("");
    if (auto it = find(id); it != out.end()) it->second = e.Amount / d;
    else out.emplace_back(id, e.Amount / d);
  }
  for (const EventEntitiesData& e : bonusGains) {
    const std::string id = e.EventId.value_or("");
    if (auto it = find(id); it != out.end()) it->second = counts::SaturatingAdd(it->second, e.Amount / d);
    else out.emplace_back(id, e.Amount / d);
  }
  return out;
}

std::string LevelCompleteScreen::EventEntitySprite(const std::string& eventId) {
  const EventsData* events = nullptr;
  // The loader throws when it has no data. The picture is optional, so the screen goes on without
  // it.
  try {
    events = &EventsDataLoader::EventsData();
  } catch (const std::exception&) {
    return "";  // no events configuration loaded
  }
  for (const EventData& e : events->events) {
    if (e.id != eventId) continue;
    // There is no default case: a target not listed here leaves the switch, and the search ends in
    // the empty string below.
    switch (e.target) {
      case EventEntityType::ColorChipRed: return "GoalRed";
      case EventEntityType::ColorChipBlue: return "GoalBlue";
      case EventEntityType::LevelComplete: return "starIcon";
      case EventEntityType::BonusInit: return "Line_X";
      case EventEntityType::GatherByRainbow: return "Rainbow";
      case EventEntityType::AirplaneInit: return "Plane";
      case EventEntityType::RocketInit: return "RocketUp";
      case EventEntityType::None: return "";
    }
  }
  return "";
}

void LevelCompleteScreen::Show() {
  // A repeated call while the screen is open would send a second bonus request and build the items
  // again.
  if (isShow) return;
  ScreenBase::Show();
  // Registered before the Invoke calls below, which find these methods by name.
  RegisterMethod("EnableInteractable", &LevelCompleteScreen::EnableInteractable);
  RegisterMethod("ShowStars", &LevelCompleteScreen::ShowStars);
  RegisterMethod("AnimateCount", &LevelCompleteScreen::AnimateCount);
  RegisterMethod("LoadMeta", &LevelCompleteScreen::LoadMeta);
  // Cleared on each opening, so a tap from an earlier pass doesn't block this one.
  interactable_ = tapped_ = false;
  SetActive(tapToContinue, false);
  LevelCompleteController::StopFinalBlastMusic();
  PlaySound("m3_jingle_level_complete_snd");
  // Must run before AddBonusRequest, which clears the controller's event counts; in the other
  // order the items would lack what the final blast collected.
  CreateLevelRewards();
  AddBonusRequest();
  Invoke("EnableInteractable", kInteractableDelay);
  // The text shows for ordinary levels and is hidden in a chest level.
  SetActive(starsText, !ChestLevel());
  Invoke("ShowStars", kShowStarsDelay);
  PlaySound("m3_end_level_bigStarAppear_snd", 0.2f);
}

void LevelCompleteScreen::Hide() {
  ScreenBase::Hide();
  HideStars();
}

void LevelCompleteScreen::ShowStars() {
  starsShown_ = true;
  SetActive(starSpine, true);
}

void LevelCompleteScreen::HideStars() { starsShown_ = false; }

// Shifts the star, its flying twin and the coin item to make room for the row of event items. The
// star and its twin get the same position, so that the flight begins where the star stood. An
// object without a rectangle transform is left alone.
void LevelCompleteScreen::MoveForEventEntities() {
  auto move = [](engine::GameObject* g, engine::Vector2 at) {
    if (auto* r = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr) r->SetAnchoredPosition(at);
  };
  move(starSpine.Get(), {0, 216});
  move(starFly ? starFly.Get()->gameObject() : nullptr, {0, 216});
  move(coinItem ? coinItem.Get()->gameObject() : nullptr, {-68, -153});
}

void LevelCompleteScreen::CreateLevelRewards() {
  LevelCompleteController* end = LevelEnd();
  if (LevelCompleteScreenRewardItem* coins = coinItem.Get()) {
    // Shows the whole reward of the level, skip bonus included, not just the part still to be
    // requested.
    coins->SetText(std::to_string(end ? end->LevelReward() : 0));
    coins->Show(nullptr, 0);
  }
  // What the level bonus will count, counted on a copy: nothing is saved.
  std::vector<EventEntitiesData> bonusGains;
  UserDataManager* users = UserDataManager::Instance();
  // Without a profile there is nothing to count against; the items then show the first answer's
  // gains alone.
  if (end && users && users->HasProfile() && !end->eventEntities.empty()) {
    UserData copy = UserDataManager::UserData();
    EventsUtil::Count(EventsDataLoader::EventsData(), copy, &end->eventEntities, bonusGains,
                      RewardItemsAnimationController::X2WasActive(), false);
  }
  const auto amounts = EventItemAmounts(RewardItemsAnimationController::EventEntities(), bonusGains,
                                        RewardItemsAnimationController::X2WasActive());
  // Items of an earlier pass are destroyed first, or they would pile up in the layout. Some may
  // already be gone, hence the check.
  for (auto& item : items_)
    if (LevelCompleteScreenRewardItem* i = item.Get()) engine::Destroy(i->gameObject());
  items_.clear();
  // With no event items the star and coins keep the places the scene gave them.
  if (amounts.empty()) return;
  MoveForEventEntities();
  engine::GameObject* prefab = itemPrefab.Get();
  engine::RectTransform* layout = itemsLayout.Get();
  if (!prefab || !layout) return;
  for (size_t i = 0; i < amounts.size(); ++i) {
    engine::GameObject* made = engine::Instantiate(prefab, layout);
    made->name = "EventItem_" + amounts[i].first;
    auto* item = made->GetComponent<LevelCompleteScreenRewardItem>();
    if (!item) continue;
    engine::GameObject* icon =
        eventEntityIcon ? engine::Instantiate(eventEntityIcon.Get(), made->transform()) : nullptr;
    if (icon) {
      // An event with no picture shows its count alone, not a blank tile.
      const std::string sprite = EventEntitySprite(amounts[i].first);
      auto* image = icon->GetComponent<engine::Image>();
      if (image) image->sprite = sprite;
      icon->SetActive(image && !sprite.empty());
    }
    item->SetText("x" + std::to_string(amounts[i].second));
    // Items pop in one after another: the first after 0.1 s, the third after 0.3 s. The coins,
    // shown with no delay, come before them.
    item->Show(icon, kItemStep * static_cast<float>(i + 1));
    items_.emplace_back(item);
  }
}

// Sends the coins not yet granted together with the event counts gathered since the first request.
// With no controller the request still goes out, with 0 coins and an empty object.
void LevelCompleteScreen::AddBonusRequest() {
  LevelCompleteController* end = LevelEnd();
  // Holds back the tap until LevelBonusResponse clears it, so the player can't leave while the
  // coins are being settled.
  addBonusInProcess = true;
  FormData data;
  data.Set("level_bonus", end ? end->BonusCoinsAmount() : 0);
  data.Set("event_entities",
           LevelCompleteController::EventEntitiesJson(end ? end->eventEntities : std::map<EventEntityType, int>{}));
  data.Set("eventX2", RewardItemsAnimationController::X2WasActive());
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  engine::Ref<LevelCompleteScreen> self(this);
  net->Post<APILevelCompleteMessage>(std::string(APIPaths::LEVEL_BONUS), std::move(data),
                                     [self](const APILevelCompleteMessage& answer) {
                                       if (LevelCompleteScreen* me = self.Get()) me->LevelBonusResponse(answer);
                                     });
  // Counted for this request, whatever its answer.
  if (end) end->eventEntities.clear();
}

void LevelCompleteScreen::LevelBonusResponse(const APILevelCompleteMessage& apiMessage) {
  // Cleared before the code is checked, so that a refused request still lets the player tap and
  // leave.
  addBonusInProcess = false;
  if (apiMessage.Code != APIMessageCodes::OK) {
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), apiMessage.ToString(), "", {});
    return;
  }
  LevelCompleteController* end = LevelEnd();
  // Worked out from the controller, not read from the answer. The controller clears just its event
  // counts after sending, so the coin figures behind this amount are still there.
  const int bonus = end ? end->BonusCoinsAmount() : 0;
  UserDataManager* users = UserDataManager::Instance();
  if (users && users->HasProfile()) {
    UserData& profile = UserDataManager::UserData();
    // Parts the answer leaves out keep their present value in the profile.
    if (apiMessage.Live) profile.Live = apiMessage.Live;
    if (apiMessage.Wallet) profile.Wallet = apiMessage.Wallet;
    if (apiMessage.UserBoosters) profile.Boosters = apiMessage.UserBoosters;
    users->SetUserEvents(apiMessage.UserEvents, true);
    if (GameFlowServices::analytics)
      GameFlowServices::analytics->GetGold(users->UserId(), UserDataManager::Platform(), bonus,
                                           profile.Wallet ? profile.Wallet->MoneyAmount : 0, "final_blast");
  }
  RewardItemsAnimationController::AddEventEntities(
      apiMessage.EventEntitiesAmount.value_or(std::vector<EventEntitiesData>{}));
  // AnimateCount asks for the gold reward with the same -1, so the two must stay in step.
  RewardItemsAnimationController::AddReward(RewardType::Gold, bonus, -1);
  for (const EventRewardsData& e : apiMessage.EventRewards.value_or(std::vector<EventRewardsData>{}))
    RewardItemsAnimationController::AddReward(e);
}

void LevelCompleteScreen::EnableInteractable() {
  interactable_ = true;
  SetActive(tapToContinue, true);
  PlaySound("map_reward_appear_01_snd");
}

void LevelCompleteScreen::DisableInteractable() {
  interactable_ = false;
  SetActive(tapToContinue, false);
  // Without this, an enabling call still pending would bring the tap prompt back.
  CancelInvoke("EnableInteractable");
}

void LevelCompleteScreen::HideEventsEntities() {
  // Moved directly under the screen, keeping its place, before the coin item begins to shrink; as
  // a child of that item it would shrink with it.
  if (LevelCompleteScreenFlyItem* coins = coinFly.Get()) coins->transform()->SetParent(transform(), true);
  if (LevelCompleteScreenRewardItem* coins = coinItem.Get()) coins->Hide(0);
  // The row leaves in the order it came, the first item at once and the third after 0.2 s.
  for (size_t i = 0; i < items_.size(); ++i)
    if (LevelCompleteScreenRewardItem* item = items_[i].Get()) item->Hide(kItemStep * static_cast<float>(i));
}

void LevelCompleteScreen::HideScreen() {
  // Before the answer and the first second the tap does nothing; a second tap neither.
  if (addBonusInProcess || !interactable_ || tapped_) return;
  // Stays set until the next Show, so one opening schedules the count and the return to the meta
  // scene once.
  tapped_ = true;
  HideEventsEntities();
  // Follows HideEventsEntities, because StartFly records position and scale as they are after the
  // reparenting.
  if (LevelCompleteScreenFlyItem* coins = coinFly.Get()) coins->StartFly(coinTargetRect.Get());
  // In a chest level nothing flies from the centre: the parent of the star object shrinks away
  // from its present size. Otherwise the standing star is swapped for its flying twin.
  if (ChestLevel()) {
    engine::GameObject* spine = starSpine.Get();
    engine::Transform* box = spine ? spine->transform()->parent() : nullptr;
    if (box) ScaleTween(box->gameObject(), box->localScale.x, 0, 0.25f, 0);
  } else {
    SetActive(starSpine, false);
    if (LevelCompleteScreenFlyItem* star = starFly.Get()) {
      star->gameObject()->SetActive(true);
      star->StartFly(starTargetRect.Get());
    }
  }
  PlaySound("m3_end_level_bigStarFlyOut_snd");
  SetActive(starParticles, true);
  SetActive(coinParticles, true);
  // Interaction ends here, and the prompt goes with it, while the flights and timed calls run on.
  DisableInteractable();
  // Counting begins 0.7 s before the scene is left, which is the time the counters have to be seen
  // moving.
  Invoke("AnimateCount", kCountDelay);
  Invoke("LoadMeta", kLoadMetaDelay);
}

void LevelCompleteScreen::AnimateCount() {
  PlaySound("m3_end_level_coin_snd");
  // The reward id goes to the counter along with the amount. With no counter in the scene the
  // reward is removed here instead, so it doesn't remain in the store as still to be shown.
  auto count = [](UserStatAnimated* counter, const RewardElement& reward) {
    if (!counter) {
      // No counter shows it here: it has arrived all the same.
      RewardItemsAnimationController::RemoveReward(reward.rewardId);
      return;
    }
    counter->AnimateCount(reward.rewardAmount, reward.rewardId);
    Utils::CreateRewardFlyDoneEffect(counter->transform(), 100, 100);
  };
  // Each reward is optional: one that isn't in the store is passed over, with neither count nor
  // effect.
  if (auto gold = RewardItemsAnimationController::GetGoldReward(-1))
    count(engine::SceneManager::FindObjectOfType<CurrentPlayerCoinsText>(), *gold);
  if (auto star = RewardItemsAnimationController::GetStarReward())
    count(engine::SceneManager::FindObjectOfType<CurrentPlayerStarsText>(), *star);
}

void LevelCompleteScreen::LoadMeta() {
  // The scene's own way out comes first. The fallback tests the callback before calling it, since
  // calling an empty std::function throws.
  if (GameScene* scene = engine::SceneManager::FindObjectOfType<GameScene>()) scene->LoadMeta();
  else if (LevelCompleteController* end = LevelEnd(); end && end->loadMeta) end->loadMeta();
}

ENGINE_COMPONENT(LevelCompleteTapButton, "LevelCompleteTapButton");

void LevelCompleteTapButton::OnClick() {
  // No check is needed here: HideScreen itself ignores a tap that comes too early or a second
  // time.
  if (LevelCompleteScreen* s = GetComponentInParent<LevelCompleteScreen>()) s->HideScreen();
}
