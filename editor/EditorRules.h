// The per-kind rules of the editor, as one replaceable object: placement, deletion, and the cuts
// of multi-cell items that a removal delegates. This base gives the rule every kind shares
// (EmptyCell, Eraser, a kind placed once over what it may not share a cell with, deletion by
// tool, multi-cell items removed whole); the full per-kind rules derive from it.
//
// Undo stays exact when every change of a user action passes its `saveAction` on, in-place
// changes go through LevelEditor::ChangeItem, and a multi-cell item clears all its cells before
// it is added to each of them (its additions then make one record).
#pragma once

#include <string>

#include "field/BoardEnums.h"

class GridCell;
class LevelEditor;

class EditorRules {
 public:
  virtual ~EditorRules() = default;
  virtual void CreateItem(LevelEditor& editor, GridCell& cell, GameItem kind, ItemColor color, bool saveAction,
                          const std::string& itemInfo);
  virtual void DeleteItem(LevelEditor& editor, GridCell& cell, GameItem kind, bool saveAction);
  // Removal delegated by a cell layer (ClearSpecificItems).
  virtual void RemoveMultiCellItem(LevelEditor& editor, GridCell& cell, GameItem kind, ItemColor color,
                                   bool saveAction);
  virtual void ClearShutter(LevelEditor& editor, GridCell& cell, bool saveAction, bool recreateShutter);
  virtual void ClearColumn(LevelEditor& editor, GridCell& cell, bool saveAction);
  virtual void ClearSnail(LevelEditor& editor, GridCell& cell, bool saveAction, bool deleteFirst, bool deleteMiddle,
                          bool deleteLast);
  virtual void ClearPlaid(LevelEditor& editor, GridCell& cell, bool saveAction);
};
