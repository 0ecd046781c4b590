/*
 * Turns a bomb's settings into a Wave and plays that wave over the whole field. ActivateBomb fixes
 * the centre, radius, wall reach and carpet flag, and Explode then visits the cells, the walls and
 * lastly the explosion picture. Nothing waits here: each hit is issued at once with a delay that
 * grows with its distance from the centre. Cells inside the radius are hit through the hub, and
 * those up to 3 units beyond it are only shaken.
 */
#include "match/bonuses/BombBonusActivator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "field/WallData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/EffectsController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/ItemView.h"
#include "shell/GameConfiguration.h"

namespace {
constexpr float kWholeField = 900;

// Within 10 degrees of up, down, left or right.
bool NearAxis(engine::Vector3 d) {
  if (d.x == 0 && d.y == 0) return true;
  // The absolute values fold all four quadrants into one, so a single pair of limits serves every
  // direction. An offset of (5, 0.5) gives about 5.7 degrees and passes; (3, 3) gives 45 and
  // fails.
  float degrees = std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180.0f / 3.14159265f;  // 0..90
  return degrees <= 10 || degrees >= 80;
}
}  // namespace

float BombBonusActivator::WholeFieldRadius(engine::Vector3 centre, const std::vector<CellData>& cells) {
  float r = 0;
  for (const CellData& cell : cells) {
    float d = BonusesActivator::Distance(BonusesActivator::Position(cell), centre);
    // The margin keeps rounding from leaving the farthest cell outside. Distances 3, 3.05 and 5
    // give 3.1, 3.1 and 5.1: the second raises nothing, as it is already covered. With no cells
    // the radius stays 0.
    if (d > r) r = d + 0.1f;
  }
  return r;
}

int BombBonusActivator::ActivateBomb(CellData* bonusCell, float explosionRadius, float wallExplosionRadiusOffset,
                                     const std::vector<CellData*>* ignoredCells, bool isRainbowMatch) {
  GameField* field = hub_.Field();
  if (!bonusCell || !field || !field->fieldData) return 0;
  Wave wave;
  wave.centre = BonusesActivator::Position(*bonusCell);
  wave.blockGenerators = explosionRadius > kWholeField;
  wave.radius = wave.blockGenerators ? WholeFieldRadius(wave.centre, field->fieldData->cellsData) : explosionRadius;
  wave.centreCell = bonusCell;
  wave.ignoredCells = ignoredCells;
  wave.wallReach = wave.radius + wallExplosionRadiusOffset;
  wave.wallAxisBonus = wave.radius > 4;
  wave.isRainbowMatch = isRainbowMatch;
  // A bomb on carpet lays it wherever its blast lands, and passes it to the bonuses it sets off.
  ItemData* bomb = bonusCell->itemData;
  // The flag is only raised here, so a bomb marked earlier lays carpet even when its own cell has
  // none.
  if (bomb && bonusCell->IsCarpet() && CarpetUtils::IsCellAvailableForCarpet(bonusCell)) bomb->activateOnCarpet = true;
  wave.onCarpet = bomb && bomb->activateOnCarpet;
  const int gathered = Explode(*field->fieldData, wave);
  // A colour-bomb match's blast counts what it gathered for the level's events.
  if (gathered > 0)
    if (auto* board = dynamic_cast<LiveBoard*>(field->liveBoard))
      board->Rules().CountGameItemAffectedByRainbow(wave.centre, gathered);
  return gathered;
}

