#include "shell/RewardItemsAnimationController.h"

#include <algorithm>

#include "client/GameFlowServices.h"
#include "client/UserDataManager.h"
#include "client/UserDataUpdateListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "protocol/CountMath.h"

namespace {

bool CountsAsOne(RewardType type) {
  return type == RewardType::EndlessLives || type == RewardType::StartBonuses1Endless ||
         type == RewardType::StartBonuses2Endless || type == RewardType::StartBonuses3Endless ||
         type == RewardType::MultiplierX2;
}

template <class Pred>
void EraseFirst(std::vector<RewardElement>& list, Pred pred) {
  auto it = std::find_if(list.begin(), list.end(), pred);
  if (it != list.end()) list.erase(it);
}

// The one installed instance: the profile manager's and the shell's seams.
class QueueServices final : public IRewardsPresentation, public IRewardsState {
 public:
  void AddReward(RewardType type, int amount, int buildingIndex) override {
    RewardItemsAnimationController::AddReward(type, amount, buildingIndex);
  }
  void ShowReward(float delay) override { RewardItemsAnimationController::ShowReward(delay); }
  void ResetRewardsAndUpdateUserData() override { RewardItemsAnimationController::ResetRewardsAndUpdateUserData(); }
  int RewardsAmount() override { return RewardItemsAnimationController::RewardsAmount(); }
  // The chest reward screen is not part of these scenes.
  void ShowChestFly(const std::string&, engine::Vector3) override {}
  void SetAddRewardsToAnimationController(bool) override {}
  int GetRewardAmount(RewardType type) override { return RewardItemsAnimationController::GetRewardAmount(type); }
  void RemoveReward(int rewardId) override { RewardItemsAnimationController::RemoveReward(rewardId); }
};

}  // namespace

RewardItemsAnimationController::QueueState& RewardItemsAnimationController::State() {
  static QueueState state;
  return state;
}

void RewardItemsAnimationController::Append(RewardElement element) {
  QueueState& s = State();
  element.rewardId = ++s.lastRewardId;
  s.rewards.push_back(element);
  s.animatedRewards.push_back(element);
}

void RewardItemsAnimationController::AddReward(RewardType rewardType, int amount, int buildingIndex) {
  if (rewardType == RewardType::AttackPoints || rewardType == RewardType::StealPoints) return;
  if (CountsAsOne(rewardType)) amount = 1;
  QueueState& s = State();
  if (rewardType == RewardType::Gold) {
    // Added to the last plain gold element, whatever building the new one names.
    auto last = std::find_if(s.rewards.rbegin(), s.rewards.rend(),
                             [](const RewardElement& e) { return e.rewardType == RewardType::Gold && e.Plain(); });
    if (last != s.rewards.rend()) {
      last->rewardAmount = counts::SaturatingAdd(last->rewardAmount, amount);
      for (RewardElement& e : s.animatedRewards)
        if (e.rewardId == last->rewardId) e.rewardAmount = last->rewardAmount;
      return;
    }
  }
  RewardElement e;
  e.rewardType = rewardType;
  e.rewardAmount = amount;
  e.buildingIndex = buildingIndex;
  Append(e);
}

void RewardItemsAnimationController::AddReward(const EventRewardsData& eventRewards) {
  if (!eventRewards.Rewards) return;
  for (const EventRewardsDataItem& step : *eventRewards.Rewards) {
    if (!step.Rewards) continue;
    for (const RewardData& r : *step.Rewards) {
      RewardElement e;
      e.rewardType = r.reward;
      e.rewardAmount = CountsAsOne(r.reward) ? 1 : r.rewardAmount;
      e.eventId = eventRewards.EventId.value_or("");
      e.eventRewardIndex = step.RewardIndex;
      Append(e);
    }
  }
}

void RewardItemsAnimationController::RemoveReward(int rewardId) {
  auto same = [rewardId](const RewardElement& e) { return e.rewardId == rewardId; };
  EraseFirst(State().rewards, same);
  EraseFirst(State().animatedRewards, same);
}

