// The undo record: one elementary change of the grid (a view added or removed, a wall drawn or
// removed, a cell created or erased).
#pragma once

#include <string>
#include <vector>

#include "editor/EditorItem.h"
#include "engine/io/Fields.h"
#include "field/BoardEnums.h"

enum class ActionType : int { Create = 0, Delete = 1 };
ENGINE_ENUM_NAMES(ActionType, {ActionType::Create, "Create"}, {ActionType::Delete, "Delete"});

struct ActionData {
  ActionType actionType = ActionType::Create;
  GameItem gameItem = GameItem::None;
  ItemColor itemColor = ItemColor::None;
  // Grid indices: every cell the item covers, or a wall's two cells in order.
  std::vector<int> cells;
  // The item as it was, so undo and redo restore lives, variants and shared cells exactly.
  EditorItem item;
  // A wall's place in the editor's wall list.
  int wallIndex = -1;
  // The user action the record belongs to; records of one item in one action merge.
  int userAction = 0;

  ActionData() = default;
  ActionData(ActionType type, GameItem kind, ItemColor color, std::vector<int> cellIndexes)
      : actionType(type), gameItem(kind), itemColor(color), cells(std::move(cellIndexes)) {}

  // "ACTION Create for item Dish", for the log.
  std::string ToString() const;
};
