/*
 * Takes rewards off the queue and flies their icons to the counters on screen. The main loop is a
 * chain of delayed calls: ShowReward(delay) schedules one step, the step presents one element and
 * calls ShowReward(delay) again, until neither plain rewards nor event gains are left. Building
 * and event-step rewards are picked off the queue outside that chain. For each element a template,
 * a start point and a target are chosen, and a coroutine then creates the icons one by one,
 * checking between them that the target still exists.
 */
#include "liveops/RewardsPresenter.h"

#include <algorithm>
#include <exception>

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/anim/Particles.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "level/Boosters.h"
#include "level/LevelCompleteScreen.h"
#include "liveops/RewardCounters.h"
#include "liveops/RewardItemAnimated.h"
#include "liveops/RewardQueue.h"
#include "liveops/RewardsResources.h"
#include "meta/MetaScreens.h"
#include "meta/MetaView.h"
#include "shell/ProfileWidgets.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(RewardsPresenter, "RewardItemsAnimationController");

namespace reward_targets {

ScreenType Current() {
  Screens* s = Screens::Instance();
  return s ? s->CurrentScreen() : ScreenType::None;
}

// Takes a plain function pointer, so a lambda passed here can't capture, and the caller has to
// name T because it can't be deduced from a lambda.
template <class T>
T* FirstWhere(bool (*pick)(T*)) {
  for (T* t : engine::SceneManager::FindObjectsOfType<T>())
    if (pick(t)) return t;
  return nullptr;
}

// Tells apart copies of the same widget on different screens by looking for a parent of type In.
template <class T, class In>
T* FirstInside() {
  for (T* t : engine::SceneManager::FindObjectsOfType<T>())
    if (t->template GetComponentInParent<In>()) return t;
  return nullptr;
}

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* PlayButtonRect() {
  MainMetaScreen* main = engine::SceneManager::FindObjectOfType<MainMetaScreen>(true);
  engine::Button* play = main ? main->playButton.Get() : nullptr;
  return play ? RectOf(play) : nullptr;
}

// Any type other than the first three maps to VerticalLine, so this must be called with booster
// types only, as GetRewardTargetRect does.
GameBoosterUpdateListener* BoosterIcon(RewardType type) {
  BoosterType booster = type == RewardType::BoosterHand             ? BoosterType::Hand
                        : type == RewardType::BoosterHammer         ? BoosterType::Hammer
                        : type == RewardType::BoosterHorizontalLine ? BoosterType::HorizontalLine
                                                                    : BoosterType::VerticalLine;
  for (GameBoosterUpdateListener* l : engine::SceneManager::FindObjectsOfType<GameBoosterUpdateListener>())
    if (l->Type() == booster) return l;
  return nullptr;
}

BuildingsProgressbar* ProgressBar(bool buildingsScreen) {
  return buildingsScreen ? FirstInside<BuildingsProgressbar, BuildingsScreen>()
                         : FirstInside<BuildingsProgressbar, MainMetaScreen>();
}

// A display with no ScreenBase above it counts as outside the wheel. Null means no display on the
// wanted side; the one on the other side is not used instead.
CurrentPlayerSpinsText* SpinsDisplay(bool inWheel) {
  for (CurrentPlayerSpinsText* t : engine::SceneManager::FindObjectsOfType<CurrentPlayerSpinsText>()) {
    ScreenBase* screen = t->GetComponentInParent<ScreenBase>();
    bool wheel = screen && screen->screenType == ScreenType::FortuneWheelPopup;
    if (wheel == inWheel) return t;
  }
  return nullptr;
}

bool IsBooster(RewardType t) {
  return t == RewardType::BoosterHand || t == RewardType::BoosterHammer || t == RewardType::BoosterHorizontalLine ||
         t == RewardType::BoosterVerticalLine;
}

}  // namespace reward_targets

using namespace reward_targets;

RewardsPresenter* RewardsPresenter::Find() {
  for (RewardsPresenter* p : engine::SceneManager::FindObjectsOfType<RewardsPresenter>())
    if (p->isActiveAndEnabled()) return p;
  return nullptr;
}

