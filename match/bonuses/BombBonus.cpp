#include "match/bonuses/BombBonus.h"

#include "field/CellData.h"
#include "match/live/CellView.h"
#include "field/FieldData.h"
#include "match/live/GameField.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/bonuses/BonusesActivator.h"
#include "engine/core/Template.h"
#include "shell/SoundsUtils.h"

ENGINE_COMPONENT(BombBonus, "BombBonus");
ENGINE_COMPONENT(ColorBombBonus, "ColorBombBonus");

void BombBonus::ActivateBonus() {
  CellData* cell = OwnCell();
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  if (!cell || !hub || !field || !field->fieldData) return;
  SoundsUtils::PlayBombSound(data->gameItem);
  hub->ActivateBomb(cell, explosionRadius, wallExplosionRadiusOffset, &ignoredCells, false);
  const GameParameters& p = GameParameters::Instance();
  // The wave's time for one unit of distance.
  float d = 1 / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay;
  BonusHits& hits = hub->Hits();
  hits.HitPlate(*field, *cell, d);
  hits.HitBlock(*field, *cell, d);
  hits.Highlight(*field, *cell, d);
  field->fieldData->RemoveItem(data);
  CellView* cellView = cell->cellView.Get();
  if (cell->itemData == data && cellView)
    cellView->RemoveItemDataWithDelay(p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay);
  Die();
}

void ColorBombBonus::ActivateWithCombo(ItemData& other) {
  if (!data || data->killed) return;
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  if (!hub || !field) return;
  if ((data->cellData && data->cellData->IsCarpet()) || (other.cellData && other.cellData->IsCarpet()))
    data->activateOnCarpet = true;
  hub->ActivateColorBombCombo(*data, other.gameItem);
  hub->Hits().KillItem(*field, &other, 0, 0, true);
}

void ColorBombBonus::ActivateBonus() {
  if (!data || data->killed) return;
  if (BonusesActivator* hub = Hub()) hub->ActivateColorBomb(*data);
}
