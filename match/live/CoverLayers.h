// The field's controllers of the joined cover layers and their board rules: the plate and
// carpet redraws, the jelly growth (one cell per player move in which no jelly was hit), which
// cells take jelly, and the carpet that line bonuses lay.
//
//   JellyController::UpdateJelly(field);          // once per player move, by the controller update
//   CarpetRules::ActivateCarpetLine(field, cell, true, onCarpet);
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "field/BoardEnums.h"

namespace engine {
class SpriteRenderer;
}

class CellData;
class GameField;
class ItemData;

// The 3 x 3 block around a cell (its eight neighbours in code order, then the cell itself).
std::vector<CellData*> BlockAround(GameField& field, const CellData& cell);

class PlateController : public engine::Component {
 public:
  static PlateController& Of(GameField& field);
  void Start() override { UpdateAllPlateViews(); }
  void UpdateViewsAroundCell(const CellData& cell);
  void UpdateAllPlateViews();
};

class CarpetController : public engine::Component {
 public:
  static CarpetController& Of(GameField& field);
  void Start() override { UpdateAllCarpetViews(); }
  void UpdateViewsAroundCell(const CellData& cell);
  void UpdateAllCarpetViews();
};

class JellyUtils {
 public:
  // Growth (`isBarrelOfHoney` false): a live main item of an accepted kind on an unblocked cell.
  // A spill: an unblocked cell holding nothing, an empty cell or an accepted kind.
  static bool IsCellAvailableForJelly(const CellData* cell, bool isBarrelOfHoney);
  static bool IsItemAvailableForJelly(const ItemData* item, bool isBarrelOfHoney);
};

class JellyController : public engine::Component {
 public:
  // Jelly took a hit (or a spill happened) since the last growth step.
  bool damageRecieved = false;
  std::string jellyBubblePrefab;  // template of one decorative bubble
  // The bubbles of the bubble layers; the field's appearance fades them in to half opacity.
  std::vector<engine::Ref<engine::SpriteRenderer>> bubbles;
  struct CellForGrow {
    CellData* fromCell = nullptr;
    CellData* toCell = nullptr;
  };

  // The controller on the field's object, made when missing (on exactly when a cell has jelly).
  static JellyController& Of(GameField& field);
  // The once-per-move step: nothing before the field appeared or while the controller is off.
  static void UpdateJelly(GameField& field);
  // The neighbours (up, right, down, left) of the record's cell that take jelly, walls between
  // them counting for growth; `code` gets one "1" or "0" per side in that order.
  static std::vector<CellData*> CellsAvailableForJellyGrowth(GameField& field, const ItemData& data, std::string* code,
                                                             bool isBarrelOfHoney);

  void Start() override { UpdateAllJellyViews(); }
  void UpdateJelly();
  // Grows jelly by at most one cell: ordinary cells first, generator cells only when no other
  // may take it. False when nothing grew.
  bool IncreaseJelly();
  // Lays grown jelly in `toCell` (nothing when it has jelly) and raises the jelly goal by one.
  ItemData* CreateJellyByCoords(CellData* fromCell, CellData* toCell);
  void UpdateViewsAroundCell(const CellData& cell);
  void UpdateAllJellyViews();
  // Authoring: three drifting bubble layers under the controller's object, four bubbles for
  // each cell of an 11 x 9 grid, all transparent (396 in `bubbles`).
  void GenerateJellyBubbles();

 private:
  GameField* Field() const;
};

// Drifts its object left and right about its place, eased in and out, for as long as it lives.
class JellyBubblesMover : public engine::Component {
 public:
  float minX = -0.2f, maxX = 0.2f, minY = -0.1f, maxY = 0.1f, moveDuration = 5;
  bool moveToRight = false;
  void Move(float minX, float maxX, float minY, float maxY, float moveDuration, bool moveToRight);
  // Turns round and starts the next drift toward a random point on the new side.
  void ChangeDirection();
};

class CarpetRules {
 public:
  // The line of a line bonus from `bonusCell`: each cell it reaches is checked for carpet after
  // the line's delay to it.
  static void ActivateCarpetLine(GameField& field, CellData& bonusCell, bool horizontal, bool activateOnCarpet);
  static void CheckCarpetWithDelay(GameField& field, ItemData& bonus, CellData* cell, float delay, Side side);
  // Carpet in `cell` after `delay`, where it may lie and is not yet (for blasts whose record may
  // be gone by then).
  static void LayCarpetWithDelay(GameField& field, CellData* cell, float delay, Side side);
  // A line reaching carpet marks its span; a marked bonus lays carpet on the free cells beyond
  // the span's ends (a line), or on every free cell it reaches (other kinds).
  static void CheckCarpet(GameField& field, ItemData* bonus, CellData* cell, Side side);
  // Marks a bonus that fires on carpet: its spans close on its own cell.
  static void SetCarpetDataForBonus(ItemData& bonus);
  static void SetDataForBonusByLineBonus(const CellData& cell, ItemData& damageBonus);
  // A combination on carpet (`activateOnCarpet`): carpet on the bonus cell and its four side
  // neighbours that may take it.
  static void CheckCarpetsBigLines(GameField& field, CellData& bonusCell, bool activateOnCarpet);
  // A dish any of whose cells lies on carpet is marked and carpets all its cells.
  static void CheckDishForCarpet(GameField& field, ItemData& dish, const std::vector<CellData*>& dishCells);
};
