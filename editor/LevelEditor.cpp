/*
 * Owns the editor's grid and is where its items, cell objects and walls change and are recorded
 * for undo. User requests go to the replaceable rules object, which calls back into the low-level
 * steps here: AddItem builds, PutItem and TakeItem alter a cell, SaveAction stores a snapshot.
 * ApplyAction replays such snapshots in either direction without recording them again. Items are
 * shared between cells and identified by id, so a weak registry lets a replay find the object that
 * other cells still hold. Colours, goals and walls are kept beside the grid, and optional view
 * callbacks are told about changes.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/io/Log.h"
#include "shell/BuildConfiguration.h"

std::string LevelEditor::levelPath;
std::unique_ptr<GameFieldSaveData> LevelEditor::gameFieldSaveData;

bool LevelEditor::IsAvailable() { return BuildConfiguration::Current().buildMode == BuildMode::DEVELOPER; }

// Cells and the undo controller keep a raw pointer to this editor, so it must stay at the same
// address while they are in use. A negative width gives an empty grid.
LevelEditor::LevelEditor(int width) : gridWidth(std::max(0, width)), rules_(std::make_unique<EditorRules>()) {
  undoRedoController.levelEditor = this;
  cells_.resize(static_cast<size_t>(gridWidth) * static_cast<size_t>(gridWidth));
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    GridCell& c = cells_[static_cast<size_t>(i)];
    c.index = i;
    // Indices run row by row: with width 3, index 5 is x 2, y 1.
    c.xIndex = i % gridWidth;
    c.yIndex = i / gridWidth;
    c.levelEditor = this;
  }
}

void LevelEditor::SetRules(std::unique_ptr<EditorRules> rules) {
  // Null is ignored, so rules_ can be called without a check.
  if (rules) rules_ = std::move(rules);
}

GridCell* LevelEditor::GetGridCell(int x, int y) {
  if (x < 0 || y < 0 || x >= gridWidth || y >= gridWidth) return nullptr;
  return &cells_[static_cast<size_t>(y) * static_cast<size_t>(gridWidth) + static_cast<size_t>(x)];
}

// World y points up while rows count down, hence the opposite signs. With width 10, the point
// (0.3, 0.3) gives floor(5.3) = 5 and floor(4.7) = 4, so cell (5, 4).
GridCell* LevelEditor::GetGridCell(engine::Vector2 p) {
  // NaN and infinity are refused here, and the range is tested on doubles below, because casting a
  // value that does not fit an int is undefined.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
  double half = gridWidth / 2;
  double fx = std::floor(static_cast<double>(p.x) + half);
  double fy = std::floor(half - static_cast<double>(p.y));
  if (fx < 0 || fy < 0 || fx >= gridWidth || fy >= gridWidth) return nullptr;
  return GetGridCell(static_cast<int>(fx), static_cast<int>(fy));
}

// Gives the centre of the cell and undoes GetGridCell: with width 10, cell (5, 4) lies at (0.5,
// 0.5). Both must use the same integer half of the width.
engine::Vector2 LevelEditor::CellPosition(const GridCell& c) const {
  int half = gridWidth / 2;
  return {static_cast<float>(c.xIndex - half) + 0.5f, static_cast<float>(half - c.yIndex) - 0.5f};
}

// The first list wins, and -1 means the index is in neither part.
int LevelEditor::FieldPartOf(int index) const {
  if (std::find(firstFieldCells.begin(), firstFieldCells.end(), index) != firstFieldCells.end()) return 0;
  if (std::find(secondFieldCells.begin(), secondFieldCells.end(), index) != secondFieldCells.end()) return 1;
  return -1;
}

void LevelEditor::CreateItem(GridCell& cell, GameItem kind, ItemColor color, bool saveAction,
                             const std::string& itemInfo) {
  rules_->CreateItem(*this, cell, kind, color, saveAction, itemInfo);
}

void LevelEditor::DeleteItem(GridCell& cell, GameItem kind, bool saveAction) {
  rules_->DeleteItem(*this, cell, kind, saveAction);
}

// Only builds the item; no cell holds it until PutItem. The registry does not own it, so an item
// that is never placed dies with the caller's pointer.
std::shared_ptr<EditorItem> LevelEditor::AddItem(GridCell& cell, GameItem kind, ItemColor color) {
  auto item = std::make_shared<EditorItem>();
  item->id = nextItemId_++;
  item->gameItem = kind;
  item->itemColor = color;
  item->origin = cell.index;
  if (kind == GameItem::Snail) item->path = {cell.index};
  registry_[item->id] = item;
  return item;
}

// A snail's cells come from the path of the snail already in `origin`; the other kinds get a
// rectangle going right and down from it. Positions off the grid are returned as null instead of
// being dropped, so callers can tell that the item does not fit and must test each pointer.
std::vector<GridCell*> LevelEditor::GetItemCells(GameItem kind, GridCell& origin, int lives) {
  std::vector<GridCell*> out;
  if (kind == GameItem::Snail) {
    if (EditorItem* snail = origin.GetItem(GameItem::Snail))
      for (int i : snail->path)
        out.push_back(i >= 0 && i < static_cast<int>(cells_.size()) ? &cells_[static_cast<size_t>(i)] : nullptr);
    return out;
  }
  int w = 1, h = 1;
  switch (kind) {
    // A Column covers one cell more than its lives (lives 2 gives three cells), while a Shutter
    // covers as many as its lives, with at least one.
    case GameItem::Column: h = std::max(0, lives) + 1; break;
    case GameItem::Shutter: h = std::max(1, lives); break;
    case GameItem::Dish: case GameItem::IdolBig: case GameItem::Bulbs: w = h = 2; break;
    case GameItem::IdolHorizontal: w = 2; break;
    case GameItem::IdolVertical: h = 2; break;
    default: break;
  }
  // The cap bounds the loop, yet gridWidth + 1 rows still run past the edge, so a height that is
  // too large keeps a null in the result.
  h = std::min(h, gridWidth + 1);
  for (int dx = 0; dx < w; ++dx)
    for (int dy = 0; dy < h; ++dy) out.push_back(GetGridCell(origin.xIndex + dx, origin.yIndex + dy));
  return out;
}

std::vector<GridCell*> LevelEditor::GetAllItemCellsInLevel(GameItem kind) {
  std::vector<GridCell*> out;
  for (GridCell& c : cells_)
    if (c.GetItem(kind)) out.push_back(&c);
  return out;
}

void LevelEditor::ClearItemCells(GameItem kind, bool saveAction) {
  // The cells are collected first. A multi-cell item is listed once for each of its cells; when
  // the first removal takes it whole, the later ones find the layer empty.
  for (GridCell* c : GetAllItemCellsInLevel(kind)) c->RemoveItem(kind, saveAction, false, false);
}

// Compares pointers, not ids or state, and reads the map directly, so cells still holding an item
// marked destroyed are found too.
std::vector<GridCell*> LevelEditor::CellsHolding(const EditorItem* item) {
  std::vector<GridCell*> out;
  if (!item) return out;
  GameItemLayer layer = GridCell::GetLayer(item->gameItem);
  for (GridCell& c : cells_) {
    auto it = c.items.find(layer);
    if (it != c.items.end() && it->second.get() == item) out.push_back(&c);
  }
  return out;
}

// Makes one Delete record per cell, each with the full item state, so a replay can put the item
// back in every cell. `item` must not refer to a cell's own map entry, because TakeItem erases
// that entry during the loop.
void LevelEditor::RemoveWholeItem(const std::shared_ptr<EditorItem>& item, bool saveAction) {
  if (!item) return;
  GameItemLayer layer = GridCell::GetLayer(item->gameItem);
  for (GridCell* c : CellsHolding(item.get())) {
    SaveAction(saveAction, ActionType::Delete, *item, c->index);
    TakeItem(*c, layer);
    UpdateViewAfterRemoval(*c, item->gameItem);
  }
  item->destroyed = true;
}

// Records an in-place change as a removal of the old state followed by a creation of the new one.
// Changing lives from 1 to 2 on an item in two cells gives two Deletes with lives 1, then two
// Creates with lives 2. The set of cells holding the item does not change here, even if `change`
// alters its path or size.
void LevelEditor::ChangeItem(const std::shared_ptr<EditorItem>& item, const std::function<void(EditorItem&)>& change,
                             bool saveAction) {
  if (!item || item->destroyed || !change) return;
  std::vector<GridCell*> held = CellsHolding(item.get());
  EditorItem before = *item;
  change(*item);
  // The registry is keyed by id and the cell maps by the kind's layer, so a callback must not
  // alter either; both are put back.
  item->id = before.id;
  item->gameItem = before.gameItem;
  for (GridCell* c : held) SaveAction(saveAction, ActionType::Delete, before, c->index);
  for (GridCell* c : held) {
    SaveAction(saveAction, ActionType::Create, *item, c->index);
    SyncCellFields(*c, *item);
  }
}

// Tells GridCell whether the removal has been taken over. False means an ordinary item that the
// cell removes itself; true means the cell must do no more, whether or not the item has gone.
bool LevelEditor::ClearSpecificItems(GridCell& cell, GameItem addItem, GameItem removeItem, ItemColor color,
                                     bool saveAction) {
  using K = GameItem;
  // Needed above all for a snail: Snail is not among the inner cases below, so without this test
  // removing a snail with its own kind would leave it there.
  if (addItem == removeItem && (addItem == K::Shutter || addItem == K::Column || addItem == K::Snail)) {
    rules_->RemoveMultiCellItem(*this, cell, removeItem, color, saveAction);
    return true;
  }
  switch (removeItem) {
    case K::Dish: case K::IdolHorizontal: case K::IdolVertical: case K::IdolBig: case K::Bulbs:
      rules_->RemoveMultiCellItem(*this, cell, removeItem, color, saveAction);
      return true;
    case K::Shutter:
      rules_->ClearShutter(*this, cell, saveAction, true);
      return true;
    case K::Column:
      rules_->ClearColumn(*this, cell, saveAction);
      return true;
    case K::Plaid:
      rules_->ClearPlaid(*this, cell, saveAction);
      return true;
    case K::Snail:
      switch (addItem) {
        case K::BlockerStatic: case K::BlockerDynamic: case K::Chain: case K::Ice: case K::Ground: case K::Stone:
        case K::Flower: case K::Prill: case K::LogHorizontal: case K::LogVertical: case K::IdolHorizontal:
        case K::IdolVertical: case K::IdolBig: case K::Shutter: case K::Jelly: case K::Bush: case K::Bulbs:
        case K::Column: case K::Compass: case K::BarrelOfHoney: case K::Coconut:
          // These kinds cut the snail at either end, but a middle cell keeps it under the base
          // rule.
          rules_->ClearSnail(*this, cell, saveAction, true, false, true);
          break;
        case K::ColorChip: case K::LineHorizontal: case K::LineVertical: case K::LineBoth: case K::SmallBomb:
        case K::Bomb: case K::BigBomb: case K::MegaBomb: case K::Rainbow: case K::Artefact: case K::Flask:
        case K::ColorBomb: case K::Airplane: case K::ColorChipPattern: case K::Coin:
          // Main-layer kinds, Artefact and Flask may lie under the snail's first cell, so only the
          // last cell cuts it.
          rules_->ClearSnail(*this, cell, saveAction, false, false, true);
          break;
        case K::None: case K::EmptyCell: case K::Plate: case K::Dish: case K::Eraser: case K::Polaroid:
        case K::Carpet:
          // Deleting tools and these kinds cut the snail wherever they meet it.
          rules_->ClearSnail(*this, cell, saveAction, true, true, true);
          break;
        default:
          break;  // the snail stays
      }
      return true;
    default:
      return false;
  }
}

// Runs after the item has left the cell, so the kind is passed in. It resets the fields that
// mirror the item; otherwise the cell would go on reporting the colour or pattern of a chip that
// is gone.
void LevelEditor::UpdateViewAfterRemoval(GridCell& cell, GameItem kind) {
  switch (kind) {
    case GameItem::ColorChip:
      cell.itemColor = ItemColor::None;
      break;
    case GameItem::ColorChipPattern:
      cell.itemColor = ItemColor::None;
      cell.colorChipPatern = -1;
      break;
    case GameItem::LogHorizontal: case GameItem::LogVertical:
      if (views.updateLogsTransitions) views.updateLogsTransitions(cell);
      break;
    case GameItem::Plate: case GameItem::Ground: case GameItem::Jelly: case GameItem::Carpet:
      if (views.updateBgCells) views.updateBgCells(cell, kind);
      break;
    case GameItem::Cloud:
      if (views.updateBgCells) views.updateBgCells(cell, GameItem::Plate);
      break;
    default:
      break;
  }
}

// Overwrites whatever the layer holds, without a record and without marking the old item, so
// callers deal with an occupant first. Clearing `destroyed` makes a replayed item visible to
// lookups again.
void LevelEditor::PutItem(GridCell& cell, const std::shared_ptr<EditorItem>& item) {
  cell.items[GridCell::GetLayer(item->gameItem)] = item;
  item->destroyed = false;
  SyncCellFields(cell, *item);
}

void LevelEditor::TakeItem(GridCell& cell, GameItemLayer layer) { cell.items.erase(layer); }

// Only writes values for the two chip kinds; resetting them is left to UpdateViewAfterRemoval.
void LevelEditor::SyncCellFields(GridCell& cell, const EditorItem& item) {
  if (item.gameItem == GameItem::ColorChip) cell.itemColor = item.itemColor;
  if (item.gameItem == GameItem::ColorChipPattern) cell.colorChipPatern = item.badge;
}

// Erasing from both lists first keeps an index in one part at most. A cell created again goes to
// the end of its list.
void LevelEditor::CellCreated(GridCell& cell, int part) {
  std::erase(firstFieldCells, cell.index);
  std::erase(secondFieldCells, cell.index);
  (part == 1 ? secondFieldCells : firstFieldCells).push_back(cell.index);
}

// The cell object is kept in `cell.cell` and not in the layer map, since EmptyCell has no layer.
void LevelEditor::CreateCellObject(GridCell& cell, bool saveAction) {
  if (cell.HasCell()) return;
  auto object = AddItem(cell, GameItem::EmptyCell, ItemColor::None);
  object->fieldPart = currentFieldPart_;
  SaveAction(saveAction, ActionType::Create, *object, cell.index);
  cell.cell = object;
  CellCreated(cell, currentFieldPart_);
  if (views.updateBgCells) views.updateBgCells(cell, GameItem::None);
}

void LevelEditor::DestroyCellObject(GridCell& cell, bool saveAction) {
  if (!cell.HasCell()) return;
  EditorItem before = *cell.cell;
  // The record takes the part from the lists, not from the object. A cell in neither list gives
  // -1, which is stored as part 0.
  before.fieldPart = std::max(0, FieldPartOf(cell.index));
  cell.cell->destroyed = true;
  cell.cell.reset();
  // Walls go before the cell's own Delete record is made, so when the records are undone backwards
  // the cell returns ahead of its walls.
  RemoveWalls(cell);
  SaveAction(saveAction, ActionType::Delete, before, cell.index);
  if (views.updateBgCells) views.updateBgCells(cell, GameItem::None);
}

// A wall matches whichever of its cells is named first. The pointer leads into the `walls` vector,
// so an insertion or erasure makes it unusable.
WallData* LevelEditor::GetWall(const GridCell& a, const GridCell& b) {
  for (WallData& w : walls) {
    bool ab = w.cell1xIndex == a.xIndex && w.cell1yIndex == a.yIndex && w.cell2xIndex == b.xIndex &&
              w.cell2yIndex == b.yIndex;
    bool ba = w.cell1xIndex == b.xIndex && w.cell1yIndex == b.yIndex && w.cell2xIndex == a.xIndex &&
              w.cell2yIndex == a.yIndex;
    if (ab || ba) return &w;
  }
  return nullptr;
}

void LevelEditor::InsertWall(GridCell& a, GridCell& b, int fieldPart, int position) {
  WallData w;
  w.fieldPart = fieldPart;
  w.cell1xIndex = a.xIndex;
  w.cell1yIndex = a.yIndex;
  w.cell2xIndex = b.xIndex;
  w.cell2yIndex = b.yIndex;
  // A position outside the list appends. This also covers a replay where the list is now shorter
  // than when the wall was recorded.
  if (position < 0 || position > static_cast<int>(walls.size())) position = static_cast<int>(walls.size());
  walls.insert(walls.begin() + position, w);
}

void LevelEditor::CreateWall(GridCell& a, GridCell& b, int fieldIndex, bool saveAction) {
  // One existing cell is enough, so a wall can stand on the border of the board.
  if (!a.HasCell() && !b.HasCell()) return;
  // Parts 0 and 1 require both cells to belong to that part; other values skip the test.
  if (fieldIndex == 0 || fieldIndex == 1) {
    if (FieldPartOf(a.index) != fieldIndex || FieldPartOf(b.index) != fieldIndex) {
      engine::Log("Wrong field index for wall");
      return;
    }
  }
  if (GetWall(a, b)) return;
  InsertWall(a, b, fieldIndex, static_cast<int>(walls.size()));
  if (saveAction) {
    ActionData record(ActionType::Create, GameItem::Wall, ItemColor::None, {a.index, b.index});
    record.item.gameItem = GameItem::Wall;
    record.item.fieldPart = fieldIndex;
    record.wallIndex = static_cast<int>(walls.size()) - 1;
    record.userAction = userAction_;
    undoRedoController.AddAction(record);
  }
}

void LevelEditor::RemoveWall(GridCell& a, GridCell& b, bool saveAction) {
  WallData* w = GetWall(a, b);
  if (!w) return;
  // Position and part are read before the erase, after which `w` no longer points to this wall.
  int position = static_cast<int>(w - walls.data());
  int part = w->fieldPart;
  // The record keeps the wall's own cell order, so undo draws it back as it was.
  int first = w->cell1yIndex * gridWidth + w->cell1xIndex, second = w->cell2yIndex * gridWidth + w->cell2xIndex;
  walls.erase(walls.begin() + position);
  if (saveAction) {
    ActionData record(ActionType::Delete, GameItem::Wall, ItemColor::None, {first, second});
    record.item.gameItem = GameItem::Wall;
    record.item.fieldPart = part;
    record.wallIndex = position;
    record.userAction = userAction_;
    undoRedoController.AddAction(record);
  }
}

// Removes only walls whose other side has no cell either; one shared with an existing neighbour
// stays, in line with the test in CreateWall.
void LevelEditor::RemoveWalls(GridCell& cell) {
  const int d[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (const auto& o : d) {
    GridCell* n = GetGridCell(cell.xIndex + o[0], cell.yIndex + o[1]);
    if (n && !n->HasCell()) RemoveWall(cell, *n, true);
  }
}

bool LevelEditor::ColorAvailable(ItemColor color) const {
  return std::any_of(availableColors.begin(), availableColors.end(),
                     [&](const AvailableColor& c) { return c.color == color; });
}

void LevelEditor::SetColorAvailability(ItemColor color, bool available) {
  // None is not a colour to switch on or off, but the item UI is still refreshed. Asking for the
  // state a colour already has changes nothing either.
  if (color != ItemColor::None) {
    if (available && !ColorAvailable(color)) {
      availableColors.emplace_back(color, 100);
    } else if (!available && ColorAvailable(color)) {
      if (views.colorRemoved) views.colorRemoved(color);
      std::erase_if(availableColors, [&](const AvailableColor& c) { return c.color == color; });
      // The colour is already off the list when its chips go. They are deleted without records,
      // and ApplyAction skips older records that would bring chips of that colour back.
      RemoveAllColors(color);
    }
  }
  if (views.updateItemsUI) views.updateItemsUI();
}

void LevelEditor::RemoveAllColors(ItemColor color) {
  // The cell's colour alone is not enough: the chip must be there as well, so other items are not
  // touched.
  for (GridCell& c : cells_)
    if (c.itemColor == color && c.GetItem(GameItem::ColorChip)) DeleteItem(c, GameItem::ColorChip, false);
}

void LevelEditor::AddGoal(int index, const LevelGoal& goal) {
  // A Carpet goal first lays carpet in each cell that has a Polaroid but no carpet yet. Carpet
  // does not clear the Polaroid layer, so the polaroid stays; these additions are not recorded for
  // undo.
  if (goal.gameItem == GameItem::Carpet)
    for (GridCell& c : cells_)
      if (c.GetItem(GameItem::Polaroid) && !c.GetItem(GameItem::Carpet))
        CreateItem(c, GameItem::Carpet, ItemColor::None, false);
  levelGoals.AddGoal(index, goal);
  if (views.goalsChanged) views.goalsChanged();
}

void LevelEditor::RemoveGoal(int index) {
  if (index < 0 || index >= static_cast<int>(levelGoals.goals.size())) return;
  levelGoals.RemoveGoal(index);
  if (views.goalsChanged) views.goalsChanged();
}

void LevelEditor::SaveAction(bool saveAction, ActionType type, const EditorItem& item, int cellIndex) {
  // Portal changes never become item records, even when the caller asks for saving.
  if (!saveAction || item.gameItem == GameItem::PortalIn || item.gameItem == GameItem::PortalOut) return;
  ActionData record(type, item.gameItem, item.itemColor, {cellIndex});
  // The record holds a copy, so later changes to the live item cannot alter it. Callers must
  // therefore pass the state they want restored; the flag is cleared so that a replay starts from
  // a live item.
  record.item = item;
  record.item.destroyed = false;
  record.userAction = userAction_;
  undoRedoController.AddAction(record);
}

// Lets several records of one multi-cell item end in one shared object: the first creates it, and
// the next ones find it by id as long as it is held. The snapshot overwrites the whole state of
// the found object, so every cell holding it sees the restored values.
std::shared_ptr<EditorItem> LevelEditor::LiveItem(const EditorItem& snapshot) {
  auto it = registry_.find(snapshot.id);
  std::shared_ptr<EditorItem> live = it != registry_.end() ? it->second.lock() : nullptr;
  if (live && !live->destroyed) {
    *live = snapshot;
    live->destroyed = false;
    return live;
  }
  live = std::make_shared<EditorItem>(snapshot);
  live->destroyed = false;
  registry_[snapshot.id] = live;
  // Keeps new ids clear of restored ones: if the next id was 5 and the snapshot has 7, it becomes
  // 8.
  nextItemId_ = std::max(nextItemId_, snapshot.id + 1);
  return live;
}

// Replays one record, forward for redo and backward for undo. Unknown cells are skipped, and
// nothing done here is recorded, as that would add to the history being replayed.
void LevelEditor::ApplyAction(const ActionData& record, bool forward) {
  // Redoing a Create and undoing a Delete both put the item in place; the other two combinations
  // take it away.
  bool put = (record.actionType == ActionType::Create) == forward;
  auto cellAt = [&](int i) -> GridCell* {
    return i >= 0 && i < static_cast<int>(cells_.size()) ? &cells_[static_cast<size_t>(i)] : nullptr;
  };
  if (record.gameItem == GameItem::Wall) {
    if (record.cells.size() != 2) return;
    GridCell* a = cellAt(record.cells[0]);
    GridCell* b = cellAt(record.cells[1]);
    if (!a || !b) return;
    if (!put) {
      RemoveWall(*a, *b, false);
    } else if (!GetWall(*a, *b)) {
      // The recorded position restores the wall's place in the list, not just its presence.
      InsertWall(*a, *b, record.item.fieldPart, record.wallIndex);
    }
    return;
  }
  if (record.gameItem == GameItem::EmptyCell) {
    for (int i : record.cells) {
      GridCell* c = cellAt(i);
      if (!c) continue;
      if (put && !c->HasCell()) {
        // A cell that already has an object is left alone, and on removal the object goes only if
        // its id matches the record.
        c->cell = LiveItem(record.item);
        CellCreated(*c, record.item.fieldPart);
      } else if (!put && c->HasCell() && c->cell->id == record.item.id) {
        c->cell->destroyed = true;
        c->cell.reset();
      } else {
        continue;
      }
      if (views.updateBgCells) views.updateBgCells(*c, GameItem::None);
    }
    return;
  }
  GameItemLayer layer = GridCell::GetLayer(record.gameItem);
  if (layer == GameItemLayer::None) return;
  // The check applies to coloured chips only; a chip with colour None is always restored.
  if (put && record.gameItem == GameItem::ColorChip && record.item.itemColor != ItemColor::None &&
      !ColorAvailable(record.item.itemColor)) {
    // The colour left the level since: its chips went with it and do not come back.
    engine::Log("Undo: " + record.ToString() + " of a colour the level no longer has is skipped");
    return;
  }
  if (put) {
    std::shared_ptr<EditorItem> item = LiveItem(record.item);
    for (int i : record.cells) {
      GridCell* c = cellAt(i);
      if (!c) continue;
      if (auto old = c->GetShared(layer); old && old != item) {
        engine::Log("Undo: " + record.ToString() + " finds another item in cell " + std::to_string(i));
        // The layer can hold one item, so the unexpected one gives way and is marked destroyed if
        // no other cell has it.
        TakeItem(*c, layer);
        if (CellsHolding(old.get()).empty()) old->destroyed = true;
      }
      PutItem(*c, item);
    }
  } else {
    std::shared_ptr<EditorItem> item;
    for (int i : record.cells) {
      GridCell* c = cellAt(i);
      if (!c) continue;
      auto there = c->GetShared(layer);
      // Matching by id keeps a replay from taking a different item that now occupies the layer.
      if (!there || there->id != record.item.id) continue;
      // This pointer keeps the item alive through TakeItem, so that its remaining holders can be
      // counted after the loop.
      item = there;
      TakeItem(*c, layer);
      UpdateViewAfterRemoval(*c, record.gameItem);
    }
    if (item && CellsHolding(item.get()).empty()) item->destroyed = true;
  }
}

// Writes the grid as text, one line per cell that has something to show, then the walls in list
// order. A bare cell reads like "5: cell#1 part0". Item ids are part of the text, so two grids
// with the same content but different ids give different results.
std::string LevelEditor::DescribeGrid() const {
  std::ostringstream out;
  for (const GridCell& c : cells_) {
    std::ostringstream line;
    bool any = false;
    if (c.HasCell()) {
      line << " cell#" << c.cell->id << " part" << FieldPartOf(c.index);
      any = true;
    }
    if (c.itemColor != ItemColor::None) line << " color" << static_cast<int>(c.itemColor), any = true;
    if (c.colorChipPatern != -1) line << " pattern" << c.colorChipPatern, any = true;
    if (c.portalIn.x != -1 || c.portalIn.y != -1) line << " in" << c.portalIn.x << "," << c.portalIn.y, any = true;
    if (c.portalOut.x != -1 || c.portalOut.y != -1)
      line << " out" << c.portalOut.x << "," << c.portalOut.y, any = true;
    // Layers come in map order and destroyed items are left out, so the text matches what the cell
    // lookups would find.
    for (const auto& [layer, item] : c.items) {
      if (!item || item->destroyed) continue;
      any = true;
      const EditorItem& i = *item;
      line << " [" << BoardEnum::Name(layer) << ":" << BoardEnum::Name(i.gameItem) << "#" << i.id << " c"
           << static_cast<int>(i.itemColor) << " l" << i.lives << (i.inversed ? " inv" : "")
           << (i.horizontal ? "" : " vert") << " d" << static_cast<int>(i.arrowDirection) << " g" << i.groupId
           << " b" << i.badge << " o" << i.origin << " p" << i.plaidSetting;
      for (int p : i.path) line << " " << p;
      line << "]";
    }
    if (any) out << c.index << ":" << line.str() << "\n";
  }
  for (const WallData& w : walls)
    out << "wall p" << w.fieldPart << " " << w.cell1xIndex << "," << w.cell1yIndex << "-" << w.cell2xIndex << ","
        << w.cell2yIndex << "\n";
  return out.str();
}
