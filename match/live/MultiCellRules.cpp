/*
 * Advances snails, plaids, bulb shelves and columns when they are hit, partly at once and partly
 * in waits queued on the field with After. The hooks run their own rule and then pass the call to
 * Next(), whether or not the rule found anything to do. What must last between the waits lives on
 * the records themselves, such as hitCounter, moving, lives and killed, and the queued steps hold
 * plain pointers to those records. A step therefore tests the record again when it wakes, because
 * another hit may have changed it meanwhile. Goal updates come after the record changes of their
 * step, since the level may end inside them.
 */
#include "match/live/MultiCellRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "field/BulbData.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "field/SnailData.h"
#include "field/SpecialItemData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveBoardInternal.h"
#include "match/live/LiveGravity.h"
#include "match/live/ObstacleRules.h"
#include "match/views/BoardItemViews.h"
#include "match/views/ItemView.h"
#include "match/views/PlaidView.h"
#include "match/views/SnailView.h"

using liveboard::After;

namespace {
// The activator is asked through its IColorBombState side; a field with no activator, or one
// without that interface, counts as having no colour bomb running.
bool ColorBombActive(const GameField& field) {
  const auto* state = dynamic_cast<const IColorBombState*>(field.bonusesActivator.Get());
  return state && state->ColorBombActivated();
}

bool GameOver(const GameField& field) {
  const ILevelState* level = field.fieldData ? field.fieldData->seams.level : nullptr;
  return level && level->GameOver();
}

// Keeps the downcast view on the record, so later calls skip the dynamic_cast. When the item view
// is missing or of another type, null is stored and the cast is tried again next time.
SnailView* ViewOfSnail(SnailData& snail) {
  if (SnailView* v = snail.snailView.Get()) return v;
  auto* v = dynamic_cast<SnailView*>(snail.itemView.Get());
  snail.snailView = v;
  return v;
}

int PathLength(const SnailData& snail) { return static_cast<int>(snail.cells.size()); }

LiveBoard* BoardOf(GameField& field) { return dynamic_cast<LiveBoard*>(field.liveBoard); }
}  // namespace

// ---- Snail ----------------------------------------------------------------------------------

std::vector<SnailData*> MultiCellRules::Snails(const GameField& field) {
  std::vector<SnailData*> out;
  if (!field.fieldData) return out;
  for (ItemData* item : field.fieldData->itemsData)
    if (auto* snail = dynamic_cast<SnailData*>(item); snail && !snail->killed) out.push_back(snail);
  return out;
}

// The view is marked as hit right away, while the step itself is counted only after the delay. A
// finished game or a killed snail skips this rule, but Next() still hears of the hit.
void MultiCellRules::HitSnail(GameField& field, SnailData& snail, float delay) {
  if (!GameOver(field) && !snail.killed) {
    if (ItemView* view = ViewOfSnail(snail)) view->damageReceived = true;
    HitCellCoroutine(field, snail, delay);
  }
  Next().HitSnail(field, snail, delay);
}

void MultiCellRules::HitCellCoroutine(GameField& field, SnailData& snail, float delay) {
  SnailData* s = &snail;
  After(field, delay, [this, s](GameField& f) {
    SnailView* view = ViewOfSnail(*s);
    if (s->killed || (view && view->nextCellBlocked)) return;
    if (s->pointer + s->hitCounter >= PathLength(*s)) return;  // no step left for this hit
    const GameParameters& p = GameParameters::Instance();
    // Only a resting snail gets the start delay, which UpdateSnailData waits out before the first
    // step. A crawling one keeps its pace and just owes one more step.
    if (!s->moving) s->damageTimer = p.snailStartMoveDelay;
    if (view) view->SetRecieveDamageAnimation();
    s->hitCounter += 1;
    // Only the hit that lifts the counter from 0 to 1 starts the crawl; later ones are spent by
    // SnailStepDone, one per cell, so two chains of steps never run for one series of hits. Under
    // a colour bomb the step stays owed until UpdateSnails picks it up.
    if (s->hitCounter == 1 && !ColorBombActive(f)) {
      s->isWaitingForItem = true;
      SnailWaitForItem(f, *s, p.snailStartMoveDelay);
    }
  });
}

void MultiCellRules::SnailWaitForItem(GameField& field, SnailData& snail, float delay) {
  SnailData* s = &snail;
  After(field, delay, [this, s](GameField& f) {
    // Cleared before the early return, so a snail that is killed or held by a colour bomb does not
    // stay marked as waiting.
    s->isWaitingForItem = false;
    if (s->killed || ColorBombActive(f)) return;
    if (!s->moving) UpdateSnailData(f, *s, 0);
  });
}

