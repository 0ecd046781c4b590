/*
 * Forwards a tap to the field, passing the piece's cell; a piece already activated or without a
 * cell is ignored.
 */
#include "bonuses/BonusView.h"

#include "board/CellData.h"
#include "board/GameField.h"
#include "board/ItemData.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(BonusView, "BonusView");

void BonusView::Activate() {
  if (!data || data->activated || !data->cellData) return;
  if (GameField* f = gameField()) f->ActivateBonus(*data->cellData);
}
