#include "field/MoveSearch.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Random.h"
#include "field/ChipsCombinationUtil.h"
#include "field/FieldData.h"
#include "field/WallData.h"

namespace {

std::string CellText(const CellData* cell) {
  return cell ? std::to_string(cell->x) + "," + std::to_string(cell->y) : std::string();
}

bool HoldsBonus(const CellData* cell) { return cell && cell->itemData && cell->itemData->IsBonus(); }

bool IsColorlessPartner(const ItemData* item) {
  return item != nullptr && !item->IsBonus() && item->itemColor == ItemColor::None;
}

// The four kinds of move the hint order takes in turn.
bool IsCombinationMove(const Move& m) { return m.bonus != GameItem::EmptyCell; }
bool IsSimpleMove(const Move& m) {
  return m.bonus == GameItem::EmptyCell && !HoldsBonus(m.originCell) && m.replacingCell && !HoldsBonus(m.replacingCell);
}
bool IsBonusMove(const Move& m) { return m.replacingCell == nullptr; }
bool IsBonusMergeMove(const Move& m) { return HoldsBonus(m.originCell) && HoldsBonus(m.replacingCell); }
bool ByBonus(const Move& a, const Move& b) { return MoveSearch::MovesComparison(a, b) < 0; }
bool ByOrigin(const Move& a, const Move& b) { return MoveSearch::BonusComparison(a, b) < 0; }

// Two items that the group search cannot tell apart: exchanging them leaves every group as it
// was, so the group at the replacing cell is the one the unswapped board has there.
bool SearchesAlike(const FieldData& fieldData, const ItemData* a, const ItemData* b) {
  if (a == nullptr || b == nullptr || a->itemColor != b->itemColor || a->killed != b->killed ||
      a->activated != b->activated || a->IsBonus() || b->IsBonus())
    return false;
  const IItemViewState* views = fieldData.seams.views;
  if (views == nullptr) return true;
  const bool viewA = views->HasView(*a), viewB = views->HasView(*b);
  if (viewA != viewB) return false;
  return !viewA || (views->LongIdle(*a) == views->LongIdle(*b) && views->IsCalm(*a) == views->IsCalm(*b));
}

// CheckMove's test of the cell a swap moves the chip into: it exists, holds no item that stays
// in place and is not blocked.
bool TakesMove(const CellData* cell) {
  if (cell == nullptr || !cell->exist) return false;
  if (const ItemData* r = cell->itemData) {
    if (r->IsStaticBlocker() || r->IsStone() || r->IsFlower() || r->IsGround()) return false;
  }
  return !cell->Blocked();
}

}  // namespace

// One search over an unchanging board: the pattern fitted to each group met by a swap of two
// items that search alike, so a board of large groups is searched group by group rather than
// once per swap.
struct MoveSearch::GroupCache {
  struct Fit {
    bool found = false;
    GameItem bonus = GameItem::EmptyCell;
    std::vector<CellData*> cells;
  };
  // Per cell index, padded by a row and a cell on either side so that neighbours need no bounds
  // test: the colour whose groups the cell's own item joins. kTaken marks the group in flood.
  static constexpr int64_t kJoinsNone = INT64_MIN, kTaken = INT64_MIN + 1;  // no colour is either
  std::vector<int64_t> joins;
  // Padded alike: the colour of the cell's main item (kJoinsNone without one), and whether a
  // swap may move a chip into the cell (kTakesMove) and the cell holds a bonus (kHoldsBonus).
  static constexpr uint8_t kTakesMove = 1, kHoldsBonus = 2;
  std::vector<int64_t> colors;
  std::vector<uint8_t> target;
  // The step to a vertical neighbour, the width's size or, past the board's cell count, a step
  // that lands outside the board just as the width's does; the padding is a step and a cell.
  long long step = 0;
  long long pad = 0;
  std::vector<int> groupOf;  // per cell index; -1 before its group is searched
  std::vector<Fit> fits;
  std::vector<long long> queue;
  PatternFilter filter;
  size_t fewestCells = 0;  // no pattern fits a group of fewer cells

  // Cells some wall names by their coordinates: a swap between two others needs no wall lookup.
  // Every swap looks when a wall names coordinates that no cell holds at their position.
  std::vector<uint8_t> walled;
  bool wallsUnplaced = false;

  // Kept per thread to spare the allocations of a search in a loop.
  static GroupCache& For(const FieldData& fieldData, const CombinationPatterns& patterns) {
    thread_local GroupCache cache;
    cache.Reset(fieldData, patterns);
    return cache;
  }