// An item in the cell decides alone: the snail passes if the cell is available to it, if the block
// is its own, if the item is already killed, or if this is a snail's target. A placeholder counts
// as no item. An empty cell must be free of every cover listed here, and a snail's block on it
// stops all but the snail that holds it.
bool MultiCellRules::SnailMayEnter(const SnailData& snail, const CellData& n) {
  const ItemData* item = n.itemData && !n.itemData->placeholder ? n.itemData : nullptr;
  if (item)
    return SnailUtils::IsCellAvailableForSnail(&n) || snail.BlockedBySnail(&n) || item->killed || n.IsSnailTarget();
  bool coveredOtherwise = n.chain || n.ice || n.shutter || n.jelly || n.cloud || n.plaid;
  bool blockedBySnail = n.IsCellBlockedBySnail();
  return !coveredOtherwise && (!blockedBySnail || n.snail == &snail);
}

void MultiCellRules::UpdateSnailData(GameField& field, SnailData& snail, float delay) {
  if (snail.killed) return;
  if (ColorBombActive(field) || snail.hitCounter <= 0) {
    snail.moving = false;
    return;
  }
  // A snail at rest with its start delay still set waits again instead of stepping; a moving one
  // goes straight on.
  if (!snail.moving && snail.damageTimer > 0) {
    SnailWaitForItem(field, snail, snail.damageTimer);
    return;
  }
  const int last = PathLength(snail) - 1;
  if (snail.pointer >= last) {  // nothing left to enter
    snail.moving = false;
    snail.hitCounter = 0;
    return;
  }
  CellData* n = snail.cells[snail.pointer + 1];
  SnailData* s = &snail;
  // At a closed cell the owed hits are dropped, not saved: the snail shuts and needs a new hit to
  // try again.
  if (!n || !SnailMayEnter(snail, *n)) {
    After(field, delay, [s](GameField&) {
      if (SnailView* view = ViewOfSnail(*s)) view->SetCloseAnimation();
      s->moving = false;
      s->hitCounter = 0;
    });
    return;
  }
  const GameParameters& p = GameParameters::Instance();
  // During the step, additivePointer names the cell being entered while pointer still names the
  // old one. SnailStepDone joins them again and puts additivePointer back to -1.
  snail.additivePointer = snail.pointer + 1;
  // The step onto the last cell holds its data back for 2.0 instead of the usual delay. With 5
  // cells and pointer at 3, last is 4 and 3 + 1 equals it, so the long wait applies.
  const float r = snail.pointer + 1 == last ? 2.0f : p.snailDataRemoveDelay;
  snail.moving = true;
  // The view starts after delay and the data follow r later, so the snail is seen moving before
  // its record changes cell.
  if (SnailView* view = ViewOfSnail(snail)) view->UpdateViewWithDelay(delay);
  After(field, delay + r, [this, s, r](GameField& f) { SnailStepDone(f, *s, r); });
}

void MultiCellRules::SnailStepDone(GameField& field, SnailData& snail, float r) {
  if (snail.killed) return;
  snail.additivePointer = -1;
  snail.pointer += 1;
  snail.hitCounter -= 1;
  snail.cellData = snail.cells[snail.pointer];
  const int last = PathLength(snail) - 1;
  if (snail.pointer < last) {
    // The wait is what remains of a 0.4 rhythm, as r has already passed since this step began. If
    // r were 0.1, the next step would start 0.3 from now, 0.4 after the last one.
    if (snail.hitCounter <= 0 || ColorBombActive(field)) snail.moving = false;
    else UpdateSnailData(field, snail, 0.4f - r);
  } else {
    // The snail has drunk.
    field.fieldData->RemoveItem(&snail);
    if (LiveBoard* board = BoardOf(field)) board->RemoveSnailData(field, *snail.cells[snail.pointer], 0);
    if (SnailView* view = ViewOfSnail(snail)) view->DestroySnail(0);
    if (LiveBoard* board = BoardOf(field)) board->CountChipKill(snail);
    snail.killed = true;
    snail.moving = false;
    // The goal calls come last: the level may end on them.
    liveboard::FieldRef ref(field);
    UpdateGoal(GameItem::Snail, ItemColor::None, 1, GameParameters::Instance().chipFlyToGoalTime);
    CheckGoalsWithDelay();
    // The goal calls may have taken the field away, and everything below still uses it.
    if (!ref.Get()) return;
  }
  // The piece of the cell just left may fall again.
  CellData* leftCell = snail.pointer >= 1 ? snail.cells[snail.pointer - 1] : nullptr;
  ItemView* leftView = liveboard::ViewOf(leftCell);
  if (auto* gravity = leftView ? dynamic_cast<LiveGravity*>(leftView->gravityComponent.Get()) : nullptr)
    gravity->StartFall();
  field.CheckWithDelay();
}

