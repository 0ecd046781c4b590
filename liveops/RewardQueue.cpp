/*
 * Keeps granted rewards in two lists that share ids: rewards holds what waits to be presented,
 * animatedRewards what has not been settled yet. Append fills both, TakeFirstPlain empties only
 * the first, and RemoveReward clears the id from both. Between those two steps a reward is in the
 * air, and GetRewardAmount still counts it. Event entities have their own list, merged by event
 * id. The Show calls pass the request to the presenter, if one is found.
 */
#include "liveops/RewardQueue.h"

#include <algorithm>

#include "liveops/RewardsPresenter.h"
#include "protocol/CountMath.h"

namespace {

template <class Pred>
void EraseFirst(std::vector<RewardElement>& list, Pred pred) {
  auto it = std::find_if(list.begin(), list.end(), pred);
  if (it != list.end()) list.erase(it);
}

// Every program that links the live-ops layer has its queue behind the shared calls from the
// start, before any scene queues a reward; the game's start-up installs it again explicitly.
const bool kInstalledAtLoad = [] {
  RewardItemsAnimationController::SetQueue(&RewardQueue::Instance());
  return true;
}();

}  // namespace

// Built on first use, so it already exists when the load-time installer asks for it, whatever the
// order in which source files are initialised.
RewardQueue& RewardQueue::Instance() {
  static RewardQueue queue;
  return queue;
}

void RewardQueue::Install() {
  (void)kInstalledAtLoad;
  RewardItemsAnimationController::SetQueue(&Instance());
  RewardItemsAnimationController::Install();
}

bool RewardQueue::CountsAsOne(RewardType type) {
  return type == RewardType::EndlessLives || type == RewardType::StartBonuses1Endless ||
         type == RewardType::StartBonuses2Endless || type == RewardType::StartBonuses3Endless ||
         type == RewardType::MultiplierX2;
}

RewardElement& RewardQueue::Append(RewardElement element) {
  // Ids keep growing, even across ResetRewards, so a late RemoveReward from an icon sent before
  // the reset cannot hit a newer reward.
  element.rewardId = ++lastRewardId;
  animatedRewards.push_back(element);
  rewards.push_back(std::move(element));
  return rewards.back();
}

void RewardQueue::AddReward(RewardType rewardType, int amount, int buildingIndex,
                            const std::vector<std::string>* itemsIds) {
  if (rewardType == RewardType::AttackPoints || rewardType == RewardType::StealPoints) return;
  // These types stand for one item whatever amount is given, so they add 1 to the sums.
  if (CountsAsOne(rewardType)) amount = 1;
  if (rewardType == RewardType::Gold) {
    // Added to the last plain gold element, whatever building the new one names.
    auto last = std::find_if(rewards.rbegin(), rewards.rend(),
                             [](const RewardElement& e) { return e.rewardType == RewardType::Gold && e.Plain(); });
    if (last != rewards.rend()) {
      // Gold 100 followed by 50 becomes one element of 150 that keeps the first one's id and
      // building. The copy in animatedRewards is found by id and set to the same amount, or
      // GetRewardAmount would still say 100. Gold already taken for presentation is no longer in
      // this list, so later gold starts a new element.
      last->rewardAmount = counts::SaturatingAdd(last->rewardAmount, amount);
      for (RewardElement& e : animatedRewards)
        if (e.rewardId == last->rewardId) e.rewardAmount = last->rewardAmount;
      return;
    }
  }
  RewardElement e;
  e.rewardType = rewardType;
  e.rewardAmount = amount;
  e.buildingIndex = buildingIndex;
  if (itemsIds) e.itemsIds = *itemsIds;
  Append(std::move(e));
}

void RewardQueue::AddReward(const EventRewardsData& eventRewards) {
  if (!eventRewards.Rewards) return;
  for (const EventRewardsDataItem& step : *eventRewards.Rewards) {
    if (!step.Rewards) continue;
    for (const RewardData& r : *step.Rewards) {
      // Each event reward gets its own element, gold included, because it must keep its event id
      // and step index to be shown with that step.
      RewardElement e;
      e.rewardType = r.reward;
      e.rewardAmount = CountsAsOne(r.reward) ? 1 : r.rewardAmount;
      e.eventId = eventRewards.EventId.value_or("");
      e.eventRewardIndex = step.RewardIndex;
      Append(std::move(e));
    }
  }
}

