// The match engine behind a field's views: swaps from the board input, match finding on the
// moved pieces and the deaths they cause. Hits on neighbours, plates and covers are hooks that
// the hit dispatch fills; bonus matches hand their cells to `bonusMaker`.
//
//   LiveBoard board;                 // outlives every field that points at it
//   field->liveBoard = &board;
#pragma once

#include <vector>

#include "board/BoardEnums.h"
#include "board/BoardSeams.h"
#include "board/ILiveBoard.h"

class CellData;
class CellView;
class GameField;
class ItemData;
class ItemView;

// Where a bonus match goes: merges `dieCells` into a new `bonus` in `bonusCell`.
class IBonusMaker {
 public:
  virtual ~IBonusMaker() = default;
  virtual void MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) = 0;
};

class LiveBoard : public ILiveBoard, public IItemViewState {
 public:
  IBonusMaker* bonusMaker = nullptr;  // not owned; without one the merged pieces just die
  int movesTaken = 0;
  // Chips killed per colour (the level's counters).
  int chipKills[8] = {};
  int checksRun = 0;  // field checks that found the field calm

  // Puts this board behind the field: its requests, the views' answers to the data rules, a
  // gravity on every item view, and the delayed field check.
  void Attach(GameField& field);

  bool InputAvailable(const GameField& field) const override;
  void SwipeCell(GameField& field, CellData& cell, SwipeDirection direction) override;
  void ActivateBonus(GameField& field, CellData& cell) override;
  void KillItem(GameField& field, ItemData* item, float hitDelay, float removeDelay, bool checkGoals) override;
  void CheckWithDelay(GameField& field) override;
  void ActivateDish(GameField& field, ItemView& dish) override;
  void GenerateItem(GameField& field, CellData& cell, bool setPositionOverGenerator, float fallingDistance) override;

  // A given item generated in the cell, falling in from above when `setPositionOverGenerator`.
  ItemView* GenerateItem(GameField& field, ItemData* item, CellData& cell, bool setPositionOverGenerator,
                         float fallingDistance);
  // The check 0.5 s after the last call of CheckWithDelay.
  void Check(GameField& field);
  // Nothing moves, nothing waits to be removed, and some piece can be played.
  bool FieldIsCalm(GameField& field) const;

  bool HasView(const ItemData& item) const override;
  bool LongIdle(const ItemData& item) const override;
  bool IsCalm(const ItemData& item) const override;
  bool WillRemoved(const ItemData& item) const override;
  bool IsFall(const ItemData& item) const override;
  bool CellHasView(const CellData& cell) const override;
  engine::Vector2 CellWorldPosition(const CellData& cell) const override;

  void SwipeCells(GameField& field, CellData& cell, CellData& replaceCell);
  void FindMatch(GameField& field, CellData& cell, const std::vector<CellData*>* swipeCells);
  bool MakeCombinations(GameField& field, const std::vector<CellData*>& matchedCells,
                        const std::vector<CellData*>* swipeCells);
  void SimpleDie(GameField& field, const std::vector<CellData*>& dieCells);
  void DieWithMatch3Bonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonusItem,
                          bool hitAround);
  void CountChipKill(const ItemData& data);

  // Hit dispatch for chips and single-cell obstacles. HitBlock takes one life of the cover
  // layers: a cloud shields what lies below it; chain, ice and jelly are hit in one call.
  void HitAround(GameField& field, CellData& cell, ItemColor color);
  void HitPlate(GameField& field, CellData& cell, float delay);
  void HitBlock(GameField& field, CellData& cell, float delay);
  void HitItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay);

 private:
  void MoveChipToCell(GameField& field, ItemView* movedItem, CellData* cell, bool topChip, float delay);
  void MoveChipToBlockedCell(GameField& field, ItemView* movedItem, CellData* cell);
  void FakeMove(GameField& field, CellData* cell1, CellData* cell2, bool topChip, bool checkCombination);
  void ScaleTween(ItemView* movedItem, float scale, float delay, float duration);
  void AddGravity(ItemView* view);
  // One life off a cover or plate in `slot`; at none the record leaves the field and the slot
  // empties after `removeDelay`. False when the layer could not be hit.
  bool HitLayer(GameField& field, CellData& cell, ItemData* CellData::*slot, float delay, float removeDelay,
                bool atOnce);
  void RemovePlaceholder(GameField& field, ItemData* placeholder);
  bool Predict(GameField& field, CellData* origin, CellData* replacing, std::vector<CellData*>* cellsForRemove);
};
