/*
 * Works out a bomb blast in two passes, first over the cells and then over the walls. Each
 * target's distance from the centre sets its times, so nearer ones are struck earlier, and the
 * damage itself is left to the hub and its BonusHits. The shake reaches further than the damage.
 * The result counts only cells gathered for a rainbow match.
 */
#include "bonuses/BombBonusActivator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/CellData.h"
#include "board/CellView.h"
#include "board/FieldData.h"
#include "board/GameConfiguration.h"
#include "board/GameField.h"
#include "board/GameParameters.h"
#include "board/ItemData.h"
#include "board/WallData.h"
#include "bonuses/BonusesActivator.h"
#include "items/ItemView.h"

namespace {
constexpr float kWholeField = 900;

// A null list ignores nothing.
bool Ignored(const std::vector<CellData*>* ignoredCells, const CellData* cell) {
  return ignoredCells && std::find(ignoredCells->begin(), ignoredCells->end(), cell) != ignoredCells->end();
}

// Within 10 degrees of up, down, left or right.
bool NearAxis(engine::Vector3 d) {
  // The centre itself has no direction, so it is accepted before an angle is taken. The absolute
  // values fold all four quadrants into one: (0.5, -5) gives about 84 degrees and passes, (1, 5)
  // gives about 79 and does not.
  if (d.x == 0 && d.y == 0) return true;
  float degrees = std::atan2(std::fabs(d.y), std::fabs(d.x)) * 180.0f / 3.14159265f;  // 0..90
  return degrees <= 10 || degrees >= 80;
}
}  // namespace

float BombBonusActivator::WholeFieldRadius(const CellData& bonusCell, const std::vector<CellData>& cells) {
  float r = 0;
  for (const CellData& cell : cells) {
    float d = BonusesActivator::Distance(bonusCell, cell);
    // The extra 0.1 keeps the farthest cell inside despite rounding. With distances 5 and then
    // 5.05 the radius becomes 5.1 and stays there, which still covers both. An empty list gives 0.
    if (d > r) r = d + 0.1f;
  }
  return r;
}

int BombBonusActivator::ActivateBomb(CellData* bonusCell, float explosionRadius, float wallExplosionRadiusOffset,
                                     const std::vector<CellData*>* ignoredCells, bool isRainbowMatch) {
  GameField* field = hub_.Field();
  if (!bonusCell || !field || !field->fieldData) return 0;
  FieldData& data = *field->fieldData;
  const GameParameters& p = GameParameters::Instance();
  const bool wholeField = explosionRadius > kWholeField;
  const float r = wholeField ? WholeFieldRadius(*bonusCell, data.cellsData) : explosionRadius;
  // The three times build on each other: the wave arrives, the hit shows after the two explosion
  // delays, and the data goes after the remove delay on top. All grow with distance.
  auto waveTime = [&p](float d) { return d / p.bombExplosionSpeed; };
  auto hitTime = [&](float d) { return waveTime(d) + p.explosionWaveDelay + p.explosionDieDelay; };
  auto blockTime = [&](float d) { return hitTime(d) + p.explosionDataRemoveDelay; };
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  BonusHits& hits = hub_.Hits();
  int gathered = 0;
  for (CellData& cell : data.cellsData) {
    const float d = BonusesActivator::Distance(*bonusCell, cell);
    CellView* cellView = cell.cellView.Get();
    // Done before the exist test, so views of cells that do not exist are blocked too, each until
    // its own removal time.
    if (wholeField && cellView) cellView->BlockGenerator(blockTime(d));
    if (!cell.exist) continue;
    if (d <= r) {
      // A cell whose generator is busy is only highlighted: it is neither hit nor shaken, and gets
      // no placeholder.
      if (cell.generator && cell.generator->generateInProcess) {
        hits.Highlight(*field, cell, hitTime(d));
        continue;
      }
      // Ignored cells escape the hit but still go on to the shake below. Plaid cells skip both.
      if (!Ignored(ignoredCells, &cell)) {
        if (cell.IsPlaid()) continue;
        if (!cell.itemData) {
          // Nothing falls into the cell while the wave passes.
          ItemData* placeholder = data.Make<ItemData>(GameItem::None, ItemColor::None);
          placeholder->placeholder = true;
          placeholder->cellData = &cell;
          cell.itemData = placeholder;
          if (cellView) cellView->RemoveItemDataWithDelay(blockTime(d));
        }
        if (isRainbowMatch && cell.GatheringByRainbow()) ++gathered;
        hub_.HitCell(GameItem::SmallBomb, &cell, hitTime(d), blockTime(d));
      }
    }
    // The shake ends 3 beyond the radius, which also keeps the curve's argument within 0..1. With
    // r = 2, a cell at 4 is not hit but is shaken at curve point 4 / 5 = 0.8.
    if (&cell == bonusCell || d > r + 3) continue;
    float curve = config->explosionWaveCurve.Evaluate(d / (r + 3));
    engine::Vector3 dir = BonusesActivator::Position(cell) - BonusesActivator::Position(*bonusCell);
    float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len > 0) dir = dir * (1 / len);
    if (cell.chain) continue;
    const float force = p.explosionForce * curve;
    if (ItemView* v = cell.itemData ? cell.itemData->itemView.Get() : nullptr) v->ExplosionWave(force, curve * 20, dir, waveTime(d));
    if (ItemView* ice = cell.ice ? cell.ice->itemView.Get() : nullptr) ice->ExplosionWave(force, curve * 20, dir, waveTime(d));
  }
  // Loops over a copy, so a hit that takes a wall off the field's list cannot upset the iteration.
  for (WallData* wall : std::vector<WallData*>(data.wallsData)) {
    if (!wall || !wall->wallView) continue;
    const CellData* a = data.GetCellByCoords(wall->cell1xIndex, wall->cell1yIndex);
    const CellData* b = data.GetCellByCoords(wall->cell2xIndex, wall->cell2yIndex);
    if ((a && a->IsPlaid()) || (b && b->IsPlaid())) continue;
    engine::Vector3 dv = BonusesActivator::Position(*wall) - BonusesActivator::Position(*bonusCell);
    float d = std::sqrt(dv.x * dv.x + dv.y * dv.y);
    float reach = r + wallExplosionRadiusOffset;
    // For r = 5 and an offset of 0.5, a wall straight above is reached up to 5.7, a diagonal one
    // up to 5.5.
    if (r > 4 && NearAxis(dv)) reach += 0.2f;
    if (d <= reach) hits.HitWall(*field, wall, hitTime(d), blockTime(d));
  }
  return gathered;
}
