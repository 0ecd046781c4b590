/*
 * Finds the swaps and taps that can be played on a FieldData and puts them in order of worth.
 * Match3MovesExist and GetExistMoves walk the cells, drop those CanStartMove refuses and ask
 * CheckMoveForMatch about the four neighbours. That call vets the target cell and hands over to
 * HasCombinationAfterMove, which exchanges the two items, searches for a pattern and puts them
 * back. The resulting moves are then filtered by the list getters or reordered as a whole by
 * SortMoves. Searches share the field's scratch marks, so one must finish before another starts on
 * the same field.
 */
#include "board/MoveSearch.h"

#include <algorithm>

#include "board/ChipsCombinationUtil.h"
#include "board/FieldData.h"
#include "engine/core/Random.h"

namespace {

std::string CellText(const CellData* cell) {
  return cell ? std::to_string(cell->x) + "," + std::to_string(cell->y) : std::string();
}

// False for a null cell, so a tap, which has no replacing cell, never counts as a merge of two
// bonuses.
bool HoldsBonus(const CellData* cell) { return cell && cell->itemData && cell->itemData->IsBonus(); }

// An empty cell gives a null item and is not a partner.
bool IsColorlessPartner(const ItemData* item) {
  return item != nullptr && !item->IsBonus() && item->itemColor == ItemColor::None;
}

}  // namespace

std::string Move::ToString() const {
  return "Origin: " + CellText(originCell) + ", replacing: " + CellText(replacingCell) +
         ", bonus: " + std::string(BoardEnum::Name(bonus));
}

// Callers rely on the null tests here: after a true result they read cell->itemData without
// checking it.
bool MoveSearch::CanStartMove(const CellData* cell) {
  if (cell == nullptr || !cell->exist || cell->itemData == nullptr) return false;
  const ItemData& item = *cell->itemData;
  if (item.IsStaticBlocker() || item.IsStone() || item.IsFlower() || item.IsGround()) return false;
  return !cell->Blocked();
}

// Only the group that originItem forms in replacingCell is looked for. A match made by
// replacingItem in originCell is found by asking for the opposite move, which the callers that
// walk the whole field do when they reach the other cell.
bool MoveSearch::HasCombinationAfterMove(FieldData& fieldData, const CombinationPatterns& patterns,
                                         CellData* originCell, ItemData* originItem, CellData* replacingCell,
                                         ItemData* replacingItem, std::vector<CellData*>& cellsForRemove,
                                         GameItem& bonus) {
  cellsForRemove.clear();
  bonus = GameItem::EmptyCell;
  if (originItem == nullptr || originCell == nullptr || replacingCell == nullptr) return false;
  const bool originBonus = originItem->IsBonus();
  const bool replacingBonus = replacingItem && replacingItem->IsBonus();
  if (originBonus || replacingBonus) {
    // A colour bomb cannot be swapped into an empty cell: its colourless partner gets the trial.
    bool colorBombException = (originItem->IsColorBomb() && IsColorlessPartner(replacingItem)) ||
                              (replacingItem && replacingItem->IsColorBomb() && IsColorlessPartner(originItem));
    // A swap with a bonus succeeds without a pattern, so it returns true with cellsForRemove empty
    // and bonus still EmptyCell.
    if (!colorBombException) return true;
  }
  if (originItem->IsColorBomb() && replacingItem && replacingItem->IsColorBomb()) return false;

  // A group needs a neighbour of the colour once the items are exchanged.
  const int x = replacingCell->x, y = replacingCell->y;
  const CellData* around[4] = {fieldData.GetCellByCoords(x, y - 1), fieldData.GetCellByCoords(x, y + 1),
                               fieldData.GetCellByCoords(x - 1, y), fieldData.GetCellByCoords(x + 1, y)};
  bool partner = false;
  for (const CellData* n : around) {
    if (n == nullptr) continue;
    // The swap has not been made yet, so originCell is read as if it already held replacingItem.
    // Moving a red chip from (3,4) to (4,4), the neighbour at (3,4) counts as red only if the chip
    // coming back is red.
    const ItemData* held = n == originCell ? replacingItem : n->itemData;
    partner = partner || (held && held->itemColor != ItemColor::None && held->itemColor == originItem->itemColor);
  }
  // This cheap test spares the trial and the search for most swaps; without a neighbour of the
  // same colour no group can form.
  if (!partner) return false;
  if (fieldData.GetWall(originCell, replacingCell)) return false;

  thread_local std::vector<CellData*> matched;
  matched.clear();
  // The trial exchanges only the cells' pointers; each item's own cellData still names its old
  // cell. Nothing may return between here and the restore below, or the board would be left with
  // the swap made.
  ItemData* savedOrigin = originCell->itemData;
  ItemData* savedReplacing = replacingCell->itemData;
  replacingCell->itemData = originItem;
  originCell->itemData = replacingItem;
  CheckedCells& checked = fieldData.Scratch();
  // The marks are shared with MatchExist and keep what the last search left, so they are cleared
  // before every search.
  checked.Reset(fieldData.cellsData.size());
  fieldData.FindAdjacent(replacingCell, originItem->gameItem, originItem->itemColor, checked, matched, false, false);
  bool found = false;
  if (matched.size() >= 2) {
    // A null pattern means the group has no shape that counts, and the move fails even though a
    // neighbour matched.
    if (const CombinationPattern* pattern =
            ChipsCombinationUtil::FindMatchedPatternCells(matched, patterns, cellsForRemove)) {
      found = true;
      bonus = pattern->bonus;
    }
  }
  originCell->itemData = savedOrigin;
  replacingCell->itemData = savedReplacing;
  return found;
}

