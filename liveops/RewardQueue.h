// The run's one reward queue: what the server granted and the player has not yet seen arrive.
//
// Plain rewards (no building, no event step) are presented one after another by the scene's
// presenter (RewardsPresenter), then the last level's per-event gains; a building's rewards
// wait for ShowBuildingReward, an event step's for ShowEventRewards. Gold merges into the last
// plain gold element; the time-limited kinds count as one; the plain form drops attack and
// steal points. Every element stays pending (GetRewardAmount) until its icon lands.
//
// The queue outlives scenes: a presentation cut short by a scene change leaves the rest
// queued for the next scene's presenter.
#pragma once

#include "shell/RewardItemsAnimationController.h"

class RewardQueue final : public IRewardQueue {
 public:
  static RewardQueue& Instance();
  // Makes this the queue behind RewardItemsAnimationController and the profile manager's seams.
  static void Install();

  // The kinds stored with an amount of 1 whatever was granted.
  static bool CountsAsOne(RewardType type);

  void AddReward(RewardType rewardType, int amount, int buildingIndex,
                 const std::vector<std::string>* itemsIds) override;
  void AddReward(const EventRewardsData& eventRewards) override;
  void RemoveReward(int rewardId) override;
  void RemoveRewardWithType(RewardType rewardType) override;
  std::optional<RewardElement> GetGoldReward(int buildingIndex) override;
  std::optional<RewardElement> GetStarReward() override;
  int GetRewardAmount(RewardType rewardType) override;
  const std::vector<RewardElement>& Rewards() override { return rewards; }
  const std::vector<RewardElement>& AnimatedRewards() override { return animatedRewards; }
  std::vector<EventEntitiesData>& EventEntities() override { return eventEntities; }
  void AddEventEntities(const std::vector<EventEntitiesData>& entities) override;
  int GetEventEntityAmount(const std::string& eventId) override;
  bool& X2WasActive() override { return x2WasActive; }
  void ResetRewards() override;
  // Through the scene's presenter; without one the queue waits.
  void ShowReward(float delay) override;
  void ShowBuildingReward(int buildingIndex) override;
  void ShowEventRewards(const std::string& eventId, int eventRewardIndex) override;
  void ResetForTests() override;

  // The presenter's steps: the first plain element, taken off `rewards` (it stays pending).
  std::optional<RewardElement> TakeFirstPlain();
  bool HasPlain() const;
  // The first event gain, taken off the list.
  std::optional<EventEntitiesData> TakeFirstEventEntity();
  // Every element `which` picks, taken off `rewards` in queue order.
  template <class Pred>
  std::vector<RewardElement> TakeWhere(Pred which) {
    std::vector<RewardElement> picked;
    std::erase_if(rewards, [&](const RewardElement& e) {
      if (!which(e)) return false;
      picked.push_back(e);
      return true;
    });
    return picked;
  }
  // An element the presenter took: the test hook hears it.
  static void Presented(const RewardElement& element);

 private:
  RewardElement& Append(RewardElement element);

  int lastRewardId = 0;
  std::vector<RewardElement> rewards;
  std::vector<RewardElement> animatedRewards;
  std::vector<EventEntitiesData> eventEntities;
  bool x2WasActive = false;
};
