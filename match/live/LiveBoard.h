// The match engine behind a field's views: swaps from the board input, match finding on the
// moved pieces and the deaths they cause. Hits on neighbours, plates and covers are hooks that
// the hit dispatch fills; bonus matches hand their cells to `bonusMaker`.
//
//   LiveBoard board;                 // outlives every field that points at it
//   field->liveBoard = &board;
#pragma once

#include <map>
#include <vector>

#include "field/BoardEnums.h"
#include "field/BoardSeams.h"
#include "field/ILiveBoard.h"
#include "field/LiveBoardHooks.h"
#include "match/live/MultiCellRules.h"
#include "match/live/ObstacleRules.h"

class CellData;
class CellView;
class IBoosterInput;
class GameField;
class ItemData;
class ItemView;
class WallData;

// Where a bonus match goes: merges `dieCells` into a new `bonus` in `bonusCell`.
class IBonusMaker {
 public:
  virtual ~IBonusMaker() = default;
  virtual void MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) = 0;
};

// Where the player's taps on a bonus and the swaps with a bonus go.
class IBonusActivator {
 public:
  virtual ~IBonusActivator() = default;
  // The tap on the bonus of `cell`; true when it fired (the tap is a move).
  virtual bool ActivateBonus(GameField& field, CellData& cell) = 0;
  // A bonus swapped with a plain piece reached its match check.
  virtual void ActivateOnMatchFind(GameField& field, CellData& cell) = 0;
  // Two swapped bonuses; true when a combination took them.
  virtual bool MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) = 0;
  // The dish's fuse burnt down.
  virtual void ActivateDish(GameField& field, ItemView& dish) = 0;
};

class LiveBoard : public ILiveBoard, public IItemViewState {
 public:
  IBonusMaker* bonusMaker = nullptr;          // not owned; without one the merged pieces just die
  IBonusActivator* bonusActivator = nullptr;  // not owned; without one bonuses do not fire
  // Not owned; set before Attach. Without a flow the level plays freely; without a hub no
  // bonus flies or fires; without obstacle rules the once-per-move update only clears its flags.
  ILevelFlow* levelFlow = nullptr;
  IBonusHub* bonusHub = nullptr;
  IObstacleRules* controllerRules = nullptr;
  IBoosterInput* boosters = nullptr;  // not owned; with the hand selected a swap needs no match
  int movesTaken = 0;
  int reshuffles = 0;         // reshuffles the field check asked for
  int controllerUpdates = 0;  // once-per-move obstacle updates run
  // Chips killed per colour (the level's counters).
  int chipKills[8] = {};
  std::map<GameItem, int> killsByKind;  // every item killed, by kind
  int checksRun = 0;                    // field checks that found the field calm
  HitHooks* hitHooks = nullptr;         // not owned; the plain rules without one
  // The obstacles' own rules come first; they hand everything else on to `hitHooks`.
  ObstacleRules obstacleRules;
  MultiCellRules multiCellRules;        // behind the obstacle rules: snail, plaids, bulbs, column
  IHitObserver* hitObserver = nullptr;  // not owned; watches every hit and death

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
  void ItemCreated(GameItem kind, engine::Vector3 position) override { Hooks().CountGameItemInit(kind, position, 1); }

  // A given item generated in the cell, falling in from above when `setPositionOverGenerator`.
  ItemView* GenerateItem(GameField& field, ItemData* item, CellData& cell, bool setPositionOverGenerator,
                         float fallingDistance);
  // The check 0.5 s after the last call of CheckWithDelay.
  void Check(GameField& field);
  // Nothing moves, nothing waits to be removed, and some piece can be played. A running colour
  // bomb counts as calm with `colorBombCheck`.
  bool FieldIsCalm(GameField& field, bool colorBombCheck = false) const;

  // The field's every-frame watch (run by its LiveFieldLoop).
  void UpdateField(GameField& field, float deltaTime);
  void UpdateControllers(GameField& field);
  // A new player move: a pending controller update runs now, then the move is marked.
  void SpeedUpControllersTimer(GameField& field);
  void ResetControllersTime(GameField& field, bool stoppedByAirplane);
  void ShuffleLose(GameField& field);

  // Bonuses that may fire: a bonus view not yet activated, no chain, ice or cloud of more than
  // one life over it.
  bool AllowToActivateBonus(const CellData* cell) const;
  bool HasAnyBonus(GameField& field) const;
  int BonusesAmount(GameField& field) const;
  // The i-th such bonus in cell order fires after i x 0.1 s.
  void ActivateAllBonuses(GameField& field);
  void ResetBonusesMatchFinding(GameField& field);
  // No group forms any more on this field.
  void PauseMatch(GameField& field);

  ILevelFlow& Flow() const;
  IBonusHub& Hub() const;

  bool HasView(const ItemData& item) const override;
  bool LongIdle(const ItemData& item) const override;
  bool IsCalm(const ItemData& item) const override;
  bool WillRemoved(const ItemData& item) const override;
  bool IsFall(const ItemData& item) const override;
  bool CellHasView(const CellData& cell) const override;
  engine::Vector2 CellWorldPosition(const CellData& cell) const override;