void RewardItemsAnimationController::RemoveRewardWithType(RewardType rewardType) {
  auto same = [rewardType](const RewardElement& e) { return e.rewardType == rewardType; };
  EraseFirst(State().rewards, same);
  EraseFirst(State().animatedRewards, same);
}

std::optional<RewardElement> RewardItemsAnimationController::GetGoldReward(int buildingIndex) {
  for (const RewardElement& e : State().rewards)
    if (e.rewardType == RewardType::Gold && e.buildingIndex == buildingIndex) return e;
  return std::nullopt;
}

std::optional<RewardElement> RewardItemsAnimationController::GetStarReward() {
  for (const RewardElement& e : State().rewards)
    if (e.rewardType == RewardType::Star) return e;
  return std::nullopt;
}

int RewardItemsAnimationController::GetRewardAmount(RewardType rewardType) {
  int sum = 0;
  for (const RewardElement& e : State().animatedRewards)
    if (e.rewardType == rewardType && e.rewardAmount >= 0) sum = counts::SaturatingAdd(sum, e.rewardAmount);
  return sum;
}

void RewardItemsAnimationController::AddEventEntities(const std::vector<EventEntitiesData>& entities) {
  std::vector<EventEntitiesData>& queued = State().eventEntities;
  for (const EventEntitiesData& given : entities) {
    auto it = std::find_if(queued.begin(), queued.end(),
                           [&](const EventEntitiesData& q) { return q.EventId == given.EventId; });
    if (it != queued.end()) it->Amount = counts::SaturatingAdd(it->Amount, given.Amount);
    else queued.push_back(given);
  }
}

int RewardItemsAnimationController::GetEventEntityAmount(const std::string& eventId) {
  int sum = 0;
  for (const EventEntitiesData& e : State().eventEntities)
    if (e.EventId && *e.EventId == eventId) sum = counts::SaturatingAdd(sum, e.Amount);
  return sum;
}

void RewardItemsAnimationController::ResetRewards() {
  QueueState& s = State();
  s.rewards.clear();
  s.animatedRewards.clear();
  s.eventEntities.clear();
}

void RewardItemsAnimationController::ResetRewardsAndUpdateUserData() {
  ResetRewards();
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  for (UserDataUpdateListener* view : engine::SceneManager::FindObjectsOfType<UserDataUpdateListener>())
    if (view->isActiveAndEnabled()) view->UserDataUpdated(profile);
}

void RewardItemsAnimationController::ShowReward(float delay) {
  if (!presentReward) {
    PresentQueued();
    return;
  }
  engine::Engine::Get().Invokes().ScheduleCallback(nullptr, std::max(0.0f, delay), [] { PresentQueued(); });
}

// Takes the elements `which` picks off the queue, then presents each in queue order; a listener
// that queues more sees a queue without these, and what it queues waits for the next call.
template <class Pred>
void RewardItemsAnimationController::PresentWhere(Pred which) {
  QueueState& s = State();
  std::vector<RewardElement> picked;
  std::erase_if(s.rewards, [&](const RewardElement& e) {
    if (!which(e)) return false;
    picked.push_back(e);
    return true;
  });
  for (const RewardElement& element : picked) {
    if (presentReward) presentReward(element);
    else RemoveReward(element.rewardId);
    if (rewardShown) rewardShown(element);
  }
}

// Every plain reward, then every event gain, in queue order. Without a presenter each lands
// as it is presented.
void RewardItemsAnimationController::PresentQueued() {
  PresentWhere([](const RewardElement& e) { return e.Plain(); });
  std::vector<EventEntitiesData> gains;
  gains.swap(State().eventEntities);
  for (const EventEntitiesData& g : gains)
    if (presentEventEntity) presentEventEntity(g);
}

void RewardItemsAnimationController::ShowBuildingRewards(int buildingIndex) {
  PresentWhere(
      [buildingIndex](const RewardElement& e) { return e.buildingIndex == buildingIndex && e.eventId.empty(); });
}

void RewardItemsAnimationController::Install() {
  static QueueServices services;
  GameFlowServices::rewards = &services;
  ShellServices::rewards = &services;
}

void RewardItemsAnimationController::ResetForTests() { State() = QueueState{}; }
