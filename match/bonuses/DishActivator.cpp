/*
 * Fires a dish whose record is still live and on a cell. The carpet rules see the dish's cells
 * first, then the bomb activator gets one wave centred on their mean position, and last the dish's
 * plate is hit and its record removed and killed.
 */
#include "match/bonuses/DishActivator.h"

#include <vector>

#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"
#include "shell/SoundSheduler.h"

void DishActivator::ActivateDish(ItemView& dish) {
  GameField* field = hub_.Field();
  ItemData* record = dish.data;
  if (!field || !field->fieldData || !record || !record->IsDish() || record->killed || !record->cellData) return;
  FieldData& data = *field->fieldData;
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("m3_booster_plateBomb_snd", 1);
  CellData* origin = record->cellData;
  std::vector<CellData*> dishCells = data.GetItemCells(origin);
  CarpetRules::CheckDishForCarpet(*field, *record, dishCells);
  // Sums the cell positions, then averages: cells at x 0, 1, 0 and 1 give 0.5. With no cells the
  // division is skipped and the centre stays at zero.
  engine::Vector3 centre{};
  for (CellData* c : dishCells) centre = centre + BonusesActivator::Position(*c);
  if (!dishCells.empty()) centre = centre * (1.0f / static_cast<float>(dishCells.size()));
  // The dish's own cells are the ones its view stands on.
  std::vector<CellData*> ownCells;
  for (CellData& c : data.cellsData)
    if (c.itemData && c.itemData->itemView.Get() == &dish) ownCells.push_back(&c);

  BombBonusActivator::Wave wave;
  wave.centre = centre;
  wave.radius = BombBonusActivator::WholeFieldRadius(centre, data.cellsData);
  wave.blockGenerators = true;
  // The wave holds only a pointer to this local list, so the list must outlive the Explode call.
  wave.ownCells = &ownCells;
  wave.everyWall = true;
  bombs_.Explode(data, wave);

  const GameParameters& p = GameParameters::Instance();
  BonusHits& hits = hub_.Hits();
  hits.HitPlate(*field, *origin, 0);
  data.RemoveItem(record);
  hits.KillItem(*field, record, 0, p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay, false);
}