  void Reset(const FieldData& fieldData, const CombinationPatterns& patterns) {
    const size_t count = fieldData.cellsData.size();
    groupOf.assign(count, -1);
    fits.clear();
    filter = PatternFilter(patterns);
    step = std::min(std::llabs(static_cast<long long>(fieldData.fieldWidth)), static_cast<long long>(count) + 1);
    pad = step + 1;
    const size_t padded = count + 2 * static_cast<size_t>(pad);
    joins.assign(padded, kJoinsNone);
    colors.assign(padded, kJoinsNone);
    target.assign(padded, 0);
    for (size_t i = 0; i < count; ++i) {
      const CellData& cell = fieldData.cellsData[i];
      const size_t at = static_cast<size_t>(pad) + i;
      target[at] = static_cast<uint8_t>((TakesMove(&cell) ? kTakesMove : 0) | (HoldsBonus(&cell) ? kHoldsBonus : 0));
      const ItemData* item = cell.itemData;
      if (item == nullptr) continue;
      colors[at] = static_cast<int64_t>(item->itemColor);
      // GroupStepAt turns away colourless items and cells that do not exist at once.
      if (cell.exist && item->itemColor != ItemColor::None &&
          fieldData.GroupStepAt(cell, item, item->itemColor, false, false) == FieldData::GroupStep::Join)
        joins[at] = static_cast<int64_t>(item->itemColor);
    }
    walled.assign(count, 0);
    wallsUnplaced = false;
    auto name = [&](int x, int y) {
      const long long at = static_cast<long long>(x) + static_cast<long long>(y) * fieldData.fieldWidth;
      if (at >= 0 && at < static_cast<long long>(count) && fieldData.cellsData[static_cast<size_t>(at)].x == x &&
          fieldData.cellsData[static_cast<size_t>(at)].y == y)
        walled[static_cast<size_t>(at)] = 1;
      else wallsUnplaced = true;
    };
    for (const WallData* wall : fieldData.wallsData) {
      name(wall->cell1xIndex, wall->cell1yIndex);
      name(wall->cell2xIndex, wall->cell2yIndex);
    }
    fewestCells = SIZE_MAX;
    for (const CombinationPattern& p : patterns.patternsList)
      fewestCells = std::min(fewestCells, static_cast<size_t>(p.CellCount()));
    fewestCells = std::max<size_t>(fewestCells, 2);
  }

  bool MayHaveWall(const FieldData& fieldData, const CellData* a, const CellData* b) const {
    return wallsUnplaced || (walled[At(fieldData, a)] && walled[At(fieldData, b)]);
  }

  static size_t At(const FieldData& fieldData, const CellData* cell) {
    return static_cast<size_t>(cell - fieldData.cellsData.data());
  }

  // A swap of the chip at origin (no bonus) into its neighbour at replacing that CheckMove turns
  // down on the per-cell arrays alone: there is no such cell or it takes no chip, or it holds no
  // bonus and no cell around it would hold the chip's colour once the two are exchanged.
  bool TurnsDown(long long origin, long long replacing, ItemColor chipColor) const {
    if (replacing < 0 || replacing >= static_cast<long long>(groupOf.size())) return true;
    const uint8_t kind = target[static_cast<size_t>(replacing + pad)];
    if (!(kind & kTakesMove)) return true;
    if (kind & kHoldsBonus) return false;
    if (chipColor == ItemColor::None) return true;
    const int64_t color = static_cast<int64_t>(chipColor);
    const int64_t* at = colors.data() + pad;
    const long long width = step;
    const long long around[4] = {replacing - width, replacing + width, replacing - 1, replacing + 1};
    for (long long n : around)
      if ((n == origin ? at[replacing] : at[n]) == color) return false;
    return true;
  }

