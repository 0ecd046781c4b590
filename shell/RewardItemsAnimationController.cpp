/*
 * Gives every layer one static entry to the reward queue, looking up the installed queue on each
 * call so that it can be set or replaced at run time. SetQueue has to come before the first reward
 * is added: without a queue, additions are dropped, not held for later, and reads give empty or
 * zero results. QueueServices offers the same calls through the interfaces of the profile manager
 * and the shell, and passes chest calls to a screen found in the scene.
 */
#include "shell/RewardItemsAnimationController.h"

#include <algorithm>

#include "client/GameFlowServices.h"
#include "client/UserDataManager.h"
#include "client/UserDataUpdateListener.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "shell/ScreenBase.h"

namespace {

// Held without ownership: nothing here deletes the queue, so it must stay alive until another, or
// null, is set. As a static inside a function, the pointer is ready even when it is first used
// during static initialisation.
IRewardQueue*& Installed() {
  static IRewardQueue* queue = nullptr;
  return queue;
}

// The scene's chest reward screen, shown or not.
IChestRewardScreen* ChestScreen() {
  // The chest interface is separate from ScreenBase, so each screen is asked by dynamic_cast
  // whether it implements it; the first that does is used.
  for (ScreenBase* screen : engine::SceneManager::FindObjectsOfType<ScreenBase>(true))
    if (auto* chest = dynamic_cast<IChestRewardScreen*>(screen)) return chest;
  return nullptr;
}

// The one installed instance: the profile manager's and the shell's seams.
class QueueServices final : public IRewardsPresentation, public IRewardsState {
 public:
  // This interface carries no item ids, so rewards added through it reach the queue with a null id
  // list.
  void AddReward(RewardType type, int amount, int buildingIndex) override {
    RewardItemsAnimationController::AddReward(type, amount, buildingIndex);
  }
  void ShowReward(float delay) override { RewardItemsAnimationController::ShowReward(delay); }
  void ResetRewardsAndUpdateUserData() override { RewardItemsAnimationController::ResetRewardsAndUpdateUserData(); }
  int RewardsAmount() override { return RewardItemsAnimationController::RewardsAmount(); }
  void ShowChestFly(const std::string& chestId, engine::Vector3 startPosition) override {
    if (IChestRewardScreen* chest = ChestScreen()) chest->ShowChestFly(chestId, startPosition);
    else engine::Log("No chest reward screen in the scene for chest " + chestId);
  }
  void SetAddRewardsToAnimationController(bool value) override {
    if (IChestRewardScreen* chest = ChestScreen()) chest->SetAddRewardsToAnimationController(value);
    else engine::Log("No chest reward screen in the scene to queue its rewards");
  }
  int GetRewardAmount(RewardType type) override { return RewardItemsAnimationController::GetRewardAmount(type); }
  void RemoveReward(int rewardId) override { RewardItemsAnimationController::RemoveReward(rewardId); }
};

// Rewards and AnimatedRewards return references, so without a queue they need a list that outlives
// the call; a temporary would dangle.
const std::vector<RewardElement>& NoElements() {
  static const std::vector<RewardElement> none;
  return none;
}

}  // namespace

void RewardItemsAnimationController::SetQueue(IRewardQueue* queue) { Installed() = queue; }
IRewardQueue* RewardItemsAnimationController::Queue() { return Installed(); }

