/*
 * Decides where each piece can fall and runs the board until nothing moves or a limit is hit.
 * DropChips sweeps the cells pass after pass, lets generators fill empty cells and moves pieces to
 * the cell NextCellAvailable picks: straight down, else through a portal, else diagonally. The
 * turn flags that make diagonal steps alternate live in the cells; the queries only read them, so
 * RecordDiagonalFall must be called for a diagonal step that is really taken. Rows count downward:
 * y + 1 is the cell below.
 */
#include "field/DropController.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "field/FieldData.h"

namespace {

bool WillBeRemoved(const FieldData& fieldData, const ItemData* item) {
  return item && fieldData.seams.views && fieldData.seams.views->HasView(*item) &&
         fieldData.seams.views->WillRemoved(*item);
}

bool IsFalling(const FieldData& fieldData, const ItemData* item) {
  return item && fieldData.seams.views && fieldData.seams.views->HasView(*item) && fieldData.seams.views->IsFall(*item);
}

// The competitor of a diagonal step: the cell two columns away from `from` on the far side of
// the target column, in the same row, holding a piece that could also fall into the target.
CellData* Competitor(FieldData& fieldData, const CellData* from, bool goingRight) {
  CellData* competitor = fieldData.GetCellByCoords(from->x + (goingRight ? 2 : -2), from->y);
  if (competitor == nullptr || !competitor->exist || competitor->itemData == nullptr || competitor->UnderChain() ||
      competitor->HoldsFixedItem())
    return nullptr;
  CellData* below = fieldData.GetCellByCoords(competitor->x, competitor->y + 1);
  if (below != nullptr && below->exist && below->itemData == nullptr) return nullptr;
  return competitor;
}

// The patterns of taken cells a settling run has passed through.
class OccupancyHistory {
 public:
  // False when the field's pattern was seen before.
  bool Add(const FieldData& fieldData) {
    std::vector<uint64_t> bits((fieldData.cellsData.size() + 63) / 64, 0);
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < fieldData.cellsData.size(); ++i) {
      if (fieldData.cellsData[i].itemData == nullptr) continue;
      bits[i / 64] |= uint64_t{1} << (i % 64);
      hash = (hash ^ i) * 1099511628211ull;
    }
    auto [first, last] = byHash_.equal_range(hash);
    // Equal hashes only narrow the search; the full patterns are compared, so a collision cannot
    // pass for a repeat.
    for (auto it = first; it != last; ++it)
      if (states_[it->second] == bits) return false;
    // The index must be taken before push_back, while size() is still the place the new pattern
    // will get.
    byHash_.emplace(hash, states_.size());
    states_.push_back(std::move(bits));
    return true;
  }

 private:
  std::vector<std::vector<uint64_t>> states_;
  std::unordered_multimap<uint64_t, size_t> byHash_;
};

}  // namespace

bool DropController::CellClosedRight(FieldData& fieldData, const CellData* cell) {
  const CellData* side = fieldData.GetCellByCoords(cell->x + 1, cell->y);
  return side == nullptr || !side->exist;
}

bool DropController::CellClosedLeft(FieldData& fieldData, const CellData* cell) {
  const CellData* side = fieldData.GetCellByCoords(cell->x - 1, cell->y);
  return side == nullptr || !side->exist;
}

// A diagonal step can round the corner by two routes: down and then sideways, or sideways and then
// down. A wall between the cell and its side neighbour leaves only the first; otherwise one open
// route is enough. delta is -1 for left and 1 for right.
bool DropController::CanFallThrowWall(FieldData& fieldData, const CellData* cell, int delta) {
  const CellData* below = fieldData.GetCellByCoords(cell->x, cell->y + 1);
  const CellData* side = fieldData.GetCellByCoords(cell->x + delta, cell->y);
  const CellData* sideBelow = side ? fieldData.GetCellByCoords(side->x, side->y + 1) : nullptr;
  auto wall = [&](const CellData* a, const CellData* b) { return fieldData.GetWall(a, b) != nullptr; };
  if (wall(cell, side)) return !wall(cell, below) && !wall(below, sideBelow);
  return (!wall(below, sideBelow) && !wall(cell, below)) || !wall(side, sideBelow);
}

