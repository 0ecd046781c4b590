// The hit rules' goal calls and destroyed-item counts, answered by the running level's goals
// panel, event counts and field parts; every other call goes on to `next` (the obstacles' rules),
// or to the plain rules without one.
#pragma once

#include <map>

#include "engine/core/Object.h"
#include "field/ForwardingHitHooks.h"
#include "level/EventCountTexts.h"
#include "protocol/ServerEnums.h"

class GameController;
class GoalsList;
class LiveBoard;

class GoalHitHooks : public ForwardingHitHooks {
 public:
  GameController* controller = nullptr;  // not owned
  // The level's event counts (not owned): destroyed items are counted here.
  std::map<EventEntityType, int>* events = nullptr;
  // The floating texts of what was counted (none in tests and tools).
  engine::Ref<EventCountTexts> texts;

  // Puts the level behind `board`: its flow, and these hooks in front of the ones it had
  // (bonuses, obstacle rules), which get every call that is not a goal call.
  void Install(LiveBoard& board, GameController& level);

  bool ContainsGoal(GameItem gameItem, ItemColor itemColor) override;
  void UpdateGoal(GameItem gameItem, ItemColor itemColor, int removedCount, float delay) override;
  std::vector<std::pair<GameItem, ItemColor>> UnassembledGoals() override;
  void CheckGoals() override;
  void CheckGoalsWithDelay() override;
  void CountGameItemKill(GameItem gameItem, ItemColor itemColor, engine::Vector3 position, int amount,
                         float delay) override;
  void CountGameItemInit(GameItem gameItem, engine::Vector3 position, int amount) override;
  void CountGameItemAffectedByRainbow(engine::Vector3 position, int amount) override;

 private:
  GoalsList* Goals() const;
};
