// What the board's data rules ask of their neighbours: the state of item and cell views, and
// whether the running level is over. The live board answers from its views and the level flow;
// without them (field construction, the reshuffle's trials, tests) every answer is the one of a
// board at rest: items without a view join matches like resting ones.
#pragma once

#include "engine/core/Math.h"

class CellData;
class ItemData;

class IItemViewState {
 public:
  virtual ~IItemViewState() = default;
  virtual bool HasView(const ItemData& item) const = 0;
  // Rested long enough after falling or moving.
  virtual bool LongIdle(const ItemData& item) const = 0;
  virtual bool IsCalm(const ItemData& item) const = 0;
  // The view waits for its record to be removed.
  virtual bool WillRemoved(const ItemData& item) const = 0;
  virtual bool IsFall(const ItemData& item) const = 0;
  virtual bool CellHasView(const CellData& cell) const = 0;
  virtual engine::Vector2 CellWorldPosition(const CellData& cell) const = 0;
};

// The slice of the level flow that board data reads.
class ILevelState {
 public:
  virtual ~ILevelState() = default;
  virtual bool GameOver() const = 0;
};

// The neighbours of one field's data; null members mean "not there" (a board at rest).
struct BoardSeams {
  const IItemViewState* views = nullptr;
  const ILevelState* level = nullptr;
};

class GameField;
class ItemView;

// The slice of the level flow that the live field's every-frame update and its check drive.
// The defaults are a level that plays freely: never over, shown, one part, no goals, moves
// that never run out.
class ILevelFlow : public ILevelState {
 public:
  bool GameOver() const override { return LevelOver(); }
  virtual bool LevelOver() const { return false; }
  // The level takes player moves now (appearance done, goals open, moves left, no part change).
  virtual bool InputOpen() const { return true; }
  virtual bool FieldAppearanceComplete() const { return true; }
  virtual bool FieldPartChangeInProcess() const { return false; }
  // The flow waits for this field to calm down before it changes to the next part.
  virtual bool FieldCalmWaitingForPartChange() const { return false; }
  virtual void ChangeFieldPart() {}
  // Moves on to the next part when this one has no goals left; true when a change started.
  virtual bool CheckActiveFieldPartForGoals() { return false; }
  virtual bool VisualGoalsComplete() const { return false; }
  virtual bool CurrentGoalsComplete() const { return false; }
  virtual bool MovesOut() const { return false; }
  virtual bool BonusLevel() const { return false; }
  virtual bool AllGoalsAnimated() const { return true; }
  virtual void DecreaseMovesCount() {}
  virtual void LevelComplete() {}
  virtual void LevelLose(bool shuffleLose) { (void)shuffleLose; }
  // The level's end for analytics: "complete" or "fail".
  virtual void ReportLevelFinish(const char* result) { (void)result; }
  // Places the start bonuses that waited for the field check.
  virtual void CreateStartBonuses() {}
};

// What the live field asks of the bonus hub. The defaults: nothing flies, nothing fires.
class IBonusHub {
 public:
  virtual ~IBonusHub() = default;
  virtual bool ColorBombActivated() const { return false; }
  virtual float ColorBombDestroyTimer() const { return 0; }
  virtual bool AirplaneTargetsExist() const { return false; }
  // Fires a colour bomb swapped with a coloured piece (the data are already exchanged).
  virtual void ActivateColorBomb(GameField& field, ItemView& item, ItemView& item2) {
    (void)field, (void)item, (void)item2;
  }
  // Seconds until the combination of two bonuses just made has fired.
  virtual float ComboActivationDelay() const { return 0; }
};

// The once-per-move rules of the obstacles (jelly growth, bushes, compasses, snails).
class IObstacleRules {
 public:
  virtual ~IObstacleRules() = default;
  virtual void UpdateAfterMove(GameField& field) = 0;
};