// Finds the portal entrance that leads to this cell and climbs its column. If a piece is reached
// before a missing cell, fixed item, chain or wall, it will come through, so the exit counts as
// about to be filled.
bool DropController::ChipFromTeleportWillDropped(FieldData& fieldData, const CellData* cell) {
  if (cell == nullptr || cell->portalOut == nullptr || cell->HoldsFixedItem() || cell->UnderChain()) return false;
  CellData* entrance = fieldData.GetCellByCoords(cell->portalOut->x, cell->portalOut->y);
  if (entrance == nullptr || fieldData.GetBottomWall(entrance)) return false;
  for (int y = entrance->y; y >= 0; --y) {
    CellData* u = fieldData.GetCellByCoords(entrance->x, y);
    if (u == nullptr || !u->exist || u->HoldsFixedItem() || fieldData.GetTopWall(u) || u->UnderChain()) return false;
    if (u->itemData) return true;
  }
  return false;
}

// Climbs the column above the target to see whether anything there will fill it. A feeding piece
// or generator ends the search with false, a roof ends it with the result so far, and a cell with
// nothing to feed from sets that result by the turn rule.
bool DropController::SideCellAvailable(FieldData& fieldData, CellData* currentCell, CellData* sideBottomCell) {
  CellData* s = sideBottomCell;
  if (s == nullptr || !s->exist || s->itemData || s->generator || s->shutter || s->jelly || s->IsCellBlockedBySnail() ||
      s->plaid)
    return false;
  if (ChipFromTeleportWillDropped(fieldData, s)) return false;
  if (!CanFallThrowWall(fieldData, currentCell, s->x - currentCell->x)) return false;
  if (fieldData.GetCellByCoords(s->x, s->y - 1) == nullptr) return false;

  const bool fromRight = currentCell->x > s->x;
  bool result = false;
  for (int y = s->y - 1; y >= 0; --y) {
    CellData* u = fieldData.GetCellByCoords(s->x, y);
    if (u == nullptr) return result;
    const bool wallUnder = fieldData.GetBottomWall(u) != nullptr;
    if (ChipFromTeleportWillDropped(fieldData, u) && !wallUnder) return false;
    // A static blocker already marked killed is passed over: it is neither a roof nor a source.
    if (u->itemData && u->itemData->IsStaticBlocker() && u->itemData->killed) continue;
    const bool roof = !u->exist || u->HoldsFixedItem() || u->UnderChain() || wallUnder;
    if (roof && WillBeRemoved(fieldData, u->itemData)) return false;  // it will open and feed s
    const bool feedsItem = u->itemData && !u->HoldsFixedItem() && !u->UnderChain() && !wallUnder;
    const bool openGenerator = u->generator && fieldData.GetTopWall(u) == nullptr;
    const bool feedsGenerator = u->itemData == nullptr && openGenerator && !u->UnderChain() && !wallUnder;
    if (!feedsItem && !openGenerator) {
      // The competitor rule: two sides that can both fill s take turns.
      bool refused = false;
      if (CellData* competitor = Competitor(fieldData, currentCell, !fromRight)) {
        // The flag holds the side the last recorded diagonal piece came from. If that was this
        // side, the step is refused as long as the walls let the competitor in: with s at x 4 and
        // the current cell at x 5, the competitor stands at x 3 and its delta is 1.
        if (s->diagonalInFallWasStarted && s->lastDiagonalInFallRight == fromRight) {
          int delta = s->x > competitor->x ? 1 : -1;
          refused = CanFallThrowWall(fieldData, competitor, delta);
        }
      }
      result = !refused;
    }
    if (feedsItem || feedsGenerator) return false;  // s will be fed from above
    if (roof) break;
  }
  return result;
}