bool MoveSearch::HasCombinationAfterMove(FieldData& fieldData, const CombinationPatterns& patterns,
                                         CellData* originCell, ItemData* originItem, CellData* replacingCell,
                                         ItemData* replacingItem) {
  // The caller wants only the yes or no; the buffer is kept per thread to avoid an allocation on
  // each call.
  thread_local std::vector<CellData*> cells;
  GameItem bonus;
  return HasCombinationAfterMove(fieldData, patterns, originCell, originItem, replacingCell, replacingItem, cells,
                                 bonus);
}

bool MoveSearch::CheckMoveForMatch(FieldData& fieldData, const CombinationPatterns& patterns, ItemData* originItem,
                                   CellData* replacingCell, std::vector<CellData*>& cellsForRemove, GameItem& bonus) {
  cellsForRemove.clear();
  // Both outputs are set before the first return, so callers may pass an uninitialised bonus. None
  // remains when the target is refused or two bonuses meet; otherwise HasCombinationAfterMove
  // overwrites it with EmptyCell or the pattern's bonus.
  bonus = GameItem::None;
  if (replacingCell == nullptr || !replacingCell->exist || originItem == nullptr) return false;
  if (const ItemData* r = replacingCell->itemData) {
    if (r->IsStaticBlocker() || r->IsStone() || r->IsFlower() || r->IsGround()) return false;
  }
  if (replacingCell->Blocked()) return false;
  // The origin is taken from originItem->cellData, so the item must know the cell it stands in.
  if (HoldsBonus(originItem->cellData) && HoldsBonus(replacingCell)) return true;
  return HasCombinationAfterMove(fieldData, patterns, originItem->cellData, originItem, replacingCell,
                                 replacingCell->itemData, cellsForRemove, bonus);
}

bool MoveSearch::Match3MovesExist(FieldData& fieldData, const CombinationPatterns& patterns) {
  thread_local std::vector<CellData*> cells;
  for (CellData& cell : fieldData.cellsData) {
    if (!CanStartMove(&cell)) continue;
    ItemData* item = cell.itemData;
    // A bonus can be played by a tap, so one in a cell that can start a move is enough and no swap
    // needs testing.
    if (item->IsBonus()) return true;
    const int x = cell.x, y = cell.y;
    const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : neighbours) {
      GameItem bonus;
      if (CheckMoveForMatch(fieldData, patterns, item, fieldData.GetCellByCoords(n[0], n[1]), cells, bonus))
        return true;
    }
  }
  return false;
}