  // Every cell that can start a move, in cell order: a bonus is a tap, and a chip tries its
  // neighbours right, left, below, above, the swaps the arrays decide turned down without
  // CheckMove. A callback that returns true ends the search.
  template <class OnTap, class OnSwap>
  void Search(FieldData& fieldData, const CombinationPatterns& patterns, OnTap onTap, OnSwap onSwap) {
    thread_local std::vector<CellData*> cellsForRemove;
    CellData* cells = fieldData.cellsData.data();
    const long long count = static_cast<long long>(fieldData.cellsData.size());
    const long long width = fieldData.fieldWidth;
    for (long long origin = 0; origin < count; ++origin) {
      CellData& cell = cells[origin];
      if (!CanStartMove(&cell)) continue;
      ItemData* item = cell.itemData;
      if (item->IsBonus()) {
        if (onTap(cell)) return;
        continue;
      }
      const int x = cell.x, y = cell.y;
      // Where the chip's cell sits at its position, a neighbour is a step away in the arrays.
      const bool placed = item->cellData == &cell && x + static_cast<long long>(y) * width == origin;
      const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      const long long steps[4] = {1, -1, width, -width};
      for (int k = 0; k < 4; ++k) {
        CellData* neighbour = nullptr;
        if (placed) {
          if (TurnsDown(origin, origin + steps[k], item->itemColor)) continue;
          neighbour = &cells[origin + steps[k]];
        } else {
          neighbour = fieldData.GetCellByCoords(neighbours[k][0], neighbours[k][1]);
        }
        GameItem bonus;
        if (!CheckMove(fieldData, patterns, item, neighbour, cellsForRemove, bonus, this)) continue;
        if (onSwap(cell, neighbour, cellsForRemove, bonus)) return;
      }
    }
  }

  // The group at replacingCell once the two items are exchanged: the cells reachable from it
  // through cells that join groups of its new colour, in no particular order. Neighbours are
  // found by position (x + y * width, as GetCellByCoords finds them) in the per-cell colours.
  void Group(FieldData& fieldData, CellData* originCell, ItemData* originItem, CellData* replacingCell,
             ItemData* replacingItem, std::vector<CellData*>& group) {
    group.clear();
    const ItemColor itemColor = originItem->itemColor;
    const int64_t color = static_cast<int64_t>(itemColor);
    CellData* cells = fieldData.cellsData.data();
    const long long width = step;
    const long long replacing = replacingCell - cells, origin = originCell - cells;
    auto joinsHolding = [&](long long at, const ItemData* held) {
      if (held == nullptr || held->itemColor != itemColor) return kJoinsNone;  // GroupStepAt's first test
      return fieldData.GroupStepAt(cells[at], held, itemColor, false, false) == FieldData::GroupStep::Join ? color
                                                                                                           : kJoinsNone;
    };
    int64_t* colors = joins.data() + pad;
    const int64_t savedOrigin = colors[origin], savedReplacing = colors[replacing];
    if (joinsHolding(replacing, originItem) == color) {
      colors[origin] = joinsHolding(origin, replacingItem);
      colors[replacing] = kTaken;
      queue.assign(1, replacing);
      // Cells are taken in the order they were found.
      for (size_t next = 0; next < queue.size(); ++next) {
        const long long at = queue[next];
        group.push_back(&cells[at]);
        const long long around[4] = {at - width, at + width, at - 1, at + 1};
        for (long long n : around) {
          if (colors[n] != color) continue;
          colors[n] = kTaken;
          queue.push_back(n);
        }
      }
      for (long long at : queue) colors[at] = color;
      colors[origin] = savedOrigin;
      colors[replacing] = savedReplacing;
    }
  }
};

std::string Move::ToString() const {
  return "Origin: " + CellText(originCell) + ", replacing: " + CellText(replacingCell) +
         ", bonus: " + std::string(BoardEnum::Name(bonus));
}

bool MoveSearch::CanStartMove(const CellData* cell) {
  if (cell == nullptr || !cell->exist || cell->itemData == nullptr) return false;
  const ItemData& item = *cell->itemData;
  if (item.IsStaticBlocker() || item.IsStone() || item.IsFlower() || item.IsGround()) return false;
  return !cell->Blocked();
}

bool MoveSearch::HasCombinationAfterMove(FieldData& fieldData, const CombinationPatterns& patterns,
                                         CellData* originCell, ItemData* originItem, CellData* replacingCell,
                                         ItemData* replacingItem, std::vector<CellData*>& cellsForRemove,
                                         GameItem& bonus) {
  return TrySwap(fieldData, patterns, originCell, originItem, replacingCell, replacingItem, cellsForRemove, bonus,
                 nullptr);
}

