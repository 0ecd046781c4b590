// The level editor's model: a square grid of cells with layered items, the walls, the two field
// parts, the level's colours and goals, and the history. It runs headless; the editor scene
// draws it and feeds it input (EditorInputController).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/ActionData.h"
#include "editor/EditorRules.h"
#include "editor/GridCell.h"
#include "editor/UndoRedoController.h"
#include "engine/core/Math.h"
#include "field/GameFieldSaveData.h"
#include "field/WallData.h"

// The world rectangle in which clicks act.
struct EditorFrame {
  float leftX = -1e9f, rightX = 1e9f, bottomY = -1e9f, topY = 1e9f;
  // A point that is not a number lies outside.
  bool Contains(engine::Vector2 p) const { return p.x >= leftX && p.x <= rightX && p.y >= bottomY && p.y <= topY; }
};

// What the views of the editor redraw after an edit; each may be left empty.
struct EditorViewHooks {
  std::function<void(GridCell&, GameItem)> updateBgCells;  // borders of a kind (None: cell backgrounds)
  std::function<void(GridCell&)> updateLogsTransitions;
  std::function<void()> updateShuttersTexture;
  std::function<void(bool)> showPlatesOnly;
  std::function<void()> updateItemsUI;  // the palette's colour weights
  std::function<void()> goalsChanged;
  // A colour left the level: the bulbs, plaid and colour-chip pattern settings drop it.
  std::function<void(ItemColor)> colorRemoved;
};

class LevelEditor {
 public:
  // Outlive the editor scene: the level being edited and the record handed over by the game.
  static std::string levelPath;
  static std::unique_ptr<GameFieldSaveData> gameFieldSaveData;

  // Only a developer build opens the editor.
  static bool IsAvailable();

  // Two field parts of nine lines, placed six rows above and below the centre, fit in 30.
  static constexpr int kDefaultGridWidth = 30;

  explicit LevelEditor(int gridWidth = kDefaultGridWidth);
  LevelEditor(const LevelEditor&) = delete;
  LevelEditor& operator=(const LevelEditor&) = delete;

  int gridWidth = 0;
  std::vector<WallData> walls;
  UndoRedoController undoRedoController;
  GameItem selectedItem = GameItem::None;
  ItemColor selectedColor = ItemColor::None;  // None: random
  LevelGoals levelGoals;
  EditorFrame maxFrame;
  std::vector<int> firstFieldCells, secondFieldCells;
  CompassArrowDirection compassDirection = CompassArrowDirection::Up;
  bool wallMakerAvailable = true, plaidMakerAvailable = true;
  std::vector<AvailableColor> availableColors;  // in the order they were added
  EditorViewHooks views;

  std::vector<GridCell>& Cells() { return cells_; }
  const std::vector<GridCell>& Cells() const { return cells_; }
  GridCell* GetGridCell(int x, int y);
  // The cell under a world point: cell (x, y) is centred at (x - w/2 + 0.5, w/2 - 0.5 - y).
  GridCell* GetGridCell(engine::Vector2 worldPosition);
  engine::Vector2 CellPosition(const GridCell& cell) const;

  int currentFieldPart() const { return currentFieldPart_; }
  void currentFieldPart(int part) { currentFieldPart_ = part == 1 ? 1 : 0; }
  // 0 or 1 for a cell listed in a part, -1 otherwise.
  int FieldPartOf(int index) const;
  void MovesCount(int moves) { levelGoals.movesCount = moves; }

  // The rules; replaceable so the full per-kind rules can stand in.
  EditorRules& Rules() { return *rules_; }
  void SetRules(std::unique_ptr<EditorRules> rules);
  void CreateItem(GridCell& cell, GameItem kind, ItemColor color, bool saveAction, const std::string& itemInfo = "");
  void DeleteItem(GridCell& cell, GameItem kind, bool saveAction);

  // A new item of the kind, not yet in any cell; its origin is `cell`.
  std::shared_ptr<EditorItem> AddItem(GridCell& cell, GameItem kind, ItemColor color);
  // Cells covered by a multi-cell item from `origin` (x outer, y inner); none outside the grid.
  std::vector<GridCell*> GetItemCells(GameItem kind, GridCell& origin, int lives);
  std::vector<GridCell*> GetAllItemCellsInLevel(GameItem kind);
  void ClearItemCells(GameItem kind, bool saveAction);
  // Every cell holding this item, in grid order.
  std::vector<GridCell*> CellsHolding(const EditorItem* item);
  // Takes the item out of every cell holding it (one record) and destroys it.
  void RemoveWholeItem(const std::shared_ptr<EditorItem>& item, bool saveAction);
  // Changes an item in place (lives, group, turn, badge): recorded as its removal and its
  // creation, so undo gives back the item as it was.
  void ChangeItem(const std::shared_ptr<EditorItem>& item, const std::function<void(EditorItem&)>& change,
                  bool saveAction);
  // A layer delegated a removal: true when the rules dealt with the existing item themselves.
  bool ClearSpecificItems(GridCell& cell, GameItem addItem, GameItem removeItem, ItemColor color, bool saveAction);
  void UpdateViewAfterRemoval(GridCell& cell, GameItem kind);

  // The cell object: created in the current part, or destroyed with the walls to neighbours
  // that have none.
  void CreateCellObject(GridCell& cell, bool saveAction);
  void DestroyCellObject(GridCell& cell, bool saveAction);

  void CreateWall(GridCell& cell1, GridCell& cell2, int fieldIndex, bool saveAction);
  WallData* GetWall(const GridCell& cell1, const GridCell& cell2);
  void RemoveWall(GridCell& cell1, GridCell& cell2, bool saveAction);
  void RemoveWalls(GridCell& cell);

  void SetColorAvailability(ItemColor color, bool available);
  void RemoveAllColors(ItemColor color);
  bool ColorAvailable(ItemColor color) const;
  void AddGoal(int index, const LevelGoal& goal);
  void RemoveGoal(int index);

  // Records one change for undo (nothing when !saveAction or for portal ends).
  void SaveAction(bool saveAction, ActionType type, const EditorItem& item, int cellIndex);
  // Marks the start of one user action (a click on a cell, one cell of a rectangle).
  void StartUserAction() { ++userAction_; }
  // Undo and redo: applies a record forward or backward, without rules and without records.
  void ApplyAction(const ActionData& record, bool forward);

  // A text of the whole grid state (cells, layers, items, walls), equal for equal grids.
  std::string DescribeGrid() const;

 private:
  friend class GridCell;
  void PutItem(GridCell& cell, const std::shared_ptr<EditorItem>& item);
  void TakeItem(GridCell& cell, GameItemLayer layer);
  void SyncCellFields(GridCell& cell, const EditorItem& item);
  void CellCreated(GridCell& cell, int part);
  std::shared_ptr<EditorItem> LiveItem(const EditorItem& snapshot);
  void InsertWall(GridCell& cell1, GridCell& cell2, int fieldPart, int position);

  std::vector<GridCell> cells_;
  std::unique_ptr<EditorRules> rules_;
  std::unordered_map<int, std::weak_ptr<EditorItem>> registry_;
  int nextItemId_ = 1;
  int userAction_ = 0;
  int currentFieldPart_ = 0;
};
