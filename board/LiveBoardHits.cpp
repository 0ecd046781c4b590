// Hit dispatch: what a match, a blast or a neighbour's death does to chips, obstacles and the
// cover layers of a cell.
#include "board/LiveBoard.h"

#include "board/CellData.h"
#include "board/FieldData.h"
#include "board/FieldQueries.h"
#include "board/GameField.h"
#include "board/ItemData.h"
#include "board/ItemUtils.h"
#include "board/LiveBoardInternal.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "items/ItemView.h"

using liveboard::FieldRef;
using liveboard::ViewOf;

bool LiveBoard::HitLayer(GameField& field, CellData& cell, ItemData* CellData::*slot, float delay, float removeDelay,
                         bool atOnce) {
  ItemData* layer = cell.*slot;
  ItemView* view = layer ? layer->itemView.Get() : nullptr;
  // The damageReceived flag makes hits that land together cost one life: the second finds it set
  // and is refused. With atOnce the lives test is skipped, because the next step sets the lives to
  // zero whatever they were.
  if (!view || view->damageReceived || view->willRemoved || (!atOnce && layer->lives <= 0)) return false;
  view->damageReceived = true;
  layer->lives = atOnce ? 0 : layer->lives - 1;  // lives > 0 here
  if (layer->lives > 0) return true;
  layer->killed = true;
  field.fieldData->RemoveItem(layer);
  view->Die(delay);
  FieldRef ref(field);
  CellData* at = &cell;
  engine::Tweens::CreateSequence()
      .AppendInterval(removeDelay)
      .AppendCallback([ref, at, slot, layer] {
        // The slot keeps pointing at the layer until this callback runs. ref.Get() is tested first
        // because `at` points into the field's data and must not be read once that data is gone or
        // replaced. Comparing with `layer` leaves alone a different layer put in the slot
        // meanwhile.
        if (ref.Get() && at->*slot == layer) at->*slot = nullptr;
      })
      .SetLink(field.gameObject());
  // The wait is counted from the hit and outlasts the slot: with a removeDelay of 0.3 the main
  // item gets 0.8.
  if (ItemView* main = ViewOf(&cell)) main->ResetMatchFinding(removeDelay + 0.5f);
  return true;
}

void LiveBoard::HitBlock(GameField& field, CellData& cell, float delay) {
  if (!field.fieldData) return;
  if (cell.cloud) {
    if (HitLayer(field, cell, &CellData::cloud, delay, Utils::GetRemoveItemDataDelay(GameItem::Cloud) + delay, false))
      return;
  }
  // Empty slots need no test here, since HitLayer refuses a null layer.
  HitLayer(field, cell, &CellData::chain, delay, Utils::GetRemoveItemDataDelay(GameItem::Chain) + delay, false);
  HitLayer(field, cell, &CellData::ice, delay, Utils::GetRemoveItemDataDelay(GameItem::Ice) + delay, false);
  // Jelly is the one cover hit with atOnce, so a jelly with three lives goes in a single hit.
  HitLayer(field, cell, &CellData::jelly, delay, Utils::GetRemoveItemDataDelay(GameItem::Jelly) + delay, true);
}

void LiveBoard::HitPlate(GameField& field, CellData& cell, float delay) {
  // A plate is reached only in a cell that is not blocked, and the pieces listed below also keep
  // it from being hit while they stand on it.
  if (cell.Blocked() || !cell.plate || cell.plate->lives <= 0) return;
  if (ItemData* main = cell.itemData) {
    switch (main->gameItem) {
      case GameItem::BlockerStatic:
      case GameItem::BlockerDynamic:
      case GameItem::Stone:
      case GameItem::Compass:
      case GameItem::Flower:
      case GameItem::Ground:
      case GameItem::LogHorizontal:
      case GameItem::LogVertical:
      case GameItem::Coconut: return;
      default: break;
    }
  }
  // Both delays are the same, so the slot empties when the death starts, with no extra removal
  // time as the covers have.
  HitLayer(field, cell, &CellData::plate, delay, delay, false);
}

void LiveBoard::HitAround(GameField& field, CellData& cell, ItemColor) {
  if (!field.fieldData) return;
  for (CellData* n : FieldQueries::GetHitCells(*field.fieldData, &cell)) {
    if (!n || n->IsPlaid()) continue;
    // The cover takes the hit in place of the item under it, which is why the loop moves on.
    if (n->IsShutter() || n->IsJelly() || n->IsCloud() || n->IsCellBlockedBySnail()) {
      HitBlock(field, *n, 0);
      continue;
    }
    ItemData* item = n->itemData;
    ItemView* view = item && !item->placeholder ? item->itemView.Get() : nullptr;
    if (!view || !item->AllowAroundHit() || view->willRemoved || view->damageReceived) continue;
    // A log is hit only along its own line: a match at (3,4) reaches a horizontal log at (4,4) but
    // not one at (3,5).
    if (item->gameItem == GameItem::LogHorizontal && n->y != cell.y) continue;
    if (item->gameItem == GameItem::LogVertical && n->x != cell.x) continue;
    // Flasks, columns, bulbs and compasses have rules of their own and come with their obstacles.
    // Flasks, columns, bulbs, compasses, honey, flowers and the pieces over several cells have
    // rules of their own and come with their obstacles.
    if (item->IsFlask() || item->IsColumn() || item->IsBulbs() || item->IsCompass() || item->IsBarrelOfHoney() ||
        item->IsFlower() || item->IsDish() || item->IsIdol())
      continue;
    HitItem(field, item, 0, Utils::GetRemoveItemDataDelay(item->gameItem));
  }
}

void LiveBoard::HitItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay) {
  if (!item || item->killed) return;
  if (ItemView* view = item->itemView.Get()) view->damageReceived = true;
  // Lives stop at zero, so an item that already has none dies from any hit.
  item->lives = item->lives > 0 ? item->lives - 1 : 0;
  // A stone with three lives therefore takes two hits: 3 to 2, then 2 to 1 and straight to 0.
  if (item->IsStone() && item->lives == 1) item->lives = 0;  // a stone never rests at one life
  if (item->lives > 0 || item->IsColorBomb()) return;
  field.KillItem(item, animationDelay, dataRemoveDelay, true);
}
