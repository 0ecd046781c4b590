/*
 * Passes each hit on to the field's live board, looked up anew on every call. Without a live board
 * the cell, plate, block and wall hits do nothing, while KillItem goes to the field and Highlight
 * to the cell's view.
 */
#include "match/bonuses/BonusHits.h"

#include "field/CellData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"

namespace {
// Null both for an unset board and for one of another type, so callers test the result.
LiveBoard* Live(GameField& field) { return dynamic_cast<LiveBoard*>(field.liveBoard); }
}  // namespace

float BonusHits::HitCell(GameField& field, GameItem bonus, CellData& cell, float hitDelay, float dataRemoveDelay) {
  if (LiveBoard* b = Live(field)) return b->HitCell(field, bonus, cell, hitDelay, dataRemoveDelay);
  return hitDelay;
}

void BonusHits::HitPlate(GameField& field, CellData& cell, float delay) {
  if (LiveBoard* b = Live(field)) b->HitPlate(field, cell, delay);
}

void BonusHits::HitBlock(GameField& field, CellData& cell, float delay) {
  if (LiveBoard* b = Live(field)) b->HitBlock(field, cell, delay);
}

void BonusHits::KillItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay,
                         bool checkGoals) {
  field.KillItem(item, animationDelay, dataRemoveDelay, checkGoals);
}

void BonusHits::HitWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay) {
  if (LiveBoard* b = Live(field)) b->HitWall(field, wall, animationDelay, dataRemoveDelay);
}

void BonusHits::Highlight(GameField&, CellData& cell, float delay) {
  if (CellView* v = cell.cellView.Get()) v->Highlight(delay);
}

BonusHits& BonusHits::Board() {
  // Built on first use and shared by all fields, so it must keep no state of a single one.
  static BonusHits hits;
  return hits;
}
