/*
 * Presents one cell and runs its timed work. Init ties the view to its cell and field, copies the
 * coordinates SetSprite needs, and lets updates run only for a generator cell. Delayed actions are
 * scheduled by name through Invoke, using the names registered in the constructor. RemoveItemData
 * empties the cell's record, and an empty cell is one of the conditions under which Update has the
 * field generate the next piece.
 */
#include "match/live/CellView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/HitArea.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/ItemUtils.h"
#include "match/live/CellHighlight.h"
#include "match/live/CellViewBorderComponent.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"

ENGINE_COMPONENT(CellView, "CellView");

CellView::CellView() {
  // The names must match the strings given to Invoke and CancelInvoke. "Highlight" leads to
  // HighlightNow because the public Highlight only schedules.
  RegisterMethod("Highlight", &CellView::HighlightNow);
  RegisterMethod("HelpHighlight", &CellView::HelpHighlightNow);
  RegisterMethod("UnblockGenerator", &CellView::UnblockGenerator);
  RegisterMethod("RemoveItemData", &CellView::RemoveItemData);
}

void CellView::SetAplha(float value) {
  alpha = value;
  engine::Color c{1, 1, 1, value};
  if (engine::SpriteRenderer* bg = bgSprite.Get()) bg->color = c;
  if (CellViewBorderComponent* b = borderComponent.Get()) b->SetColor(c);
}

void CellView::Init(GameField* field, CellData* cell) {
  // The background and borders start fully transparent and need a later SetAplha to show.
  SetAplha(0);
  data = cell;
  gameField = field;
  // The frame step only ever refills a generator cell (generators are laid when the field is
  // built).
  SetUpdatesAsleep(!cell || !cell->generator);
  x = cell ? cell->x : 0;
  y = cell ? cell->y : 0;
  // A hit area already on the object is kept, so a repeated Init does not add a second.
  if (!GetComponent<engine::BoxHitArea>()) gameObject()->AddComponent<engine::BoxHitArea>();
}

void CellView::SetSprite() {
  if (engine::SpriteRenderer* bg = bgSprite.Get()) bg->sprite = (x + y) % 2 != 0 ? sprite2 : sprite1;
}

void CellView::Select() {
  if (engine::GameObject* s = selection.Get()) s->SetActive(true);
  if (data && data->itemData)
    if (ItemView* v = data->itemData->itemView.Get()) v->Select();
}

void CellView::Unselect() {
  if (engine::GameObject* s = selection.Get()) s->SetActive(false);
  if (data && data->itemData)
    if (ItemView* v = data->itemData->itemView.Get()) v->Unselect();
}

void CellView::StartTargetCellHighlight() {
  if (engine::GameObject* t = targetCellHighlight.Get()) t->SetActive(true);
}

void CellView::StopTargetCellHighlight() {
  if (engine::GameObject* t = targetCellHighlight.Get()) t->SetActive(false);
}

void CellView::HighlightNow() {
  if (CellHighlight* h = cellHighlight.Get()) h->Highlight(false);
}

void CellView::HelpHighlightNow() {
  if (CellHighlight* h = cellHighlight.Get()) h->Highlight(true);
}

void CellView::StopHelpHighlight() {
  // Drops a hint still waiting on its Invoke; the next line ends one already glowing.
  CancelInvoke("HelpHighlight");
  if (CellHighlight* h = cellHighlight.Get()) h->StopHighlight();
}

void CellView::BlockGenerator(float blockTime) {
  generatorBlocked = true;
  Invoke("UnblockGenerator", blockTime);
}

void CellView::RemoveItemDataWithDelay(float delay) {
  // Remembers which item is to go, so the delayed call can tell whether the cell has changed
  // hands.
  itemDataToRemove = data ? data->itemData : nullptr;
  CancelInvoke("RemoveItemData");
  Invoke("RemoveItemData", delay);
}

void CellView::RemoveItemData() {
  if (!data) return;
  // Without a remembered item, as in a direct call, whatever the cell holds is removed.
  if (itemDataToRemove) {
    ItemData* expected = itemDataToRemove;
    itemDataToRemove = nullptr;
    if (data->itemData != expected) return;  // another item took the cell meanwhile
  }
  GameField* field = gameField.Get();
  ItemData* item = data->itemData;
  bool multiCell = item && (item->IsDish() || item->IsIdol() || item->IsBulbs());
  // The origin cell of a dish, idol or bulbs clears every cell the item covers. From any other of
  // its cells only that one cell is cleared, at the end.
  if (field && field->fieldData && multiCell &&
      MultiCellsItemsUtil::IsMultiCellsItemOriginCell(data, *field->fieldData)) {
    for (CellData* c : field->fieldData->GetItemCells(data))
      if (c && c->itemData == item) c->itemData = nullptr;
    return;
  }
  data->itemData = nullptr;
}

void CellView::ItemFallingOnCellView() {
  if (onItemStartFalling) onItemStartFalling();
}

bool CellView::GeneratesNext() const {
  if (!data || !data->generator || data->generator->generateInProcess || generatorBlocked) return false;
  // The cell must be free of an item, a shutter and jelly; a wall on its top side also holds the
  // generator back.
  if (data->itemData || data->shutter || data->jelly) return false;
  GameField* field = gameField.Get();
  return field && field->fieldData && !field->fieldData->GetTopWall(data);
}

void CellView::Update() {
  if (!GeneratesNext()) return;
  GameField* field = gameField.Get();
  // While this is set GeneratesNext answers false, so a check made during GenerateItem cannot
  // start a second piece.
  data->generator->generateInProcess = true;
  field->GenerateItem(*data, true, fallingDistanceOnGeneration);
  // Pieces generated in a row get distances 0, 1, 2 and so on, until
  // ResetFallingDistanceOnGeneration starts again from 0.
  fallingDistanceOnGeneration += 1;
  data->generator->generateInProcess = false;
}
