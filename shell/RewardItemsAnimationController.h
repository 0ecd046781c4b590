// The run's queue of granted rewards still to be presented, and their pending amounts: a
// reward enters `rewards` (to present) and `animatedRewards` (still on its way) together,
// leaves the first when it is presented and the second when its icon lands or its counter
// starts counting. The profile counters show the stored value minus what is still pending.
// Also the last level's per-event gains (and whether they were doubled), presented after the
// plain rewards.
//
//   RewardItemsAnimationController::AddReward(RewardType::Gold, 50, -1);
//   RewardItemsAnimationController::GetRewardAmount(RewardType::Gold);   // 50 until it lands
//
// Installed as the rewards presentation of the profile manager and of the shell's widgets.
// Without a presenter (no scene shows the flights), ShowReward lands what it would present at
// once, so nothing stays pending for ever.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/IRewardsPresentation.h"
#include "protocol/APIMessages.h"
#include "protocol/ServerEnums.h"
#include "shell/ShellServices.h"

struct RewardElement {
  int rewardId = 0;
  RewardType rewardType = RewardType::Gold;
  int rewardAmount = 0;  // negative for stars spent on a building
  int buildingIndex = -1;
  std::string eventId;  // empty: no event step
  int eventRewardIndex = 0;

  bool Plain() const { return buildingIndex == -1 && eventId.empty(); }
};

class RewardItemsAnimationController {
 public:
  static void AddReward(RewardType rewardType, int amount, int buildingIndex);
  // Every reward of the event's reward steps, with the event id and step; gold is not merged.
  static void AddReward(const EventRewardsData& eventRewards);
  static void RemoveReward(int rewardId);
  static void RemoveRewardWithType(RewardType rewardType);
  static std::optional<RewardElement> GetGoldReward(int buildingIndex);
  static std::optional<RewardElement> GetStarReward();
  // The non-negative amounts of that type still pending.
  static int GetRewardAmount(RewardType rewardType);
  static int RewardsAmount() { return static_cast<int>(State().rewards.size()); }
  static const std::vector<RewardElement>& Rewards() { return State().rewards; }
  static const std::vector<RewardElement>& AnimatedRewards() { return State().animatedRewards; }

  static std::vector<EventEntitiesData>& EventEntities() { return State().eventEntities; }
  static void SetEventEntities(std::vector<EventEntitiesData> entities) { State().eventEntities = std::move(entities); }
  // Adds to the queued entry of the same event, or appends.
  static void AddEventEntities(const std::vector<EventEntitiesData>& entities);
  static int GetEventEntityAmount(const std::string& eventId);
  static bool& X2WasActive() { return State().x2WasActive; }

  // Empties the three lists; ids keep counting.
  static void ResetRewards();
  // ResetRewards, then every profile view shows the stored profile.
  static void ResetRewardsAndUpdateUserData();
  // Presents the plain rewards (then the event gains) after `delay` seconds through the
  // presenter; without one they land at once.
  static void ShowReward(float delay);
  // Presents at once every reward of one building (-1: every one with no building and no event
  // step), the way ShowReward presents the plain ones. The meta's progress bar and building
  // views show them as they come.
  static void ShowBuildingRewards(int buildingIndex);

  // The scene's flights: presents one element (it stays pending until it lands) or one gain.
  static inline std::function<void(const RewardElement&)> presentReward;
  static inline std::function<void(const EventEntitiesData&)> presentEventEntity;
  // Hears every element as it is presented, with or without a presenter.
  static inline std::function<void(const RewardElement&)> rewardShown;

  // Installs the queue as the rewards presentation of the profile manager and of the shell.
  static void Install();
  // Tests: empties the queue and restarts the ids.
  static void ResetForTests();

 private:
  struct QueueState {
    int lastRewardId = 0;
    std::vector<RewardElement> rewards;
    std::vector<RewardElement> animatedRewards;
    std::vector<EventEntitiesData> eventEntities;
    bool x2WasActive = false;
  };
  static QueueState& State();
  static void Append(RewardElement element);
  static void PresentQueued();
  template <class Pred>
  static void PresentWhere(Pred which);
};