void RewardsPresenter::Awake() {
  // These names are the strings ShowReward(float) passes to Invoke. "ShowReward" runs
  // ShowNextReward, not either ShowReward overload, so a change to a name has to be made in both
  // places.
  RegisterMethod("ShowReward", &RewardsPresenter::ShowNextReward);
  RegisterMethod("ShowEventsEntities", &RewardsPresenter::ShowEventsEntities);
}

void RewardsPresenter::Start() {
  if (!showRewardsOnStart) return;
  // With the fortune wheel open, the queue goes through the controller's reset instead of being
  // presented.
  if (Current() == ScreenType::FortuneWheelPopup) RewardItemsAnimationController::ResetRewardsAndUpdateUserData();
  else ShowReward(1);
}

void RewardsPresenter::ShowReward(float delay) {
  RewardQueue& q = RewardQueue::Instance();
  // The choice is made anew at each step, so a plain reward queued while gains are flying goes
  // ahead of the gains not yet scheduled.
  if (q.HasPlain()) Invoke("ShowReward", delay);
  else if (!q.EventEntities().empty()) Invoke("ShowEventsEntities", delay);
}

void RewardsPresenter::ShowNextReward() {
  // The queue may have been emptied during the delay; the chain then ends here without scheduling
  // another step.
  std::optional<RewardElement> next = RewardQueue::Instance().TakeFirstPlain();
  if (!next) return;
  ShowReward(*next);
  // Called after the last plain element too, so the first event gain follows it by
  // rewardShowDelay, and only later gains are eventsShowDelay apart.
  ShowReward(rewardShowDelay);
}

void RewardsPresenter::ShowEventsEntities() {
  std::optional<EventEntitiesData> next = RewardQueue::Instance().TakeFirstEventEntity();
  if (!next) return;
  ShowEventEntity(*next);
  ShowReward(eventsShowDelay);
}

void RewardsPresenter::ShowBuildingReward(int buildingIndex) {
  // Elements of an event step are left alone even if their building index matches; they wait for
  // ShowEventRewards. The picked ones are off the queue before the first is presented, and all
  // start in the same call, with no delay between them.
  auto picked = RewardQueue::Instance().TakeWhere(
      [buildingIndex](const RewardElement& e) { return e.buildingIndex == buildingIndex && e.eventId.empty(); });
  for (const RewardElement& e : picked) ShowReward(e);
}

void RewardsPresenter::ShowEventRewards(const std::string& eventId, int eventRewardIndex) {
  // An empty id would match the rewards that belong to no event and present them as a step.
  if (eventId.empty()) return;
  // Collected now, each taken off the queue when its turn comes.
  std::vector<RewardElement> step;
  for (const RewardElement& e : RewardQueue::Instance().Rewards())
    if (e.eventId == eventId && e.eventRewardIndex == eventRewardIndex) step.push_back(e);
  // With the default delay of 0.25, three elements start after 0, 0.25 and 0.5 seconds.
  for (size_t i = 0; i < step.size(); ++i) StartCoroutine(ShowStepLater(rewardShowDelay * static_cast<float>(i), step[i]));
}

// The element is taken by value because the coroutine outlives the vector it came from.
engine::Task RewardsPresenter::ShowStepLater(float delay, RewardElement element) {
  co_await engine::WaitForSeconds{delay};
  bool queued = false;
  // The element is looked up again by id, since a reset or another presentation may have taken it
  // during the wait. `queued` lets the predicate match once at most, and afterwards tells whether
  // there is anything left to show.
  RewardQueue::Instance().TakeWhere([&](const RewardElement& e) {
    bool same = !queued && e.rewardId == element.rewardId;
    queued = queued || same;
    return same;
  });
  if (queued) ShowReward(element);
}

engine::Vector3 RewardsPresenter::Center() const {
  engine::RectTransform* c = screenCenter.Get();
  return c ? c->position() : transform()->position();
}

engine::Transform* RewardsPresenter::ScreensRoot() const {
  // Falls back from the configured root to the Screens object and then to this component, so the
  // result can be used as a parent without a null check.
  if (engine::Transform* t = screensRoot.Get()) return t;
  Screens* s = Screens::Instance();
  return s ? s->transform() : transform();
}