bool MoveSearch::TrySwap(FieldData& fieldData, const CombinationPatterns& patterns, CellData* originCell,
                         ItemData* originItem, CellData* replacingCell, ItemData* replacingItem,
                         std::vector<CellData*>& cellsForRemove, GameItem& bonus, GroupCache* cache) {
  cellsForRemove.clear();
  bonus = GameItem::EmptyCell;
  if (originItem == nullptr || originCell == nullptr || replacingCell == nullptr) return false;
  const bool originBonus = originItem->IsBonus();
  const bool replacingBonus = replacingItem && replacingItem->IsBonus();
  if (originBonus || replacingBonus) {
    // A colour bomb cannot be swapped into an empty cell: its colourless partner gets the trial.
    bool colorBombException = (originItem->IsColorBomb() && IsColorlessPartner(replacingItem)) ||
                              (replacingItem && replacingItem->IsColorBomb() && IsColorlessPartner(originItem));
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
    const ItemData* held = n == originCell ? replacingItem : n->itemData;
    partner = partner || (held && held->itemColor != ItemColor::None && held->itemColor == originItem->itemColor);
  }
  if (!partner) return false;
  if (!fieldData.wallsData.empty() && (cache == nullptr || cache->MayHaveWall(fieldData, originCell, replacingCell)) &&
      fieldData.GetWall(originCell, replacingCell))
    return false;

  const bool alike = cache && SearchesAlike(fieldData, originItem, replacingItem);
  if (alike) {
    const int known = cache->groupOf[cache->At(fieldData, replacingCell)];
    if (known >= 0) {
      const GroupCache::Fit& fit = cache->fits[static_cast<size_t>(known)];
      if (fit.found) {
        cellsForRemove = fit.cells;
        bonus = fit.bonus;
      }
      return fit.found;
    }
  }

  thread_local std::vector<CellData*> matched;
  matched.clear();
  if (cache) {
    // The pattern fit does not depend on the order of the group's cells.
    cache->Group(fieldData, originCell, originItem, replacingCell, replacingItem, matched);
  } else {
    ItemData* savedOrigin = originCell->itemData;
    ItemData* savedReplacing = replacingCell->itemData;
    replacingCell->itemData = originItem;
    originCell->itemData = replacingItem;
    CheckedCells& checked = fieldData.Scratch();
    checked.Reset(fieldData.cellsData.size());
    fieldData.FindAdjacent(replacingCell, originItem->gameItem, originItem->itemColor, checked, matched, false, false);
    originCell->itemData = savedOrigin;
    replacingCell->itemData = savedReplacing;
  }
  bool found = false;
  if (matched.size() >= (cache ? cache->fewestCells : 2)) {
    if (const CombinationPattern* pattern =
            cache ? ChipsCombinationUtil::FindMatchedPatternCells(matched, patterns, cache->filter, cellsForRemove)
                  : ChipsCombinationUtil::FindMatchedPatternCells(matched, patterns, cellsForRemove)) {
      found = true;
      bonus = pattern->bonus;
    }
  }
  if (alike) {
    // Every cell of the group finds this same group: the search takes any cell of the colour.
    const int id = static_cast<int>(cache->fits.size());
    cache->fits.push_back(
        {found, found ? bonus : GameItem::EmptyCell, found ? cellsForRemove : std::vector<CellData*>()});
    cache->groupOf[cache->At(fieldData, replacingCell)] = id;
    for (CellData* cell : matched) cache->groupOf[cache->At(fieldData, cell)] = id;
  }
  return found;
}

bool MoveSearch::HasCombinationAfterMove(FieldData& fieldData, const CombinationPatterns& patterns,
                                         CellData* originCell, ItemData* originItem, CellData* replacingCell,
                                         ItemData* replacingItem) {
  thread_local std::vector<CellData*> cells;
  GameItem bonus;
  return HasCombinationAfterMove(fieldData, patterns, originCell, originItem, replacingCell, replacingItem, cells,
                                 bonus);
}

bool MoveSearch::CheckMoveForMatch(FieldData& fieldData, const CombinationPatterns& patterns, ItemData* originItem,
                                   CellData* replacingCell, std::vector<CellData*>& cellsForRemove, GameItem& bonus) {
  return CheckMove(fieldData, patterns, originItem, replacingCell, cellsForRemove, bonus, nullptr);
}

bool MoveSearch::CheckMove(FieldData& fieldData, const CombinationPatterns& patterns, ItemData* originItem,
                           CellData* replacingCell, std::vector<CellData*>& cellsForRemove, GameItem& bonus,
                           GroupCache* cache) {
  cellsForRemove.clear();
  bonus = GameItem::None;
  if (originItem == nullptr || !TakesMove(replacingCell)) return false;
  if (HoldsBonus(originItem->cellData) && HoldsBonus(replacingCell)) return true;
  return TrySwap(fieldData, patterns, originItem->cellData, originItem, replacingCell, replacingCell->itemData,
                 cellsForRemove, bonus, cache);
}

bool MoveSearch::Match3MovesExist(FieldData& fieldData, const CombinationPatterns& patterns) {
  bool found = false;
  auto stop = [&found](auto&&...) { return found = true; };
  GroupCache::For(fieldData, patterns).Search(fieldData, patterns, stop, stop);
  return found;
}

