// The run's reward queue as every layer calls it. The queue itself (its rules, its pending
// amounts and the presentation that flies the icons) lives with the live-ops features, which
// install it at start-up; these calls forward to it. Without an installed queue they do nothing.
//
//   RewardItemsAnimationController::AddReward(RewardType::Gold, 50, -1);
//   RewardItemsAnimationController::GetRewardAmount(RewardType::Gold);   // 50 until it lands
//   RewardItemsAnimationController::ShowReward(0);   // the scene's presenter flies it
//
// A reward enters `Rewards()` (to present) and `AnimatedRewards()` (still on its way) together,
// leaves the first when it is presented and the second when its icon lands or its counter starts
// counting. The profile counters show the stored value minus what is still pending.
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
  std::vector<std::string> itemsIds;
  std::string eventId;  // empty: no event step
  int eventRewardIndex = 0;

  bool Plain() const { return buildingIndex == -1 && eventId.empty(); }
};

// The queue and its presentation, as the live-ops layer implements them.
class IRewardQueue {
 public:
  virtual ~IRewardQueue() = default;
  virtual void AddReward(RewardType rewardType, int amount, int buildingIndex,
                         const std::vector<std::string>* itemsIds) = 0;
  virtual void AddReward(const EventRewardsData& eventRewards) = 0;
  virtual void RemoveReward(int rewardId) = 0;
  virtual void RemoveRewardWithType(RewardType rewardType) = 0;
  virtual std::optional<RewardElement> GetGoldReward(int buildingIndex) = 0;
  virtual std::optional<RewardElement> GetStarReward() = 0;
  virtual int GetRewardAmount(RewardType rewardType) = 0;
  virtual const std::vector<RewardElement>& Rewards() = 0;
  virtual const std::vector<RewardElement>& AnimatedRewards() = 0;
  virtual std::vector<EventEntitiesData>& EventEntities() = 0;
  virtual void AddEventEntities(const std::vector<EventEntitiesData>& entities) = 0;
  virtual int GetEventEntityAmount(const std::string& eventId) = 0;
  virtual bool& X2WasActive() = 0;
  virtual void ResetRewards() = 0;
  virtual void ShowReward(float delay) = 0;
  virtual void ShowBuildingReward(int buildingIndex) = 0;
  virtual void ShowEventRewards(const std::string& eventId, int eventRewardIndex) = 0;
  virtual void ResetForTests() = 0;
};

class RewardItemsAnimationController {
 public:
  static void AddReward(RewardType rewardType, int amount, int buildingIndex,
                        const std::vector<std::string>* itemsIds = nullptr);
  // Every reward of the event's reward steps, with the event id and step; gold is not merged.
  static void AddReward(const EventRewardsData& eventRewards);
  static void RemoveReward(int rewardId);
  static void RemoveRewardWithType(RewardType rewardType);
  static std::optional<RewardElement> GetGoldReward(int buildingIndex);
  static std::optional<RewardElement> GetStarReward();
  // The non-negative amounts of that type still pending.
  static int GetRewardAmount(RewardType rewardType);
  static int RewardsAmount() { return static_cast<int>(Rewards().size()); }
  static const std::vector<RewardElement>& Rewards();
  static const std::vector<RewardElement>& AnimatedRewards();

  static std::vector<EventEntitiesData>& EventEntities();
  static void SetEventEntities(std::vector<EventEntitiesData> entities) { EventEntities() = std::move(entities); }
  // Adds to the queued entry of the same event, or appends.
  static void AddEventEntities(const std::vector<EventEntitiesData>& entities);
  static std::optional<EventEntitiesData> GetEventEntity(const std::string& eventId);
  static int GetEventEntityAmount(const std::string& eventId);
  static bool& X2WasActive();

  // Empties the three lists; ids keep counting.
  static void ResetRewards();
  // ResetRewards, then every active profile view shows the stored profile.
  static void ResetRewardsAndUpdateUserData();
  // The scene's presenter presents the plain rewards, then the event gains, starting after
  // `delay` seconds; in a scene without one the queue waits for the next scene's.
  static void ShowReward(float delay);
  // The scene's presenter presents at once every reward of one building.
  static void ShowBuildingRewards(int buildingIndex);
  // The rewards of one event reward step, `rewardShowDelay` apart.
  static void ShowEventRewards(const std::string& eventId, int eventRewardIndex);

  // Hears every element as it is presented.
  static inline std::function<void(const RewardElement&)> rewardShown;

  // The live-ops layer's queue; the last one installed serves.
  static void SetQueue(IRewardQueue* queue);
  static IRewardQueue* Queue();
  // Installs the queue as the rewards presentation of the profile manager and of the shell.
  static void Install();
  // Tests: empties the queue and restarts the ids.
  static void ResetForTests();
};