bool DropController::NextCellAvailable(FieldData& fieldData, CellData* currentCell, CellData*& nextCell) {
  DropStep step;
  return NextCellAvailable(fieldData, currentCell, nextCell, step);
}

// Tries down, portal and diagonal in that order and moves nothing. Of the current cell's own state
// only the chain is checked, so DropChips tests for an empty cell, a fixed item and ground
// beforehand.
bool DropController::NextCellAvailable(FieldData& fieldData, CellData* currentCell, CellData*& nextCell,
                                       DropStep& step) {
  nextCell = nullptr;
  step = DropStep::None;
  if (currentCell == nullptr || currentCell->UnderChain()) return false;
  const bool wallUnder = fieldData.GetBottomWall(currentCell) != nullptr;
  CellData* below = fieldData.GetCellByCoords(currentCell->x, currentCell->y + 1);
  // A placeholder below blocks all three ways, not just the straight one.
  if (below && below->itemData && below->itemData->placeholder) return false;
  if (below && below->exist && below->itemData == nullptr && !below->IsCellBlockedBySnail() && !below->shutter &&
      !below->jelly && !below->plaid && !wallUnder) {
    nextCell = below;
    step = DropStep::Down;
    return true;
  }
  if (!wallUnder && currentCell->portalIn) {
    CellData* target = fieldData.GetCellByCoords(currentCell->portalIn->x, currentCell->portalIn->y);
    if (target && target->exist && target->itemData == nullptr && !target->shutter && !target->jelly &&
        !target->IsCellBlockedBySnail()) {
      nextCell = target;
      step = DropStep::Portal;
      return true;
    }
  }
  bool rightFirst;
  if (currentCell->diagonalOutFallWasStarted) {
    rightFirst = !currentCell->lastDiagonalOutFallRight;
  } else {
    float r = engine::Random::Value();
    bool leftClosed = CellClosedLeft(fieldData, currentCell);
    bool rightClosed = CellClosedRight(fieldData, currentCell);
    // A closed side is tried first: with only the left closed, left leads whatever r is. The
    // random value decides when both sides are closed or both are open.
    rightFirst = leftClosed ? (rightClosed && r >= 0.5f) : (r >= 0.5f || rightClosed);
  }
  CellData* rightBottom = fieldData.GetCellByCoords(currentCell->x + 1, currentCell->y + 1);
  CellData* leftBottom = fieldData.GetCellByCoords(currentCell->x - 1, currentCell->y + 1);
  CellData* first = rightFirst ? rightBottom : leftBottom;
  CellData* second = rightFirst ? leftBottom : rightBottom;
  if (SideCellAvailable(fieldData, currentCell, first)) nextCell = first;
  else if (SideCellAvailable(fieldData, currentCell, second)) nextCell = second;
  if (nextCell) step = DropStep::Diagonal;
  return nextCell != nullptr;
}

// Looks straight down only, and counts an occupied cell as free when its piece is falling and, by
// recursion, can itself go on. A stack of falling pieces therefore passes only if the lowest has
// an empty, open cell under it; the field's last row ends the recursion with false.
bool DropController::NextCellWillFall(FieldData& fieldData, CellData* currentCell, CellData*& nextCell) {
  nextCell = nullptr;
  if (currentCell == nullptr || currentCell->UnderChain()) return false;
  CellData* below = fieldData.GetCellByCoords(currentCell->x, currentCell->y + 1);
  if (below == nullptr || WillBeRemoved(fieldData, currentCell->itemData)) return false;
  if (!below->exist || below->HoldsFixedItem() || below->shutter || below->jelly || below->plaid ||
      below->IsCellBlockedBySnail() || fieldData.GetBottomWall(currentCell))
    return false;
  if (ItemData* item = below->itemData) {
    if (item->placeholder || WillBeRemoved(fieldData, item) || !IsFalling(fieldData, item)) return false;
    CellData* further = nullptr;
    if (!NextCellWillFall(fieldData, below, further)) return false;
  }
  nextCell = below;
  return true;
}

