// One cell of the level editor's grid: its cell object (none = no board cell here), at most one
// item per layer, and the fields the editor keeps per cell (chip colour, portal links, pattern).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorItem.h"
#include "engine/core/Math.h"
#include "field/BoardEnums.h"

class LevelEditor;

class GridCell {
 public:
  int index = 0, xIndex = 0, yIndex = 0;
  ItemColor itemColor = ItemColor::None;  // colour of the colour chip here; None when none or random
  engine::Vector2Int portalIn{-1, -1};    // grid coordinates of the exit of this cell's entrance
  engine::Vector2Int portalOut{-1, -1};   // grid coordinates of the entrance of this cell's exit
  int colorChipPatern = -1;               // colour-chip pattern placed here (spelled so)
  std::string code;                       // 8-character background code
  bool wasClicked = false;                // acted on by the mouse since the last release
  LevelEditor* levelEditor = nullptr;
  std::shared_ptr<EditorItem> cell;       // the cell object (kind EmptyCell)
  std::map<GameItemLayer, std::shared_ptr<EditorItem>> items;

  bool HasCell() const { return cell && !cell->destroyed; }
  // The live item of a layer, or none.
  EditorItem* Get(GameItemLayer layer) const;
  std::shared_ptr<EditorItem> GetShared(GameItemLayer layer) const;
  // The item in the kind's layer when it is of that kind.
  EditorItem* GetItem(GameItem kind) const;
  // The first item, in layer order, whose kind is one of `kinds`.
  std::pair<EditorItem*, GameItem> FindItem(const std::vector<GameItem>& kinds) const;

  // Places `view` in its kind's layer; with `shouldRemoveAssociatedLayers` first clears what the
  // kind may not share a cell with. Recorded for undo when `saveAction`.
  void AddItem(const std::shared_ptr<EditorItem>& view, bool saveAction, bool shouldRemoveAssociatedLayers);
  // Removes from each layer of GetLayersToRemove what may go; `manualRemoval` is a deletion with
  // the tool `kind`, which takes only what the tool may delete.
  void RemoveItem(GameItem kind, bool saveAction, bool shouldRemoveAssociatedLayers, bool manualRemoval);
  void RemoveItemFromLayer(GameItemLayer layer, GameItem kind, bool saveAction, bool manualRemoval);
  // Clears a cell that becomes an end of a shortened snail path.
  void RemoveItemsForSnail(bool isFirst, bool saveAction);
  // Drops the kind's layer without recording (the item stays alive in other cells).
  void RemoveItemFromList(GameItem kind);

  static GameItemLayer GetLayer(GameItem kind);
  static std::vector<GameItemLayer> GetLayersToRemove(GameItem kind, bool shouldRemoveAssociatedLayers);
  // Whether deleting with the tool `kind` takes an item of kind `existing` (of another kind).
  static bool ShouldRemoveItem(GameItem kind, GameItem existing);
  // The five bonus kinds a bonus tool deletes among themselves.
  static bool IsCountedBonus(GameItem kind);
  static const std::vector<GameItemLayer>& UsualMiddleLayers();
  static const std::vector<GameItemLayer>& UsualTopLayers();
};
