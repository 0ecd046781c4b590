// One field part on screen: its board data (built by FieldBuilder) and the scene objects that
// show it: a cell view per cell, an item view per item, walls, portals and plaids, placed
// around the field's origin. Moves go to the live board through `liveBoard`; without one the
// field is a picture and such requests are only logged.
//
//   GameField* field = GameField::Create(part, level.availableColors, parent);
//   field->CenterField();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "field/BoardEnums.h"
#include "field/CombinationPattern.h"
#include "field/FieldBuilder.h"
#include "field/FieldData.h"
#include "field/ILiveBoard.h"
#include "field/Move.h"

class CellView;
class IHintsLevelFlow;
class ItemView;
class ShuffleController;

class GameField : public engine::Component {
 public:
  int fieldWidth = 0;   // border included
  int fieldHeight = 0;  // border included
  bool fieldGenerated = false;
  std::unique_ptr<FieldData> fieldData;
  CombinationPatterns patterns;
  // Sibling controllers of the layers, switched on when the field has such a layer.
  engine::Ref<engine::Component> jellyController, bushController, plateController, carpetController, bonusesActivator;
  CompassArrowDirection compassArrowDirection = CompassArrowDirection::None;
  CompassArrowDirection nextCompassArrowDirection = CompassArrowDirection::None;
  bool startBonusesInProcess = false;
  bool showStartBonusesOnCheck = false;  // place pending start bonuses at the next field check
  std::vector<GameItem> startBonuses;
  std::vector<GameItem> stackBonuses;  // the win streak's, placed after the start bonuses
  float moveHelpTime = 5;
  float handHelpTime = 2;
  float stackBonusesDogShowTime = 1.3f;
  float stackBonusesShowDelay = 0.5f;
  int fieldPartIndex = 0;
  ILiveBoard* liveBoard = nullptr;  // not owned; outlives the field
  bool settled = true;              // construction settled every pass
  // Move hints and the reshuffle.
  float moveHelpTimer = 0;
  std::optional<Move> highlightedMove;
  float handHelpTimer = 0;
  engine::Ref<CellView> highlightedHandCell;
  int shuffleCounter = 0;                     // reshuffles in a row without a move found
  IHintsLevelFlow* hintsLevelFlow = nullptr;  // not owned; outlives the field
  engine::Ref<ShuffleController> shuffleController;

  template <class V>
  void Fields(V& v) {
    v("jellyController", jellyController);
    v("bushController", bushController);
    v("plateController", plateController);
    v("carpetController", carpetController);
    v("bonusesActivator", bonusesActivator);
    v("moveHelpTime", moveHelpTime);
    v("handHelpTime", handHelpTime);
  }

  // Builds a field object from the "GameField" template (a bare one when it is missing) under
  // `parent` and generates the part on it. Throws engine::DataError when the pattern text is
  // broken.
  // Without `shutterTexture` the shutters wait for UpdateShuttersTexture over every part built.
  static GameField* Create(const FieldPart& part, const AvailableColors& colors, engine::Transform* parent = nullptr,
                           bool shutterTexture = true);

  // Field construction: the data through FieldBuilder, then every view.
  void GenerateField(const FieldPart& part, const AvailableColors& fieldColors, bool shutterTexture = true);
  // Forgets the data and destroys every child object.
  void Clear();

  void UpdateCellsViews();
  void UpdateItemsViews();
  // Every shutter of the scene shares one texture grid and takes its drawing order.
  void UpdateShuttersTexture();
  // The same for the shutters of these fields only: one pass for a level of many parts.
  static void UpdateShuttersTexture(const std::vector<GameField*>& fields);
  void UpdateWallsViews();
  void UpdatePlaidsViews();
  void FieldGenerated();
  // Moves the field by minus the mean of its cell views' local positions, counted from 1.
  void CenterField();
  // Without the level flow's appearance wave every view is shown at once.
  void FieldAppearance(bool momental);
  void FieldDisappear();

  CellData* GetCellByCoord(int x, int y) const;
  std::vector<CellData*> GetCellsInRange(const CellData* startCell, const CellData* endCell) const;
  // An item made during play in the cell; nullptr for a cell that does not exist.
  ItemView* CreateItem(GameItem item, CellView* cellView, bool overrideExistItem);
  // Local position of the cell view of (x, y): (x - W, H - y, 0) with W, H the halved sizes.
  engine::Vector3 CellLocalPosition(int x, int y) const;
  // Items of a colour outside every plaid (the count of a plaid whose level count is 0).
  int CountPlaidGoals(ItemColor color) const;

  // The start and win-streak bonuses wait in two queues until the level flow places them.
  void AddStartBooster(GameItem item) { startBonuses.push_back(item); }
  void AddStackBooster(GameItem item) { stackBonuses.push_back(item); }
  // Queued bonuses are placed at the next calm check (not while a tutorial runs).
  void CheckForStartBonuses();

  // Requests to the live board.
  void SwipeCell(CellData& cell, SwipeDirection direction);
  void ActivateBonus(CellData& cell);
  void KillItem(ItemData* item, float hitDelay, float removeDelay, bool checkGoals);
  void CheckWithDelay();
  void ActivateDish(ItemView& dish);
  void GenerateItem(CellData& cell, bool setPositionOverGenerator, float fallingDistance);

  // Move hints and the reshuffle (GameFieldHints.cpp).
  // The hint timers of one frame: the move hint after `moveHelpTime`, then every 3 s.
  void UpdateHints(float deltaTime);
  void ShowMoveHelp();
  void HighlightMove(const Move& move);
  void BreakMoveHelp();
  // A tutorial holds the board, told by the level flow or by the board's tutorial gate;
  // `swipeCells` gets its step's cells.
  bool TutorialHoldsBoard(std::vector<std::pair<int, int>>& swipeCells) const;
  // The hand booster's hint: the selected cell's neighbours it may swap with glow.
  void ShowBoosterHandHelp(CellView* selectedCell);
  void BreakBoosterHandHelp();
  // The views of the cells above, right, below and left of the cell, in that order.
  std::vector<CellView*> GetCrossCells(const CellView& cellView) const;
  // Mixes the chips when no move is left and plants one.
  void Reshuffle();
  bool ShuffleInProcess() const;
  // The field's reshuffle component, added on first use.
  ShuffleController& Shuffler();

  // A view from the kind's cached template; a placeholder view (and a log line naming the
  // kind) when there is none, so a bad level still shows.
  ItemView* InstantiateItemView(GameItem kind, engine::Transform* parent);

 private:
  // Stops both hints and drops a running reshuffle, before the data goes.
  void ForgetHintsAndShuffle();
  void DestroyPlaid(PlaidData* plaid);
  void LogWithoutBoard(const std::string& request) const;
};