// An id that is missing from either list is simply passed over, so this also works after
// TakeFirstPlain has emptied one of them.
void RewardQueue::RemoveReward(int rewardId) {
  auto same = [rewardId](const RewardElement& e) { return e.rewardId == rewardId; };
  EraseFirst(rewards, same);
  EraseFirst(animatedRewards, same);
}

void RewardQueue::RemoveRewardWithType(RewardType rewardType) {
  auto same = [rewardType](const RewardElement& e) { return e.rewardType == rewardType; };
  EraseFirst(rewards, same);
  EraseFirst(animatedRewards, same);
}

// Returns a copy; the element stays queued.
std::optional<RewardElement> RewardQueue::GetGoldReward(int buildingIndex) {
  for (const RewardElement& e : rewards)
    if (e.rewardType == RewardType::Gold && e.buildingIndex == buildingIndex) return e;
  return std::nullopt;
}

std::optional<RewardElement> RewardQueue::GetStarReward() {
  for (const RewardElement& e : rewards)
    if (e.rewardType == RewardType::Star) return e;
  return std::nullopt;
}

int RewardQueue::GetRewardAmount(RewardType rewardType) {
  int sum = 0;
  // Negative amounts are skipped, so they cannot lower the sum of the others.
  for (const RewardElement& e : animatedRewards)
    if (e.rewardType == rewardType && e.rewardAmount >= 0) sum = counts::SaturatingAdd(sum, e.rewardAmount);
  return sum;
}

void RewardQueue::AddEventEntities(const std::vector<EventEntitiesData>& entities) {
  for (const EventEntitiesData& given : entities) {
    // Two entries without an event id also compare equal and are merged, though
    // GetEventEntityAmount skips them.
    auto it = std::find_if(eventEntities.begin(), eventEntities.end(),
                           [&](const EventEntitiesData& q) { return q.EventId == given.EventId; });
    if (it != eventEntities.end()) it->Amount = counts::SaturatingAdd(it->Amount, given.Amount);
    else eventEntities.push_back(given);
  }
}

int RewardQueue::GetEventEntityAmount(const std::string& eventId) {
  int sum = 0;
  for (const EventEntitiesData& e : eventEntities)
    if (e.EventId && *e.EventId == eventId) sum = counts::SaturatingAdd(sum, e.Amount);
  return sum;
}

void RewardQueue::ResetRewards() {
  rewards.clear();
  animatedRewards.clear();
  eventEntities.clear();
}

bool RewardQueue::HasPlain() const {
  return std::any_of(rewards.begin(), rewards.end(), [](const RewardElement& e) { return e.Plain(); });
}

// The copy in animatedRewards stays behind on purpose: the caller must see that RemoveReward is
// called with this id once the reward has landed.
std::optional<RewardElement> RewardQueue::TakeFirstPlain() {
  auto it = std::find_if(rewards.begin(), rewards.end(), [](const RewardElement& e) { return e.Plain(); });
  if (it == rewards.end()) return std::nullopt;
  RewardElement e = std::move(*it);
  rewards.erase(it);
  return e;
}

// Oldest first. Unlike a plain reward, the entity leaves GetEventEntityAmount's sum at once, as
// there is no second list.
std::optional<EventEntitiesData> RewardQueue::TakeFirstEventEntity() {
  if (eventEntities.empty()) return std::nullopt;
  EventEntitiesData e = eventEntities.front();
  eventEntities.erase(eventEntities.begin());
  return e;
}

void RewardQueue::Presented(const RewardElement& element) {
  if (RewardItemsAnimationController::rewardShown) RewardItemsAnimationController::rewardShown(element);
}

void RewardQueue::ShowReward(float delay) {
  // Without a presenter nothing is shown and the rewards stay queued for a later call.
  if (RewardsPresenter* p = RewardsPresenter::Find()) p->ShowReward(delay);
}

void RewardQueue::ShowBuildingReward(int buildingIndex) {
  if (RewardsPresenter* p = RewardsPresenter::Find()) p->ShowBuildingReward(buildingIndex);
}

void RewardQueue::ShowEventRewards(const std::string& eventId, int eventRewardIndex) {
  if (RewardsPresenter* p = RewardsPresenter::Find()) p->ShowEventRewards(eventId, eventRewardIndex);
}

void RewardQueue::ResetForTests() {
  // Unlike ResetRewards, this restarts the ids, so the next reward gets id 1.
  lastRewardId = 0;
  rewards.clear();
  animatedRewards.clear();
  eventEntities.clear();
  x2WasActive = false;
}