// Snails that owe no step drop out in UpdateSnailData, so the call may go to all resting ones.
void MultiCellRules::UpdateSnails(GameField& field, float delay) {
  After(field, delay, [this](GameField& f) {
    for (SnailData* snail : Snails(f))
      if (!snail->moving) UpdateSnailData(f, *snail, 0);
  });
}

void MultiCellRules::CheckAllSnailsForOpenCloseState(GameField& field, float delay) {
  if (!field.fieldData) return;
  auto check = [](GameField& f) {
    for (SnailData* snail : Snails(f)) {
      SnailView* view = ViewOfSnail(*snail);
      if (view && !snail->moving) view->CheckOpenCloseState();
    }
  };
  // With no delay the check runs inside this call, so the caller sees the result at once instead
  // of after a queued step.
  if (delay <= 0) check(field);
  else After(field, delay, check);
}

// ---- Plaid ----------------------------------------------------------------------------------

bool MultiCellRules::UpdatePlaids(GameField& field, ItemColor color, int count, float delay) {
  // Both results are fetched before they are joined; calling Next() inside the || would skip it
  // whenever a plaid here took chips.
  bool taken = UpdatePlaidsData(field, color, count, delay);
  bool takenAfter = Next().UpdatePlaids(field, color, count, delay);
  return taken || takenAfter;
}

// The count drops now and the view shows it after the delay, so a second match in between works
// with the new number. Each plaid is offered the full count, not a share: with 3 chips, plaids at
// 5 and 2 go to 2 and 0, and the second one dies.
bool MultiCellRules::UpdatePlaidsData(GameField& field, ItemColor color, int count, float delay) {
  if (count <= 0 || !field.fieldData) return false;
  bool taken = false;
  const std::vector<PlaidData*> plaids = field.fieldData->plaidsData;  // a death may change the list
  const float push = GameParameters::Instance().chipAddForceToPlaidGoalDelay;
  for (PlaidData* plaid : plaids) {
    if (!plaid || plaid->goalColor != color || plaid->count <= 0) continue;
    int t = std::min(plaid->count, count);
    plaid->count -= t;
    taken = true;
    if (PlaidView* view = plaid->plaidView.Get()) {
      view->UpdateCount(delay, -t);
      view->ApplyForce(delay - push);
    }
    if (plaid->count <= 0) DestroyPlaidCoroutine(field, *plaid, delay);
  }
  return taken;
}

// Two waits follow each other: the delay, then the length that the view's death animation reports,
// or 0 without a view. killed is set only after the second, so it is tested on both wakings; a
// second death queued for the same plaid then ends without counting it twice.
void MultiCellRules::DestroyPlaidCoroutine(GameField& field, PlaidData& plaid, float delay) {
  PlaidData* pl = &plaid;
  After(field, delay, [pl](GameField& f) {
    if (pl->killed) return;
    float wait = 0;
    if (PlaidView* view = pl->plaidView.Get()) wait = view->PlaidDieAnimation();
    After(f, wait, [pl](GameField& g) {
      if (pl->killed) return;
      pl->killed = true;
      if (LiveBoard* board = BoardOf(g)) board->CountChipKill(*pl);
      auto& list = g.fieldData->plaidsData;
      list.erase(std::remove(list.begin(), list.end(), pl), list.end());
      CellData* a = g.fieldData->GetCellByCoords(pl->x1, pl->y1);
      CellData* b = g.fieldData->GetCellByCoords(pl->x2, pl->y2);
      std::vector<CellData*> cells = g.GetCellsInRange(a, b);
      // All cells are freed before the first search below, so that a match can use the whole
      // uncovered area. Cells that no longer point at this plaid are left alone.
      for (CellData* c : cells)
        if (c && c->plaid == pl) c->plaid = nullptr;
      LiveBoard* board = BoardOf(g);
      liveboard::FieldRef ref(g);  // a match found may end the level
      for (CellData* c : cells) {
        if (!ref.Get()) return;
        if (c && board) board->FindMatch(g, *c, nullptr);
      }
      if (ref.Get()) g.CheckWithDelay();
    });
  });
}

