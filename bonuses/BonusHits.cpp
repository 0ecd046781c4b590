/*
 * Carries a blast's effects over to the board. Plates, blocks, items and side hits go to the
 * field's LiveBoard, while walls are handled here with their own lives and delayed removal.
 * Delayed work runs in tween callbacks, which first check that the field still exists and holds
 * the same data.
 */
#include "bonuses/BonusHits.h"

#include <algorithm>

#include "board/CellData.h"
#include "board/CellView.h"
#include "board/FieldData.h"
#include "board/GameField.h"
#include "board/LiveBoard.h"
#include "board/WallData.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "items/WallView.h"

namespace {
// Null when the field has no live board or one of another type; the callers then do nothing.
LiveBoard* Live(GameField& field) { return dynamic_cast<LiveBoard*>(field.liveBoard); }
}  // namespace

void BonusHits::HitPlate(GameField& field, CellData& cell, float delay) {
  if (LiveBoard* b = Live(field)) b->HitPlate(field, cell, delay);
}

void BonusHits::HitBlock(GameField& field, CellData& cell, float delay) {
  if (LiveBoard* b = Live(field)) b->HitBlock(field, cell, delay);
}

void BonusHits::HitItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay) {
  if (LiveBoard* b = Live(field)) b->HitItem(field, item, animationDelay, dataRemoveDelay);
}

void BonusHits::KillItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay,
                         bool checkGoals) {
  field.KillItem(item, animationDelay, dataRemoveDelay, checkGoals);
}

// Until the live board has a wall rule of its own.
void BonusHits::HitWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay) {
  if (!wall || wall->killed || !field.fieldData) return;
  WallView* view = wall->wallView.Get();
  if (!view || view->damageReceived) return;
  // Set before the life is taken, so while the flag stands further hits on this wall are dropped.
  view->damageReceived = true;
  // A wall with 2 lives drops to 1 and stays; one with 1 drops to 0 and goes on to die.
  if (--wall->lives > 0) return;
  // Marked at once, though the wall stays in the list until the delay ends; hits in between stop
  // at the first test.
  wall->killed = true;
  view->Die(animationDelay);
  engine::Ref<GameField> ref(&field);
  // Kept only to compare addresses later, never read through.
  const FieldData* data = field.fieldData.get();
  engine::Tweens::CreateSequence()
      .AppendInterval(dataRemoveDelay)
      .AppendCallback([ref, data, wall] {
        GameField* f = ref.Get();
        if (!f || f->fieldData.get() != data) return;  // the field was rebuilt meanwhile
        auto& walls = f->fieldData->wallsData;
        walls.erase(std::remove(walls.begin(), walls.end(), wall), walls.end());
      })
      .SetLink(field.gameObject());
}

// Bulbs come with their obstacle; until then a blast leaves them whole.
void BonusHits::HitBulbs(GameField&, CellData&, float, ItemColor, bool) {}

void BonusHits::HitAroundWithDelay(GameField& field, CellData& cell, float delay) {
  engine::Ref<GameField> ref(&field);
  const FieldData* data = field.fieldData.get();
  CellData* at = &cell;
  engine::Tweens::CreateSequence()
      .AppendInterval(delay)
      .AppendCallback([ref, data, at] {
        GameField* f = ref.Get();
        if (!f || f->fieldData.get() != data) return;  // the field was rebuilt meanwhile
        // The cell pointer is used only after the checks above, since it points into the field's
        // data. The live board is looked up now, not when the hit was scheduled.
        if (LiveBoard* b = Live(*f)) b->HitAround(*f, *at, ItemColor::None);
      })
      .SetLink(field.gameObject());
}

void BonusHits::Highlight(GameField&, CellData& cell, float delay) {
  if (CellView* v = cell.cellView.Get()) v->Highlight(delay);
}

BonusHits& BonusHits::Board() {
  static BonusHits hits;
  return hits;
}
