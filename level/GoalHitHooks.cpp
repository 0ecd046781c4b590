/*
 * Connects the board's hit rules to the running level: goal questions and goal updates go to the
 * level's goals list, and counted items go to the event counts and floating texts. Install has to
 * run first, since it sets the controller that the goal calls go through. Until then there are no
 * goals to find and goal updates and checks do nothing. The counting calls are also passed down
 * the chain of hooks, while the goal calls end here.
 */
#include "level/GoalHitHooks.h"

#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/LevelEvents.h"
#include "match/live/LiveBoard.h"

GoalsList* GoalHitHooks::Goals() const { return controller ? &controller->Goals() : nullptr; }

bool GoalHitHooks::ContainsGoal(GameItem gameItem, ItemColor itemColor) {
  GoalsList* goals = Goals();
  return goals && goals->ContainsGoal(gameItem, itemColor);
}

void GoalHitHooks::UpdateGoal(GameItem gameItem, ItemColor itemColor, int removedCount, float delay) {
  if (GoalsList* goals = Goals()) goals->UpdateGoal(gameItem, itemColor, removedCount, delay);
}

std::vector<std::pair<GameItem, ItemColor>> GoalHitHooks::UnassembledGoals() {
  std::vector<std::pair<GameItem, ItemColor>> open;
  if (GoalsList* goals = Goals())
    for (const GoalsListItem& g : goals->GetUnassembledGoals()) open.emplace_back(g.gameItem, g.itemColor);
  return open;
}

void GoalHitHooks::CheckGoals() {
  if (controller) controller->CheckActiveFieldPartForGoals();
}

void GoalHitHooks::CheckGoalsWithDelay() {
  if (controller) controller->CheckActiveFieldPartForGoalsWithDelay();
}

void GoalHitHooks::CountGameItemKill(GameItem gameItem, ItemColor itemColor, engine::Vector3 position, int amount,
                                     float delay) {
  // The event counts and the texts are independent and each may be absent. The call is forwarded
  // either way, so the hooks behind still see the kill.
  if (events) LevelEvents::CountGameItemKill(*events, gameItem, itemColor, amount);
  if (EventCountTexts* t = texts.Get()) t->ItemsKilled(gameItem, itemColor, position, amount, delay);
  ForwardingHitHooks::CountGameItemKill(gameItem, itemColor, position, amount, delay);
}

void GoalHitHooks::CountGameItemInit(GameItem gameItem, engine::Vector3 position, int amount) {
  if (events) LevelEvents::CountGameItemInit(*events, gameItem, amount);
  if (EventCountTexts* t = texts.Get()) t->ItemCreated(gameItem, position, amount);
  ForwardingHitHooks::CountGameItemInit(gameItem, position, amount);
}

void GoalHitHooks::CountGameItemAffectedByRainbow(engine::Vector3 position, int amount) {
  if (events) LevelEvents::CountGameItemAffectedByRainbow(*events, amount);
  if (EventCountTexts* t = texts.Get()) t->AffectedByRainbow(position, amount);
  ForwardingHitHooks::CountGameItemAffectedByRainbow(position, amount);
}

void GoalHitHooks::Install(LiveBoard& board, GameController& level) {
  controller = &level;
  // Installing twice on the same board must not make these hooks their own next, or a forwarded
  // call would never end.
  if (board.hitHooks != this) next = board.hitHooks;
  board.hitHooks = this;
  board.levelFlow = &level;
}