void RewardItemsAnimationController::AddReward(RewardType rewardType, int amount, int buildingIndex,
                                               const std::vector<std::string>* itemsIds) {
  if (IRewardQueue* q = Queue()) q->AddReward(rewardType, amount, buildingIndex, itemsIds);
}
void RewardItemsAnimationController::AddReward(const EventRewardsData& eventRewards) {
  if (IRewardQueue* q = Queue()) q->AddReward(eventRewards);
}
void RewardItemsAnimationController::RemoveReward(int rewardId) {
  if (IRewardQueue* q = Queue()) q->RemoveReward(rewardId);
}
void RewardItemsAnimationController::RemoveRewardWithType(RewardType rewardType) {
  if (IRewardQueue* q = Queue()) q->RemoveRewardWithType(rewardType);
}
std::optional<RewardElement> RewardItemsAnimationController::GetGoldReward(int buildingIndex) {
  IRewardQueue* q = Queue();
  return q ? q->GetGoldReward(buildingIndex) : std::nullopt;
}
std::optional<RewardElement> RewardItemsAnimationController::GetStarReward() {
  IRewardQueue* q = Queue();
  return q ? q->GetStarReward() : std::nullopt;
}
int RewardItemsAnimationController::GetRewardAmount(RewardType rewardType) {
  IRewardQueue* q = Queue();
  return q ? q->GetRewardAmount(rewardType) : 0;
}
const std::vector<RewardElement>& RewardItemsAnimationController::Rewards() {
  IRewardQueue* q = Queue();
  return q ? q->Rewards() : NoElements();
}
const std::vector<RewardElement>& RewardItemsAnimationController::AnimatedRewards() {
  IRewardQueue* q = Queue();
  return q ? q->AnimatedRewards() : NoElements();
}
// Callers can change the list through the result, and SetEventEntities replaces it whole that way.
// Without a queue they get a spare list that is emptied on each call: after setting two entries,
// the next read still finds none, matching a queue that isn't there.
std::vector<EventEntitiesData>& RewardItemsAnimationController::EventEntities() {
  static std::vector<EventEntitiesData> none;
  IRewardQueue* q = Queue();
  if (q) return q->EventEntities();
  none.clear();
  return none;
}
void RewardItemsAnimationController::AddEventEntities(const std::vector<EventEntitiesData>& entities) {
  if (IRewardQueue* q = Queue()) q->AddEventEntities(entities);
}
// Entries with no event id are skipped. The match is returned as a copy, so it stays valid when
// the queue's list changes, but edits to it do not reach the queue.
std::optional<EventEntitiesData> RewardItemsAnimationController::GetEventEntity(const std::string& eventId) {
  for (const EventEntitiesData& e : EventEntities())
    if (e.EventId && *e.EventId == eventId) return e;
  return std::nullopt;
}
int RewardItemsAnimationController::GetEventEntityAmount(const std::string& eventId) {
  IRewardQueue* q = Queue();
  return q ? q->GetEventEntityAmount(eventId) : 0;
}
// Returned by reference so that callers can assign it; without a queue, the static gives them a
// real variable to refer to.
bool& RewardItemsAnimationController::X2WasActive() {
  static bool none = false;
  IRewardQueue* q = Queue();
  return q ? q->X2WasActive() : none;
}
void RewardItemsAnimationController::ResetRewards() {
  if (IRewardQueue* q = Queue()) q->ResetRewards();
}

// The reset must come first, because counters show the stored value minus what is pending. With
// 200 gold stored and 50 pending they show 150; once the queue is empty, the refresh brings them
// to 200.
void RewardItemsAnimationController::ResetRewardsAndUpdateUserData() {
  ResetRewards();
  UserDataManager* users = UserDataManager::Instance();
  // Without a loaded profile there is nothing to show, but the queue has already been emptied.
  if (!users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  for (UserDataUpdateListener* view : engine::SceneManager::FindObjectsOfType<UserDataUpdateListener>())
    if (view->isActiveAndEnabled()) view->UserDataUpdated(profile);
}

void RewardItemsAnimationController::ShowReward(float delay) {
  if (IRewardQueue* q = Queue()) q->ShowReward(delay);
}
void RewardItemsAnimationController::ShowBuildingRewards(int buildingIndex) {
  if (IRewardQueue* q = Queue()) q->ShowBuildingReward(buildingIndex);
}
void RewardItemsAnimationController::ShowEventRewards(const std::string& eventId, int eventRewardIndex) {
  if (IRewardQueue* q = Queue()) q->ShowEventRewards(eventId, eventRewardIndex);
}

// One static object serves both interfaces, so the two pointers stay valid after this returns and
// calling it again changes nothing. It does not supply a queue; that is SetQueue's part, and the
// two may come in either order.
void RewardItemsAnimationController::Install() {
  static QueueServices services;
  GameFlowServices::rewards = &services;
  ShellServices::rewards = &services;
}

// Calls the queue's own test reset; the installed queue and the service pointers stay in place.
void RewardItemsAnimationController::ResetForTests() {
  if (IRewardQueue* q = Queue()) q->ResetForTests();
}