// The moves hold pointers into fieldData.cellsData and are valid only while that vector stays in
// place. A swap that matches for both of its items is listed twice, once from each cell.
std::vector<Move> MoveSearch::GetExistMoves(FieldData& fieldData, const CombinationPatterns& patterns) {
  std::vector<Move> moves;
  thread_local std::vector<CellData*> cells;
  for (CellData& cell : fieldData.cellsData) {
    if (!CanStartMove(&cell)) continue;
    ItemData* item = cell.itemData;
    if (item->IsBonus()) {
      // A tap is told apart by its null replacingCell, which GetBonusMoves and SortMoves test for.
      Move tap;
      tap.originCell = &cell;
      moves.push_back(std::move(tap));
      continue;
    }
    const int x = cell.x, y = cell.y;
    const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : neighbours) {
      CellData* neighbour = fieldData.GetCellByCoords(n[0], n[1]);
      GameItem bonus;
      if (!CheckMoveForMatch(fieldData, patterns, item, neighbour, cells, bonus)) continue;
      Move move;
      move.originCell = &cell;
      move.replacingCell = neighbour;
      // The cells are copied because the buffer is cleared again for the next neighbour.
      move.combinationCells = cells;
      move.bonus = bonus;
      moves.push_back(std::move(move));
    }
  }
  return moves;
}

// Except for Airplane, the rank is the enumerator's own value, so reordering GameItem changes
// which moves come first.
int MoveSearch::GetBonusPriority(GameItem bonusItem) {
  return bonusItem == GameItem::Airplane ? 2 : static_cast<int>(bonusItem);
}

// Negative puts x first. The higher rank leads: for an Airplane (2) against a bonus ranked 5 the
// result is 5 - 2 = 3, so the Airplane comes later. None goes behind every other value, and two
// Nones are equal.
int MoveSearch::MovesComparison(const Move& x, const Move& y) {
  const bool xNone = x.bonus == GameItem::None, yNone = y.bonus == GameItem::None;
  if (xNone || yNone) return xNone == yNone ? 0 : (xNone ? 1 : -1);
  return GetBonusPriority(y.bonus) - GetBonusPriority(x.bonus);
}

// Ranks by the item now in the origin cell, not by anything stored in the move, so the board must
// not change between finding the moves and sorting them. An origin without an item ranks 0.
int MoveSearch::BonusComparison(const Move& x, const Move& y) {
  auto priority = [](const Move& m) {
    return m.originCell && m.originCell->itemData ? GetBonusPriority(m.originCell->itemData->gameItem) : 0;
  };
  return priority(y) - priority(x);
}

std::vector<Move> MoveSearch::GetCombinationMoves(const std::vector<Move>& moves) {
  std::vector<Move> result;
  for (const Move& m : moves)
    if (m.bonus != GameItem::EmptyCell) result.push_back(m);
  std::sort(result.begin(), result.end(), [](const Move& a, const Move& b) { return MovesComparison(a, b) < 0; });
  return result;
}

std::vector<Move> MoveSearch::GetSimpleMoves(const std::vector<Move>& moves) {
  std::vector<Move> result;
  for (const Move& m : moves)
    if (m.bonus == GameItem::EmptyCell && !HoldsBonus(m.originCell) && m.replacingCell && !HoldsBonus(m.replacingCell))
      result.push_back(m);
  // Simple moves have no rank among themselves, so their order is random and differs from call to
  // call.
  engine::Random::Shuffle(result);
  return result;
}

std::vector<Move> MoveSearch::GetBonusMoves(const std::vector<Move>& moves) {
  std::vector<Move> result;
  for (const Move& m : moves)
    if (m.replacingCell == nullptr) result.push_back(m);
  std::sort(result.begin(), result.end(), [](const Move& a, const Move& b) { return BonusComparison(a, b) < 0; });
  return result;
}

std::vector<Move> MoveSearch::GetBonusMergeMoves(const std::vector<Move>& moves) {
  std::vector<Move> result;
  for (const Move& m : moves)
    if (HoldsBonus(m.originCell) && HoldsBonus(m.replacingCell)) result.push_back(m);
  std::sort(result.begin(), result.end(), [](const Move& a, const Move& b) { return BonusComparison(a, b) < 0; });
  return result;
}