engine::Vector3 RewardsPresenter::GetRewardInitPosition(const RewardElement& e) const {
  switch (e.rewardType) {
    case RewardType::Star: {
      if (Current() == ScreenType::GameLevelComplete)
        if (LevelCompleteScreen* s = engine::SceneManager::FindObjectOfType<LevelCompleteScreen>())
          if (engine::GameObject* star = s->starSpine.Get()) return star->transform()->position();
      // This is also where a spent star starts: it leaves the stars counter and flies to the
      // building chosen in ShowReward.
      if (CurrentPlayerStarsText* stars = engine::SceneManager::FindObjectOfType<CurrentPlayerStarsText>())
        if (engine::RectTransform* r = stars->FlyTarget()) return r->position();
      return Center();
    }
    case RewardType::BuildingPoint:
      // On the buildings screen the points start from the centre; elsewhere they rise from the
      // building itself, if the view has it.
      if (Current() != ScreenType::BuildingsScreen)
        if (MetaView* view = MetaView::Instance())
          if (BuildingSpawnPoint* b = view->GetBuilding(e.buildingIndex)) return b->GetBuildingEffectPosition();
      return Center();
    default:
      return Center();
  }
}

// Null is a valid answer, meaning no fitting counter was found. FlyToRect still makes the icons
// then, with a null target.
engine::RectTransform* RewardsPresenter::GetRewardTargetRect(RewardType type) const {
  switch (type) {
    case RewardType::Gold: {
      // Only a coins display marked RewardTarget is accepted; with none marked the gold has no
      // target.
      CurrentPlayerCoinsText* coins = FirstWhere<CurrentPlayerCoinsText>([](CurrentPlayerCoinsText* c) { return c->RewardTarget; });
      return coins ? coins->FlyTarget() : nullptr;
    }
    case RewardType::BuildingPoint:
      return RectOf(ProgressBar(Current() == ScreenType::BuildingsScreen));
    case RewardType::BoosterHand:
    case RewardType::BoosterHammer:
    case RewardType::BoosterHorizontalLine:
    case RewardType::BoosterVerticalLine:
      // The play button comes first; without one, the icon of that same booster is used.
      if (engine::RectTransform* play = PlayButtonRect()) return play;
      return RectOf(BoosterIcon(type));
    case RewardType::StartBonuses1:
    case RewardType::StartBonuses2:
    case RewardType::StartBonuses3:
    case RewardType::AttackPoints:
    case RewardType::StealPoints:
    case RewardType::StartBonuses1Endless:
    case RewardType::StartBonuses2Endless:
    case RewardType::StartBonuses3Endless:
    case RewardType::MultiplierX2:
      return PlayButtonRect();
    case RewardType::Star: {
      // The level-complete screen's own counter is preferred, because a plain search by type could
      // return a stars counter from elsewhere.
      if (Current() == ScreenType::GameLevelComplete)
        if (auto* s = FirstInside<CurrentPlayerStarsText, LevelCompleteScreen>()) return s->FlyTarget();
      CurrentPlayerStarsText* stars = engine::SceneManager::FindObjectOfType<CurrentPlayerStarsText>();
      return stars ? stars->FlyTarget() : nullptr;
    }
    case RewardType::EndlessLives:
    case RewardType::MaxLiveEnergy: {
      CurrentPlayerLivesText* lives = engine::SceneManager::FindObjectOfType<CurrentPlayerLivesText>();
      return lives ? lives->FlyTarget() : nullptr;
    }
    case RewardType::SpinPoint: {
      CurrentPlayerSpinsText* spins = SpinsDisplay(Current() == ScreenType::FortuneWheelPopup);
      return spins ? spins->FlyTarget() : nullptr;
    }
    case RewardType::ChestKey: {
      CurrentPlayerKeysText* keys = engine::SceneManager::FindObjectOfType<CurrentPlayerKeysText>();
      return keys ? keys->FlyTarget() : nullptr;
    }
    default:
      return nullptr;
  }
}

