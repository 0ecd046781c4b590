// The memory of the airplanes in flight on one field part: the pieces and cells they fly to, the
// cells their landing blast or line will sweep (so later airplanes choose elsewhere), the target
// choice of plain airplanes and of airplanes carrying a bomb or a line, the questions those
// choices ask the board, and the hits an airplane makes around its cell as it takes off.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "field/BoardEnums.h"

class CellData;
class FieldData;
class GameField;
class ItemData;
class ItemView;
class SnailData;

// One open goal: a kind and a colour (None unless the goal has one).
struct AirplaneGoal {
  GameItem gameItem = GameItem::None;
  ItemColor itemColor = ItemColor::None;
  bool operator==(const AirplaneGoal&) const = default;
};

// What an airplane flies to: a piece, or a cell.
struct AirplaneTarget {
  ItemData* item = nullptr;
  CellData* cell = nullptr;
  bool Empty() const { return !item && !cell; }
};

// What the target choice reads of the board beyond its data: item views and the obstacles'
// own rules. Tests and the obstacles' rules override it.
class AirplaneBoardQueries {
 public:
  virtual ~AirplaneBoardQueries() = default;
  virtual ItemView* ViewOf(const ItemData* item) const;
  // Not killed, its view exists and is not being removed.
  bool Live(const ItemData* item) const;
  bool BeingRemoved(const ItemData* item) const;
  bool DamageReceived(const ItemData* item) const;
  // The snail waits in front of an obstacle.
  virtual bool SnailNextCellBlocked(const SnailData&) const { return false; }
  virtual bool CellAvailableForCarpet(const CellData* cell) const;
  virtual bool CellAvailableForSnail(const CellData* cell) const;
  virtual bool BulbWhole(const CellData* cell, FieldData& data) const;
  virtual bool MultiCellOrigin(CellData* cell, FieldData& data) const;

  static AirplaneBoardQueries& Default();
};

class FlyBonusActivator {
 public:
  using Cells = std::vector<CellData*>;
  explicit FlyBonusActivator(GameField& field);

  const AirplaneBoardQueries& Queries() const { return queries ? *queries : AirplaneBoardQueries::Default(); }
  AirplaneBoardQueries* queries = nullptr;  // not owned; the default without one

  // The live target lists; the airplane prunes them when it lands or changes target.
  std::vector<ItemData*> flyBonusTargets;  // pieces plain airplanes fly to
  Cells flyBonusCellsAims;                 // cells plain airplanes fly to
  Cells targetCellsBombs;                  // landing cells of bomb airplanes
  // Landing cells of line airplanes with their direction (true: horizontal); one entry per
  // airplane, so two airplanes on one cell keep the cell held until both have landed.
  std::vector<std::pair<CellData*, bool>> targetCellsLines;
  std::vector<int> flowerGroups;

  bool AirplaneTargetsExist() const;
  // Every cell a new airplane leaves alone (a cell may occur more than once).
  Cells FlyBonusIgnoredCells();
  void RemoveItemTarget(const ItemData* item);
  void RemoveCellTarget(const CellData* cell);
  void RemoveBombTarget(const CellData* cell);
  void RemoveLineTarget(const CellData* cell);

  void AddFlowerGroup(const ItemData* data);
  void ResetFlowerGroups() { flowerGroups.clear(); }
  bool AddFlowerToAimsForFlyingBomb() const { return !flowerGroups.empty(); }

  // Target choice of a plain airplane: never empty (at worst its own cell).
  AirplaneTarget FindTargetForFlyBonus(ItemData& flyBonusData, std::vector<AirplaneGoal> activeGoals);
  // Landing cells of bomb and line airplanes; never null on a field with a cell.
  CellData* FindTargetForFlyBonusForBomb(ItemData& flyBonusData, const std::vector<AirplaneGoal>& goals);
  CellData* FindTargetForFlyBonusInLine(bool horizontal, ItemData& flyBonusData,
                                        const std::vector<AirplaneGoal>& goals);