  // The rules in front of `hitHooks`, for the bonuses' own hit and goal calls.
  HitHooks& Rules() { return Hooks(); }
  MultiCellRules& MultiCell() {
    Hooks();
    return multiCellRules;
  }

  void SwipeCells(GameField& field, CellData& cell, CellData& replaceCell);
  void FindMatch(GameField& field, CellData& cell, const std::vector<CellData*>* swipeCells);
  bool MakeCombinations(GameField& field, const std::vector<CellData*>& matchedCells,
                        const std::vector<CellData*>* swipeCells);
  void SimpleDie(GameField& field, const std::vector<CellData*>& dieCells);
  void DieWithMatch3Bonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonusItem,
                          bool hitAround);
  void CountChipKill(const ItemData& data);

  // Hit dispatch (LiveBoardHits.cpp). Every hit acts on the data at once; `animationDelay` /
  // `delay` is when the view reacts, `dataRemoveDelay` when a dead record leaves its cell.
  // One blast on one cell (lines, bombs, the colour bomb, the airplane, the hammer with kind
  // None): the plate, then the covers of a blocked cell, else bulbs, else the item; a bonus
  // there fires. Returns hitDelay.
  float HitCell(GameField& field, GameItem bonus, CellData& cell, float hitDelay, float dataRemoveDelay);
  // Side hits of a match or blast at `cell` on its neighbours.
  void HitAround(GameField& field, CellData& cell, ItemColor color);
  void HitAroundWithDelay(GameField& field, CellData& cell, float delay);
  void HitPlate(GameField& field, CellData& cell, float delay);
  // One hit on the covers of a cell: a cloud or a shutter shields what lies below; chain, ice
  // and jelly are hit in one call.
  void HitBlock(GameField& field, CellData& cell, float delay);
  void HitItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay);
  void HitWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay);
  // The walls above, below, right and left of a cell (the hammer, the airplane).
  void HitWalls(GameField& field, CellData& center);
  void KillWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay);
  // Carpet spread by a match: when one of its cells lies on carpet, every other cell of it
  // that may hold carpet gets one.
  void HitCarpet(GameField& field, const std::vector<CellData*>& cells);
  // A new carpet in the cell, shown and counted for the carpet goal.
  void CreateCarpet(GameField& field, CellData& cell);
  // `side`: the side the carpet spreads toward, seen from the cell it comes from (None: no cell).
  void CreateCarpet(GameField& field, CellData& cell, Side side);
  // The developer build's right click: whatever lies in the cell is hit or removed.
  void DestroyItemByRightClick(GameField& field, CellData& cell);
  // The lives display of a hit view shows `lives` after `delay`; then a stone at one life is
  // hit again and a mushroom's group may die. `record` is null for walls.
  void DecreaseLive(GameField& field, ItemData* record, ItemView* view, int lives, float delay);

  // A dead record's slot is cleared after `delay` of game time.
  void RemoveCloudData(GameField& field, ItemData* cloud, float delay);
  void RemoveShutterData(GameField& field, CellData& cell, float delay);
  void RemoveChainData(GameField& field, CellData& cell, float delay);
  void RemoveIceData(GameField& field, ItemData* ice, float delay);
  // Also switches the jelly controller off with the field's last jelly.
  void RemoveJellyDataFromCell(GameField& field, CellData& cell, float delay);
  // Also checks the goals again: a plate goal may be complete now.
  void RemovePlateDataFromCell(GameField& field, CellData& cell, float delay);
  void RemoveSnailData(GameField& field, CellData& cell, float delay);
  void RemoveBulbData(GameField& field, ItemData* bulbs, float delay);
  // Waits `delay` plus the wall's own data-remove delay.
  void RemoveWallData(GameField& field, WallData* wall, float delay);

 private:
  void MoveChipToCell(GameField& field, ItemView* movedItem, CellData* cell, bool topChip, float delay);
  void MoveChipToBlockedCell(GameField& field, ItemView* movedItem, CellData* cell);
  void FakeMove(GameField& field, CellData* cell1, CellData* cell2, bool topChip, bool checkCombination);
  void ActivateColorBomb(GameField& field, ItemView* item, ItemView* item2);
  void TakeMove(GameField& field);
  void ScaleTween(ItemView* movedItem, float scale, float delay, float duration);
  void AddGravity(ItemView* view);
  HitHooks& Hooks() {
    multiCellRules.next = hitHooks;
    obstacleRules.next = &multiCellRules;
    return obstacleRules;
  }
  // One life off a cover or plate (the view's wave guard set, its lives display told). True when
  // that was the last: the record is killed, leaves `itemsData` (counted for its goal when
  // asked) and its view dies after `delay`; clearing the slot is the caller's.
  bool TakeLayerLife(GameField& field, ItemData& layer, ItemView& view, float delay, bool countsForGoal);
  void FireBonus(GameField& field, ItemData& bonus, float delay, GameItem blast);
  void CountGoals(GameField& field, ItemData& item, ItemView* view, float animationDelay);
  // The shutter step of HitBlock; false when the call goes on to the layers below.
  bool HitShutter(GameField& field, CellData& cell, float delay);
  void RemovePlaceholder(GameField& field, ItemData* placeholder);
  bool Predict(GameField& field, CellData* origin, CellData* replacing, std::vector<CellData*>* cellsForRemove);
};