// The order is moves with a bonus result, simple swaps in random order, taps, merges of two
// bonuses, then whatever is left.
void MoveSearch::SortMoves(std::vector<Move>& moves) {
  // The groups are chosen by index, so each move is copied once; a move an earlier group took is
  // not taken again.
  const size_t n = moves.size();
  std::vector<bool> taken(n, false);
  std::vector<size_t> order;
  order.reserve(n);
  std::vector<size_t> group;
  auto takeGroup = [&](auto&& belongs, auto&& less, bool shuffle) {
    group.clear();
    for (size_t i = 0; i < n; ++i)
      if (belongs(moves[i])) group.push_back(i);
    if (shuffle)
      engine::Random::Shuffle(group);
    else
      std::sort(group.begin(), group.end(), [&](size_t a, size_t b) { return less(moves[a], moves[b]); });
    for (size_t i : group) {
      // A move can satisfy more than one group's test; the first group to take it decides its
      // place, and a second entry would read a move already moved from.
      if (taken[i]) continue;
      taken[i] = true;
      order.push_back(i);
    }
  };
  auto byBonus = [](const Move& a, const Move& b) { return MovesComparison(a, b) < 0; };
  auto byOrigin = [](const Move& a, const Move& b) { return BonusComparison(a, b) < 0; };
  // The shuffled group never calls this, but takeGroup compiles its sorting branch for every group
  // and needs something to call.
  auto none = [](const Move&, const Move&) { return false; };
  takeGroup([](const Move& m) { return m.bonus != GameItem::EmptyCell; }, byBonus, false);
  takeGroup(
      [](const Move& m) {
        return m.bonus == GameItem::EmptyCell && !HoldsBonus(m.originCell) && m.replacingCell &&
               !HoldsBonus(m.replacingCell);
      },
      none, true);
  takeGroup([](const Move& m) { return m.replacingCell == nullptr; }, byOrigin, false);
  takeGroup([](const Move& m) { return HoldsBonus(m.originCell) && HoldsBonus(m.replacingCell); }, byOrigin, false);
  // Swaps of an ordinary item with a bonus land here: their result is EmptyCell, they have a
  // replacing cell and only one side holds a bonus.
  for (size_t i = 0; i < n; ++i)
    if (!taken[i]) order.push_back(i);
  std::vector<Move> sorted;
  sorted.reserve(n);
  // By now `order` holds each index exactly once, which is what makes it valid to move the
  // elements out.
  for (size_t i : order) sorted.push_back(std::move(moves[i]));
  moves = std::move(sorted);
}

// Tests the target and the wall between the two cells; whether they are neighbours is left to the
// caller.
bool MoveSearch::MoveValidCell(FieldData& fieldData, CellData* selectedCell, CellData* cellData) {
  if (cellData == nullptr || !cellData->exist || cellData->itemData == nullptr || cellData->Blocked()) return false;
  const ItemData& item = *cellData->itemData;
  if (item.IsStaticBlocker() || item.IsStone() || item.IsFlower()) return false;
  return fieldData.GetWall(selectedCell, cellData) == nullptr;
}

bool MoveSearch::MatchExist(FieldData& fieldData) {
  std::vector<CellData*> matched;
  for (CellData& cell : fieldData.cellsData) {
    if (cell.itemData == nullptr || cell.itemData->placeholder) continue;
    matched.clear();
    CheckedCells& checked = fieldData.Scratch();
    checked.Reset(fieldData.cellsData.size());
    fieldData.FindAdjacent(&cell, cell.itemData->gameItem, cell.itemData->itemColor, checked, matched, true, false);
    if (matched.size() < 4) continue;
    int runX = 1, runY = 1;
    // Runs are counted over consecutive entries of the list, one for a shared x and one for a
    // shared y. For (2,3), (2,4), (2,5), (3,5) runX goes 1, 2, 3 and the third entry ends the
    // search with true.
    for (size_t i = 1; i < matched.size(); ++i) {
      runX = matched[i]->x == matched[i - 1]->x ? runX + 1 : 1;
      runY = matched[i]->y == matched[i - 1]->y ? runY + 1 : 1;
      if (runX >= 3 || runY >= 3) return true;
    }
  }
  return false;
}