  // Take-off hits.
  Cells GetHitCellsForFlyBonus(CellData& cell);
  void HitAroundFlyBonus(CellData& cell);
  void HitFlyBonusCell(CellData& cell);
  // An airplane that carries carpet lays it on a cell that can take it.
  void SpreadCarpet(ItemData& airplaneRecord, CellData& cell);

  // Candidate queries.
  ItemData* GetRandomItemData(GameItem gameItem, ItemColor itemColor, const Cells& ignoredCells);
  std::vector<ItemData*> GetAllItems(GameItem gameItem, ItemColor itemColor) const;
  void CheckFieldForBlockedCellsAndChips(Cells& blockers, Cells& chipsAndBonuses);
  CellData* GetRandomCellForFlyBonus();
  CellData* GetRandomExistedCell(CellData* ignoredCell);
  std::vector<AirplaneGoal> GetPlaidsTargets(const std::vector<AirplaneGoal>& currentTargets) const;
  // The cells an artefact passes while falling, topmost first; a portal chain that leads back
  // to a cell already on the path ends the path there.
  Cells GetCellsUnderArtefact(CellData& cell);
  ItemData* GetRandomDataForSnail(const Cells& ignoredCells);
  ItemData* GetBlockerDataForFlyBonus(CellData* cell) const;
  // An obstructing cell stops an artefact's fall.
  bool Obstructing(const CellData& cell) const;

  // Line cover of a landing cell: the row or column stretch to the nearest dynamic blockers.
  Cells LineCover(CellData* cell, bool horizontal) const;
  const Cells& BombCells(const CellData* cell) const;
  const std::vector<Cells>& Lines(bool horizontal) const { return horizontal ? horizontalLines_ : verticalLines_; }

  // Scoring helpers of the bomb and line choice.
  int AddAmount(CellData* cell, const AirplaneGoal& goal);
  CellData* GetCellWithGoal(const Cells& cells, const std::vector<AirplaneGoal>& goals, const ItemData& flyBonusData);

 private:
  FieldData& Data() const;
  GameField& field_;
  // The cells within a bomb's reach of each cell (by cell index), found when first asked.
  mutable std::vector<Cells> bombReach_;
  mutable std::vector<bool> reachDone_;
  mutable std::vector<engine::Vector3> reachAt_;
  mutable std::unordered_map<long long, std::vector<size_t>> reachBuckets_;
  std::vector<Cells> verticalLines_, horizontalLines_;
  std::vector<const ItemData*> ignoredItems_;  // multi-cell items counted in one scoring

  // Single chooser.
  std::vector<AirplaneGoal> CheckFieldForGoals(ItemData& flyBonusData, const std::vector<AirplaneGoal>& activeGoals,
                                               std::vector<ItemData*>& ignoredArtefacts);
  AirplaneTarget FindTargetForGoal(ItemData& flyBonusData, const AirplaneGoal& goal);
  AirplaneTarget FindTargetForArtefact(ItemData& flyBonusData, const std::vector<ItemData*>& ignoredArtefacts);
  AirplaneTarget AddItemTarget(ItemData* item);
  bool CarpetCandidate(const CellData& cell, bool carrying, const Cells& ignored) const;

  // Bomb and line chooser.
  struct Preparation {
    std::vector<AirplaneGoal> goals;
    Cells ignored, nearPath, farPath, blockedArtefacts, blockers;
    bool carpetGoal = false;
  };
  Preparation Prepare(const std::vector<AirplaneGoal>& panelGoals, bool lineChoice);
  CellData* FindCellWithMaxBlockers(const Cells& best, const std::vector<std::pair<CellData*, int>>& blockers,
                                    const std::vector<AirplaneGoal>& goals, const ItemData& flyBonusData);
  CellData* Fallback(const ItemData& flyBonusData);
  int CarpetWalk(const Cells& line, size_t i, bool carrying, const Cells& ignored) const;
  bool CountOnce(const ItemData* item);

  // Artefact paths.
  void CellsInColumn(int startX, int startY, const Cells& ignored, Cells& out, std::vector<const CellData*>& visited);
  void DiagonalCells(CellData* cell, const Cells& ignored, Cells& out, std::vector<const CellData*>& visited);
};
