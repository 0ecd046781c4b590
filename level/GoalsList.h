// The goals and moves of the running level: one entry per goal of the level record, each with a
// current count (what the board has removed) and a shown count (what has landed on the panel),
// the moves left, and whether the level is a bonus level (a coin goal).
//
//   GoalsList* goals = panel->AddComponent<GoalsList>();
//   goals->scheduleFieldCheck = [&] { board.CheckWithDelay(*activeField); };
//   goals->SetupGoals(level);
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "field/BoardEnums.h"
#include "field/GameFieldSaveData.h"

struct GoalsListItem {
  GameItem gameItem = GameItem::None;
  ItemColor itemColor = ItemColor::None;
  int animatedCountLeft = 0;  // shown
  int currentCountLeft = 0;
  bool bonusLevel = false;  // a coin entry: counts up from 0, never done

  bool Open() const { return currentCountLeft > 0 || bonusLevel; }
};

class GoalsList : public engine::Component {
 public:
  // The active field schedules its calm check (set by the level flow).
  std::function<void()> scheduleFieldCheck;
  // Told after every spent move (the counters and the start-bonus check of the level flow).
  std::function<void()> onMoveSpent;
  // Sounds of the panel: name, volume.
  std::function<void(const char*, float)> playSound;
  // An entry's pulse ("Pick"), 0.07 s before its flight lands.
  std::function<void(int entry)> onPick;
  // The final blast runs: no few-moves warning.
  bool finalBlastRunning = false;
  bool lowAmount = false;  // the moves display's few-moves look

  // The goal a removed item counts for.
  static std::pair<GameItem, ItemColor> MapGoal(GameItem gameItem, ItemColor itemColor);
  // The count of a goal written with count 0: taken from the level's existing cells.
  static int AutomaticCount(const GameFieldSaveData& level, const LevelGoal& goal);

  void SetupGoals(const GameFieldSaveData& level);
  void ClearGoals();
  void AddGoal(GameItem gameItem, ItemColor itemColor, int actualCount);
  void CopyGoals(const GoalsList& origin);

  // Counts removed items against their goal; the shown count follows after `delay`.
  void UpdateGoal(GameItem gameItem, ItemColor itemColor, int removedCount, float delay);
  bool ContainsGoal(GameItem gameItem, ItemColor itemColor) const;
  std::vector<GoalsListItem> GetUnassembledGoals() const;
  // Kinds of the entries whose current count is above 0.
  std::vector<GameItem> GetCurrentGoals() const;
  int GetCoinsAmount() const;
  bool AllGoalsAnimated() const;

  int MovesLeft() const { return movesLeft_; }
  void SetMovesLeft(int moves);
  bool MovesOut() const { return movesLeft_ <= 0; }
  bool BonusLevel() const { return bonusLevel_; }
  bool VisualGoalsComplete() const { return visualGoalsComplete_; }
  bool CurrentGoalsComplete() const { return currentGoalsComplete_; }
  int MovesDone() const { return movesDone_; }
  void DecreaseMovesCount();
  void IncreaseMovesCount(int n);
  void CheckMovesCountAnimation();

  // The coin counter of the final blast.
  void ShowCoin();
  // The coin entry takes the level's coin reward at once (the panel counts its text up to it).
  void AnimateCoins(int amount);
  void UpdateCoin(int coinsAmount) { UpdateGoal(GameItem::Coin, ItemColor::None, coinsAmount, 0); }

  const std::vector<GoalsListItem>& items() const { return items_; }

  void OnEnable() override;

 private:
  // The entry a removed kind counts for: the first open match, else the first match.
  int FindEntry(GameItem gameItem, ItemColor itemColor) const;
  static void Change(int& count, bool up, int amount);
  // Both completion flags from the counts.
  void RefreshFlags();

  std::vector<GoalsListItem> items_;
  int movesLeft_ = 0;
  int movesDone_ = 0;
  bool bonusLevel_ = false;
  bool visualGoalsComplete_ = false;
  bool currentGoalsComplete_ = false;
  unsigned generation_ = 0;  // bumped when the entries are replaced: pending counts drop
};