std::vector<PlaidView*> MultiCellRules::GetPlaidsWithSpecificGoal(const GameField& field, ItemColor color) {
  std::vector<PlaidView*> out;
  if (!field.fieldData) return out;
  for (PlaidData* plaid : field.fieldData->plaidsData)
    if (plaid && plaid->goalColor == color)
      if (PlaidView* v = plaid->plaidView.Get()) out.push_back(v);
  return out;
}

// The count goes to 0 first, so UpdatePlaidsData passes this plaid over while its death is
// waiting.
void MultiCellRules::DestroyPlaid(GameField& field, PlaidData& plaid) {
  if (!plaid.killed) {
    plaid.count = 0;
    DestroyPlaidCoroutine(field, plaid, 0);
  }
  Next().DestroyPlaid(field, plaid);
}

// ---- Bulbs ----------------------------------------------------------------------------------

int MultiCellRules::SlotOfCell(const CellData& origin, const CellData& cell) {
  // With the origin at (3,4), the cell (3,4) gives 0, (4,4) gives 1, (4,5) gives 2 and (3,5) gives
  // 3. The distance is not tested, so the cell must belong to the shelf.
  bool sameRow = cell.y == origin.y, sameColumn = cell.x == origin.x;
  if (sameRow) return sameColumn ? 0 : 1;
  return sameColumn ? 3 : 2;
}

namespace {
BulbData* BulbsOf(CellData& cell) { return dynamic_cast<BulbData*>(cell.itemData); }

// Fills bulbs for the caller and says whether a bulb may break now. A view still marked
// damageReceived refuses, which keeps one wave that reaches several cells of the shelf from
// breaking several bulbs.
bool MayBreak(CellData& cell, BulbData*& bulbs) {
  bulbs = BulbsOf(cell);
  if (!bulbs || bulbs->killed) return false;
  ItemView* view = bulbs->itemView.Get();
  if (view && view->damageReceived) return false;
  return BulbsUtils::BulbsHasColor(&cell);
}

// Picks among the lit slots of the colour, where None as the colour means any lit slot. If slots 0
// and 3 match, the draw is between those two; if none does, the result is -1 and callers break
// nothing.
int RandomLitSlot(const BulbData& bulbs, ItemColor color) {
  std::vector<int> candidates;
  for (int i = 0; i < 4; ++i)
    if (bulbs.colors[i] != ItemColor::None && (color == ItemColor::None || bulbs.colors[i] == color))
      candidates.push_back(i);
  if (candidates.empty()) return -1;
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}
}  // namespace

void MultiCellRules::HitBulbs(GameField& field, CellData& cell, float delay, ItemColor color) {
  BulbData* bulbs = nullptr;
  if (MayBreak(cell, bulbs))
    if (int slot = RandomLitSlot(*bulbs, color); slot >= 0) BreakBulb(field, *bulbs, slot, delay);
  Next().HitBulbs(field, cell, delay, color);
}

void MultiCellRules::HitBulbsByAirplane(GameField& field, CellData& cell, float delay) {
  BulbData* bulbs = nullptr;
  if (MayBreak(cell, bulbs)) {
    // An airplane breaks the bulb in the quarter it reached; only if that one is already out does
    // it take a random lit one.
    const CellData* origin = bulbs->originCell ? bulbs->originCell : bulbs->cellData;
    int slot = origin ? SlotOfCell(*origin, cell) : 0;
    if (bulbs->colors[slot] == ItemColor::None) slot = RandomLitSlot(*bulbs, ItemColor::None);
    if (slot >= 0) BreakBulb(field, *bulbs, slot, delay);
  }
  Next().HitBulbsByAirplane(field, cell, delay);
}

void MultiCellRules::HitBulbsWithDelay(GameField& field, CellData& cell, ItemColor color, float delay) {
  CellData* at = &cell;
  After(field, delay, [this, at, color](GameField& f) { HitBulbs(f, *at, 0, color); });
}

