/*
 * Applies the placement and deletion rules shared by the item kinds, turning one editor request
 * into changes on the grid. Placing builds an item through LevelEditor and hands it to one cell or
 * to each cell it covers; clearing goes through GridCell::RemoveItem, which may come back here for
 * multi-cell items. Those cuts end in LevelEditor::RemoveWholeItem, so the item leaves all its
 * cells at once. The class holds no state: grid, ids and undo records live in the editor passed
 * in.
 */
#include "editor/EditorRules.h"

#include "editor/LevelEditor.h"

namespace {

// Snail and Plaid are not listed, so this base places them in the clicked cell alone.
bool MultiCell(GameItem kind) {
  switch (kind) {
    case GameItem::Dish: case GameItem::IdolHorizontal: case GameItem::IdolVertical: case GameItem::IdolBig:
    case GameItem::Bulbs: case GameItem::Column: case GameItem::Shutter:
      return true;
    default:
      return false;
  }
}

}  // namespace

void EditorRules::CreateItem(LevelEditor& editor, GridCell& cell, GameItem kind, ItemColor color, bool saveAction,
                             const std::string&) {
  int k = static_cast<int>(kind);
  if (k < static_cast<int>(GameItem::EmptyCell) || k > static_cast<int>(GameItem::Coconut)) return;
  if (kind == GameItem::EmptyCell) {
    cell.RemoveItem(GameItem::EmptyCell, saveAction, true, false);
    editor.CreateCellObject(cell, saveAction);
    return;
  }
  if (kind == GameItem::Eraser) {
    cell.RemoveItem(GameItem::Eraser, saveAction, true, false);
    editor.DestroyCellObject(cell, saveAction);
    return;
  }
  // Walls and portals are drawn by their makers.
  if (kind == GameItem::Wall || kind == GameItem::PortalIn || kind == GameItem::PortalOut) return;
  // A repeated click on the same kind stops here, before an id is used or a record made.
  if (!cell.HasCell() || cell.GetItem(kind)) return;
  auto item = editor.AddItem(cell, kind, color);
  if (!MultiCell(kind)) {
    cell.AddItem(item, saveAction, true);
    return;
  }
  // A new item has lives 1, so a Column asks for two cells and a Shutter for one.
  std::vector<GridCell*> footprint = editor.GetItemCells(kind, cell, item->lives);
  // The whole footprint is checked before any cell is touched, so an item that does not fit
  // changes nothing.
  for (GridCell* c : footprint)
    if (!c || !c->HasCell()) return;
  // Every cell is cleared first, so the item's additions follow one another and make one record.
  for (GridCell* c : footprint) c->RemoveItem(kind, saveAction, true, false);
  for (GridCell* c : footprint) c->AddItem(item, saveAction, false);
}

void EditorRules::DeleteItem(LevelEditor& editor, GridCell& cell, GameItem kind, bool saveAction) {
  if (kind == GameItem::None || kind == GameItem::EmptyCell) {
    cell.RemoveItem(kind, saveAction, true, true);
    editor.DestroyCellObject(cell, saveAction);
    return;
  }
  cell.RemoveItem(kind, saveAction, false, true);
}

void EditorRules::RemoveMultiCellItem(LevelEditor& editor, GridCell& cell, GameItem kind, ItemColor,
                                      bool saveAction) {
  editor.RemoveWholeItem(cell.GetShared(GridCell::GetLayer(kind)), saveAction);
}

void EditorRules::ClearShutter(LevelEditor& editor, GridCell& cell, bool saveAction, bool) {
  RemoveMultiCellItem(editor, cell, GameItem::Shutter, ItemColor::None, saveAction);
}

void EditorRules::ClearColumn(LevelEditor& editor, GridCell& cell, bool saveAction) {
  RemoveMultiCellItem(editor, cell, GameItem::Column, ItemColor::None, saveAction);
}

void EditorRules::ClearSnail(LevelEditor& editor, GridCell& cell, bool saveAction, bool deleteFirst,
                             bool deleteMiddle, bool deleteLast) {
  EditorItem* snail = cell.GetItem(GameItem::Snail);
  if (!snail || snail->path.empty()) return;
  bool first = snail->path.front() == cell.index, last = snail->path.back() == cell.index;
  bool one = snail->path.size() == 1;
  // With path {4, 5, 6}, cell 5 cuts only under deleteMiddle and cell 4 only under deleteFirst; a
  // one-cell snail goes whatever the flags.
  if (one || (first && deleteFirst) || (last && deleteLast) || (!first && !last && deleteMiddle))
    RemoveMultiCellItem(editor, cell, GameItem::Snail, ItemColor::None, saveAction);
}

void EditorRules::ClearPlaid(LevelEditor& editor, GridCell& cell, bool saveAction) {
  RemoveMultiCellItem(editor, cell, GameItem::Plaid, ItemColor::None, saveAction);
}