std::vector<Move> MoveSearch::GetExistMoves(FieldData& fieldData, const CombinationPatterns& patterns) {
  std::vector<Move> moves;
  GroupCache::For(fieldData, patterns)
      .Search(
          fieldData, patterns,
          [&](CellData& cell) {
            Move tap;
            tap.originCell = &cell;
            moves.push_back(std::move(tap));
            return false;
          },
          [&](CellData& cell, CellData* neighbour, const std::vector<CellData*>& cells, GameItem bonus) {
            Move move;
            move.originCell = &cell;
            move.replacingCell = neighbour;
            move.combinationCells = cells;
            move.bonus = bonus;
            moves.push_back(std::move(move));
            return false;
          });
  return moves;
}

int MoveSearch::GetBonusPriority(GameItem bonusItem) {
  return bonusItem == GameItem::Airplane ? 2 : static_cast<int>(bonusItem);
}

int MoveSearch::MovesComparison(const Move& x, const Move& y) {
  const bool xNone = x.bonus == GameItem::None, yNone = y.bonus == GameItem::None;
  if (xNone || yNone) return xNone == yNone ? 0 : (xNone ? 1 : -1);
  return GetBonusPriority(y.bonus) - GetBonusPriority(x.bonus);
}

int MoveSearch::BonusComparison(const Move& x, const Move& y) {
  auto priority = [](const Move& m) {
    return m.originCell && m.originCell->itemData ? GetBonusPriority(m.originCell->itemData->gameItem) : 0;
  };
  return priority(y) - priority(x);
}

namespace {

std::vector<Move> Select(const std::vector<Move>& moves, bool (*belongs)(const Move&)) {
  std::vector<Move> result;
  for (const Move& m : moves)
    if (belongs(m)) result.push_back(m);
  return result;
}

}  // namespace

std::vector<Move> MoveSearch::GetCombinationMoves(const std::vector<Move>& moves) {
  std::vector<Move> result = Select(moves, IsCombinationMove);
  std::sort(result.begin(), result.end(), ByBonus);
  return result;
}

std::vector<Move> MoveSearch::GetSimpleMoves(const std::vector<Move>& moves) {
  std::vector<Move> result = Select(moves, IsSimpleMove);
  engine::Random::Shuffle(result);
  return result;
}

std::vector<Move> MoveSearch::GetBonusMoves(const std::vector<Move>& moves) {
  std::vector<Move> result = Select(moves, IsBonusMove);
  std::sort(result.begin(), result.end(), ByOrigin);
  return result;
}

std::vector<Move> MoveSearch::GetBonusMergeMoves(const std::vector<Move>& moves) {
  std::vector<Move> result = Select(moves, IsBonusMergeMove);
  std::sort(result.begin(), result.end(), ByOrigin);
  return result;
}

void MoveSearch::SortMoves(std::vector<Move>& moves) {
  // The groups are chosen by index, so each move is copied once; a move an earlier group took is
  // not taken again.
  const size_t n = moves.size();
  thread_local std::vector<char> taken;
  thread_local std::vector<size_t> order, group;
  thread_local std::vector<Move> sorted;
  taken.assign(n, 0);
  order.clear();
  auto takeGroup = [&](bool (*belongs)(const Move&), bool (*less)(const Move&, const Move&)) {
    group.clear();
    for (size_t i = 0; i < n; ++i)
      if (belongs(moves[i])) group.push_back(i);
    if (less == nullptr) engine::Random::Shuffle(group);
    else std::sort(group.begin(), group.end(), [&](size_t a, size_t b) { return less(moves[a], moves[b]); });
    for (size_t i : group) {
      if (taken[i]) continue;
      taken[i] = 1;
      order.push_back(i);
    }
  };
  takeGroup(IsCombinationMove, ByBonus);
  takeGroup(IsSimpleMove, nullptr);  // plain swaps in random order
  takeGroup(IsBonusMove, ByOrigin);
  takeGroup(IsBonusMergeMove, ByOrigin);
  for (size_t i = 0; i < n; ++i)
    if (!taken[i]) order.push_back(i);
  sorted.clear();
  for (size_t i : order) sorted.push_back(std::move(moves[i]));
  moves.swap(sorted);
  sorted.clear();  // the moved-from moves; the buffer serves the next sort
}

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
    for (size_t i = 1; i < matched.size(); ++i) {
      runX = matched[i]->x == matched[i - 1]->x ? runX + 1 : 1;
      runY = matched[i]->y == matched[i - 1]->y ? runY + 1 : 1;
      if (runX >= 3 || runY >= 3) return true;
    }
  }
  return false;
}