void MultiCellRules::BreakBulb(GameField& field, ItemData& item, int slot, float delay) {
  auto& bulbs = static_cast<BulbData&>(item);
  ItemView* view = bulbs.itemView.Get();
  if (view) view->damageReceived = true;
  bulbs.lives -= 1;
  if (LiveBoard* board = BoardOf(field)) board->DecreaseLive(field, &bulbs, view, bulbs.lives, delay);
  // The colour is kept before the slot is emptied, because the hit animation, shown later, still
  // needs it.
  ItemColor former = bulbs.colors[slot];
  bulbs.colors[slot] = ItemColor::None;
  if (auto* shown = dynamic_cast<BulbsView*>(view)) shown->ShowHitAnimationWithDelay(slot, former, delay);
  if (bulbs.lives <= 0) KillBulb(field, bulbs, delay, GameParameters::Instance().bulbsDataRemoveDelay + delay);
  UpdateGoal(GameItem::Bulbs, ItemColor::None, 1, delay);  // last: the level may end on it
  CheckGoalsWithDelay();
}

// killed is set now, which stops further hits, but the cells keep the record until dataRemoveDelay
// has passed. Until then they do not count as empty.
void MultiCellRules::KillBulb(GameField& field, ItemData& bulbs, float animationDelay, float dataRemoveDelay) {
  if (bulbs.killed) return;
  bulbs.killed = true;
  if (LiveBoard* board = BoardOf(field)) board->CountChipKill(bulbs);
  if (ItemView* view = bulbs.itemView.Get()) view->Die(animationDelay);
  CellData* origin = bulbs.cellData;
  ItemData* record = &bulbs;
  After(field, dataRemoveDelay, [origin, record](GameField& f) {
    // A cell is emptied only if it still holds this record, so a piece that has come in since is
    // kept.
    for (CellData* c : f.fieldData->GetItemCells(origin))
      if (c && c->itemData == record) c->itemData = nullptr;
    f.CheckWithDelay();
  });
  if (LiveBoard* board = BoardOf(field)) board->RemoveBulbData(field, &bulbs, dataRemoveDelay);
}

// ---- Column ---------------------------------------------------------------------------------

void MultiCellRules::HitColumn(GameField& field, ItemData& column, float delay) {
  ItemData* col = &column;
  // The tests run after the delay, not at the call. Of two hits due together, the first sets
  // damageReceived and the second then stops.
  After(field, delay, [this, col](GameField& f) {
    ItemView* view = col->itemView.Get();
    if (col->killed || col->lives <= 0 || (view && view->damageReceived)) return;
    if (view) view->damageReceived = true;
    col->lives -= 1;
    UpdateColumnData(f, *col, 0);
  });
  Next().HitColumn(field, column, delay);
}

void MultiCellRules::UpdateColumnData(GameField& field, ItemData& column, float delay) {
  ItemData* col = &column;
  After(field, delay, [this, col](GameField& f) {
    const GameParameters& p = GameParameters::Instance();
    ItemView* view = col->itemView.Get();
    if (auto* shown = dynamic_cast<ColumnView*>(view)) shown->UpdateView();
    // Asked before the goal is updated below, and carried into the later waits, since the answer
    // may differ after that update.
    bool counted = col->lives <= 0 && ContainsGoal(col->gameItem, col->itemColor);
    if (counted && view) view->flyToGoal = true;
    After(f, p.columnDataRemoveDelay, [col, counted](GameField& g) {
      // Each lost life frees the top cell and moves the column's anchor one down: at (2,3) with 3
      // lives, a hit leaves 2 lives, an empty (2,3) and the anchor at (2,4).
      CellData* top = col->cellData;
      if (!top) return;
      CellData* below = g.fieldData->GetCellByCoords(top->x, top->y + 1);
      if (top->itemData == col) top->itemData = nullptr;
      if (below) col->cellData = below;
      g.CheckWithDelay();
      if (col->lives > 0) return;
      const float wait = GameParameters::Instance().columnDataRemoveDelay + (counted ? 0.1f : 0.05f);
      After(g, wait, [col](GameField& h) {
        h.fieldData->RemoveItem(col);
        col->killed = true;
        if (LiveBoard* board = BoardOf(h)) board->CountChipKill(*col);
        // After the last life the anchor may have moved to a cell below the column, so the test
        // keeps another piece there from being wiped.
        if (CellData* lastCell = col->cellData; lastCell && lastCell->itemData == col) lastCell->itemData = nullptr;
        h.CheckWithDelay();
      });
    });
    if (counted) {  // last: the level may end on it
      UpdateGoal(col->gameItem, col->itemColor, 1, p.chipFlyToGoalTime + 0.4f);
      CheckGoalsWithDelay();
    }
  });
}