void RewardsPresenter::ShowReward(const RewardElement& element) {
  // Comes before the template check, so the hook also hears of elements that end up with no icon.
  RewardQueue::Presented(element);
  if (SoundSheduler* s = SoundSheduler::Instance())
    s->PlayOneShotSound("map_reward_appear_0" + std::to_string(engine::Random::EffectRange(1, 4)) + "_snd", 1);
  std::string icon;
  // Looks at the screen and not at the reward's type, so here the star template replaces every
  // type's own.
  if (Current() == ScreenType::GameLevelComplete && !levelCompleteStarTemplate.empty()) {
    icon = levelCompleteStarTemplate;
  } else if (auto resources = RewardsResources::Get()) {
    icon = resources->GetMetaAnimatedRewardTemplate(element.rewardType);
  } else {
    engine::Log("RewardsResources: not loaded");
  }
  // No template: no icons; the element stays pending until the next reset.
  if (icon.empty()) return;
  const engine::Vector3 start = GetRewardInitPosition(element);
  engine::RectTransform* target = GetRewardTargetRect(element.rewardType);
  const RewardType t = element.rewardType;
  if (t == RewardType::StartBonuses1 || t == RewardType::StartBonuses2 || t == RewardType::StartBonuses3) {
    // The target goes in as a Ref, not a raw pointer, so the coroutine can notice that it was
    // destroyed between two icons.
    StartCoroutine(FlyToRect(icon, engine::Ref<engine::RectTransform>(target), start, element, 0.1f, true));
  } else if (t == RewardType::Star && element.rewardAmount < 0) {
    // A negative star amount is a payment: the icons fly to the building, or to the centre if the
    // building isn't found. The position is read once, before the flight.
    engine::Vector3 building = Center();
    if (MetaView* view = MetaView::Instance())
      if (BuildingSpawnPoint* b = view->GetBuilding(element.buildingIndex)) building = b->GetBuildingEffectPosition();
    StartCoroutine(FlyToPosition(icon, building, start, element, 0.1f));
  } else {
    // The 0.1 is the gap between icons of one element: three icons leave at 0, 0.1 and 0.2
    // seconds.
    StartCoroutine(FlyToRect(icon, engine::Ref<engine::RectTransform>(target), start, element, 0.1f, false));
  }
}

namespace {
RewardItemAnimated* Make(const std::string& templateName, engine::Transform* parent) {
  engine::GameObject* made = nullptr;
  try {
    made = engine::Instantiate(templateName, parent);
  } catch (const std::exception& e) {
    engine::Log("Reward icon " + templateName + ": " + e.what());
    return nullptr;
  }
  RewardItemAnimated* item = made ? made->GetComponent<RewardItemAnimated>() : nullptr;
  // An object without the component could not fly and would stay on screen, so it is destroyed at
  // once. Callers get null and stop making icons for that element.
  if (!item && made) {
    engine::Log("Reward icon " + templateName + ": no RewardItemAnimated");
    engine::Destroy(made);
  }
  return item;
}
}  // namespace

engine::Task RewardsPresenter::FlyToRect(std::string templateName, engine::Ref<engine::RectTransform> target,
                                         engine::Vector3 start, RewardElement reward, float itemDelay, bool startBonus) {
  // Remembers whether there was a target at the start. A null target from the beginning still gets
  // its icons; one that disappears along the way ends the flight.
  const bool aimed = target.Get() != nullptr;
  const int icons = reward_plans::IconCount(reward.rewardType, reward.rewardAmount);
  for (int i = 0; i < icons; ++i) {
    // Read again for every icon, because frames pass at the co_await and the screen may close
    // meanwhile.
    engine::RectTransform* rect = target.Get();
    if (aimed && !rect) co_return;  // the target went with its screen; the element waits for a reset
    engine::Transform* parent = ScreensRoot();
    ScreenBase* screen = nullptr;
    if (rect) {
      // A start bonus goes beside its target under the same parent; other icons go under the
      // target's screen, or under the root if it has none.
      if (startBonus) parent = rect->parent() ? rect->parent() : ScreensRoot();
      else if ((screen = rect->GetComponentInParent<ScreenBase>())) parent = screen->transform();
    }
    // A hidden screen would hold the item unwoken and never let it land: it flies over all.
    if (!parent->gameObject()->activeInHierarchy()) {
      parent = ScreensRoot();
      screen = nullptr;
    }
    RewardItemAnimated* item = Make(templateName, parent);
    if (!item) co_return;
    engine::Transform* tr = item->transform();
    // childCount already includes the new item. With 5 children the index is 3, so the item sits
    // just before the last one; with the item alone, 1 - 2 gives -1 and max raises it to 0.
    if (startBonus && rect) tr->SetSiblingIndex(std::max(0, parent->childCount() - 2));
    else if (!screen) tr->SetAsFirstSibling();
    item->SetTarget(rect);
    // Each icon carries the element's id and its full amount, not a share of it, so whatever
    // handles a landing must not add the amounts up.
    item->Init(rect, start, reward.rewardId, reward.rewardAmount);
    co_await engine::WaitForSeconds{itemDelay};
  }
}