int BombBonusActivator::Explode(FieldData& data, const Wave& wave) {
  GameField* field = hub_.Field();
  if (!field) return 0;
  const GameParameters& p = GameParameters::Instance();
  const float r = wave.radius;
  auto waveTime = [&p](float d) { return d / p.bombExplosionSpeed; };
  // Both delays come on top of the travel time: at a speed of 10, a cell 2 units away is reached
  // after 0.2 s and hit after 0.2 s plus the two delays.
  auto hitTime = [&](float d) { return waveTime(d) + p.explosionWaveDelay + p.explosionDieDelay; };
  auto blockTime = [&](float d) { return hitTime(d) + p.explosionDataRemoveDelay; };
  auto distance = [&wave](engine::Vector3 at) { return BonusesActivator::Distance(at, wave.centre); };
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  BonusHits& hits = hub_.Hits();
  int gathered = 0;
  // Iterates over the cells in place, so nothing called from this loop may resize cellsData.
  for (CellData& cell : data.cellsData) {
    const engine::Vector3 at = BonusesActivator::Position(cell);
    const float d = distance(at);
    CellView* cellView = cell.cellView.Get();
    // Comes before the existence check, so a whole-field blast also blocks cells that the checks
    // below skip.
    if (wave.blockGenerators && cellView) cellView->BlockGenerator(blockTime(d));
    if (!cell.exist) continue;
    if (d <= r) {
      // A cell whose generator is at work is just lit up; `continue` takes it out of the shake as
      // well.
      if (cell.generator && cell.generator->generateInProcess) {
        hits.Highlight(*field, cell, hitTime(d));
        continue;
      }
      // Own cells within the radius leave the loop here, while ignored ones miss the hit but still
      // go on to the shake.
      if (BonusesActivator::Listed(wave.ownCells, &cell)) continue;
      if (!BonusesActivator::Listed(wave.ignoredCells, &cell)) {
        if (cell.IsPlaid()) continue;
        // An empty cell gets its placeholder before the hit and keeps it until the block time.
        BonusesActivator::HoldEmptyCell(data, cell, blockTime(d));
        if (wave.isRainbowMatch && cell.GatheringByRainbow()) ++gathered;
        if (wave.onCarpet) {
          if (cell.IsBonus()) CarpetRules::SetCarpetDataForBonus(*cell.itemData);
          CarpetRules::LayCarpetWithDelay(*field, &cell, hitTime(d), Side::None);
        }
        // Goes through the hub, not straight to `hits`, so that the colour bomb also learns the
        // removal time. The kind is SmallBomb whichever piece made the wave.
        hub_.HitCell(GameItem::SmallBomb, &cell, hitTime(d), blockTime(d));
      }
    }
    if (&cell == wave.centreCell || d > r + 3 || cell.chain) continue;
    // The curve is read over the blast radius plus the 3 units of shake: with radius 1, a cell 2
    // away reads it at 2 / 4 = 0.5.
    const float curve = config->explosionWaveCurve.Evaluate(d / (r + 3));
    const float force = p.explosionForce * curve;
    engine::Vector3 dir = at - wave.centre;
    // Made unit length, so the force alone sets the strength; the test avoids a division by zero
    // at the centre.
    if (d > 0) dir = dir * (1 / d);
    if (ItemView* v = cell.itemData ? cell.itemData->itemView.Get() : nullptr)
      v->ExplosionWave(force, curve * 20, dir, waveTime(d));
    if (ItemView* ice = cell.ice ? cell.ice->itemView.Get() : nullptr)
      ice->ExplosionWave(force, curve * 20, dir, waveTime(d));
  }
  // A copy of the pointer list, so a wall leaving wallsData during the loop cannot break the
  // iteration.
  for (WallData* wall : std::vector<WallData*>(data.wallsData)) {
    if (!wall || !wall->wallView) continue;
    if (BonusesActivator::WallBesidePlaid(data, *wall)) continue;
    const engine::Vector3 dv = BonusesActivator::Position(*wall) - wave.centre;
    const float d = distance(BonusesActivator::Position(*wall));
    // With radius 5 and offset -0.1 the reach is 4.9, or 5.1 near an axis. A wall at (5, 0.5) is
    // about 5.02 away, so only the extra 0.2 takes it in.
    const float reach = wave.wallReach + (wave.wallAxisBonus && NearAxis(dv) ? 0.2f : 0);
    if (wave.everyWall || d <= reach) hits.HitWall(*field, wall, hitTime(d), blockTime(d));
  }
  EffectsController::For(*field)->CreateExplosion(wave.centre, r);
  return gathered;
}