void DropController::RecordDiagonalFall(FieldData& fieldData, CellData* from, CellData* to) {
  const bool goingRight = to->x > from->x;
  if (from->diagonalOutFallWasStarted) {
    // Flipped instead of set from goingRight, so the preferred side changes with every recorded
    // fall, even when the piece had to take the less preferred one.
    from->lastDiagonalOutFallRight = !from->lastDiagonalOutFallRight;
  } else {
    from->diagonalOutFallWasStarted = true;
    from->lastDiagonalOutFallRight = goingRight;
  }
  // The side a piece came from matters only where another piece competes for the target, so
  // without one the turn stays unchanged.
  if (Competitor(fieldData, from, goingRight)) {
    to->diagonalInFallWasStarted = true;
    to->lastDiagonalInFallRight = !goingRight;
  }
}

bool DropController::DropChips(FieldData& fieldData, size_t* passes) {
  // Each pass carries a piece all the way down its column and each generator makes one piece,
  // so a board settles in about as many passes as it has cells; more means pieces go round.
  const size_t maxPasses = fieldData.cellsData.size() * 4 + 16;
  // Pieces are never removed here and, but for portals, only move down, so the cells taken can
  // only come back to an earlier pattern when pieces go round through a portal: from then on
  // the board repeats itself and never settles.
  bool portals = false;
  for (const CellData& cell : fieldData.cellsData) portals = portals || cell.portalIn != nullptr;
  OccupancyHistory history;
  size_t pass = 0;
  auto finish = [&](bool settled) {
    if (passes) *passes = pass;
    return settled;
  };
  while (pass < maxPasses) {
    ++pass;
    bool moved = false;
    // A piece moved to a cell later in the list is met again in the same pass and can move on.
    for (CellData& cell : fieldData.cellsData) {
      if (cell.itemData == nullptr && cell.generator && fieldData.GetTopWall(&cell) == nullptr && !cell.plaid &&
          !cell.shutter && !cell.jelly) {
        // When no item comes out, the cell stays empty and this does not count as a move;
        // otherwise the new piece can fall in this same pass.
        if (ItemData* item = fieldData.Adopt(cell.generator->CreateItem(&cell))) {
          item->cellData = &cell;
          item->generatorCell = &cell;
          cell.itemData = item;
          fieldData.AddItem(item);
          moved = true;
        }
      }
      if (cell.itemData == nullptr || cell.HoldsFixedItem() || cell.IsGround()) continue;
      CellData* next = nullptr;
      DropStep step;
      if (!NextCellAvailable(fieldData, &cell, next, step)) continue;
      // Ice travels with its piece; two ice layers cannot share one cell.
      if (cell.ice && next->ice) continue;
      // Recorded only after the ice test, so a step that is refused does not use up a turn.
      if (step == DropStep::Diagonal) RecordDiagonalFall(fieldData, &cell, next);
      ItemData* item = cell.itemData;
      next->itemData = item;
      item->cellData = next;
      cell.itemData = nullptr;
      if (cell.ice) {
        next->ice = cell.ice;
        next->ice->cellData = next;
        cell.ice = nullptr;
      }
      // A piece arriving in a cell with portalOut takes that cell as its generatorCell, by
      // whichever step it came.
      if (next->portalOut) item->generatorCell = next;
      moved = true;
    }
    if (!moved) return finish(true);
    if (portals && !history.Add(fieldData)) {
      engine::Log("DropChips stopped after " + std::to_string(pass) +
                  " passes: pieces go round, a portal feeds itself");
      return finish(false);
    }
  }
  engine::Log("DropChips stopped after " + std::to_string(maxPasses) +
              " passes: pieces keep moving, a portal probably feeds itself");
  return finish(false);
}