// Flies to a fixed point, so unlike FlyToRect it has no target to lose and always parents to the
// screens root.
engine::Task RewardsPresenter::FlyToPosition(std::string templateName, engine::Vector3 target, engine::Vector3 start,
                                             RewardElement reward, float itemDelay) {
  const int icons = reward_plans::IconCount(reward.rewardType, reward.rewardAmount);
  for (int i = 0; i < icons; ++i) {
    RewardItemAnimated* item = Make(templateName, ScreensRoot());
    if (!item) co_return;
    item->Init(target, start, reward.rewardId, reward.rewardAmount);
    co_await engine::WaitForSeconds{itemDelay};
  }
}

void RewardsPresenter::ShowEventEntity(const EventEntitiesData& gain) {
  if (SoundSheduler* s = SoundSheduler::Instance())
    s->PlayOneShotSound("map_reward_appear_0" + std::to_string(engine::Random::EffectRange(1, 4)) + "_snd", 1);
  const std::string id = gain.EventId.value_or("");
  auto resources = EventResources::Get();
  // The event's own flying item; an event without one is logged and not flown.
  std::string icon = resources ? resources->GetMetaEntityTemplate(id) : "";
  // Past this line `resources` can't be null, since a missing asset leaves the icon name empty.
  // That is what allows its use in the next call.
  if (icon.empty()) return;
  StartCoroutine(FlyEventGain(icon, resources->GetMetaEntityTemplate("X2"), screenCenter, Center(), gain));
}

engine::Task RewardsPresenter::FlyEventGain(std::string templateName, std::string markerTemplate,
                                            engine::Ref<engine::RectTransform> target, engine::Vector3 start,
                                            EventEntitiesData gain) {
  // Read once for the whole gain, so a change of the flag during the flight doesn't alter the
  // icons already planned.
  const bool x2 = RewardQueue::Instance().X2WasActive();
  for (const reward_plans::EventGainIcon& plan : reward_plans::EventGainIcons(gain.Amount, x2)) {
    engine::RectTransform* rect = target.Get();
    ScreenBase* screen = rect ? rect->GetComponentInParent<ScreenBase>() : nullptr;
    // An inactive screen is treated as no screen: the icon moves to the root, as in FlyToRect.
    if (screen && !screen->gameObject()->activeInHierarchy()) screen = nullptr;
    engine::Transform* parent = screen ? screen->transform() : ScreensRoot();
    RewardItemAnimated* item = Make(templateName, parent);
    if (!item) co_return;
    if (!screen) item->transform()->SetAsFirstSibling();
    item->AddFlyToGoalDelay(plan.extraFlyDelay);
    item->SetTarget(rect);
    // The id is 0 because a gain is not a RewardElement and has none; the number comes from the
    // plan, icon by icon.
    item->Init(rect, start, 0, plan.number);
    if (plan.marker && !markerTemplate.empty()) {
      if (RewardItemAnimated* marker = Make(markerTemplate, parent)) {
        if (!screen) marker->transform()->SetAsFirstSibling();
        // The arguments are target, then start. For an item at (2, 1) the marker starts at (3,
        // 1.3) and moves to (2, 1), the place the item had when the marker was made.
        marker->Init(item->transform()->position(), item->transform()->position() + engine::Vector3{1, 0.3f, 0}, 0, 0);
      }
    }
    co_await engine::WaitForSeconds{plan.waitAfter};
  }
}
