/*
 * Fires one line through a cell: it collects the cells and walls on the line, then hits each after
 * a delay that grows with distance, so the damage travels outward with the rocket. Cells near the
 * line are pushed aside by LineWave as it passes. All delays are worked out up front in one call
 * and handed to the hit helpers; the rocket effect is created last, with the two blocking cells
 * the line query found.
 */
#include "match/bonuses/LineBonusActivator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/WallData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/EffectsController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"

void LineBonusActivator::ActivateLine(CellData* bonusCell, bool horizontal, const std::vector<CellData*>* ignoredCells,
                                      bool crossEffect, bool activateOnCarpet) {
  GameField* field = hub_.Field();
  if (!bonusCell || !field || !field->fieldData) return;
  FieldData& data = *field->fieldData;
  if (SoundSheduler* s = SoundSheduler::Instance())
    s->PlayOneShotSound(horizontal ? "m3_firework_horizontally_snd" : "m3_firework_vertically_snd", 1);
  std::vector<CellData*> cells;
  std::vector<WallData*> walls;
  CellData* firstBlock = nullptr;
  CellData* secondBlock = nullptr;
  if (horizontal) FieldQueries::GetHorizontalLine(data, bonusCell, cells, walls, firstBlock, secondBlock);
  else FieldQueries::GetVerticalLine(data, bonusCell, cells, walls, firstBlock, secondBlock);

  const GameParameters& p = GameParameters::Instance();
  const float d0 = p.lineActivationDelay;
  // The bonus cell pushes its neighbours at the start delay, apart from the waves the loop below
  // sends from the line's cells.
  LineWave(*bonusCell, horizontal, data, d0);
  CarpetRules::ActivateCarpetLine(*field, *bonusCell, horizontal, activateOnCarpet);
  BonusHits& hits = hub_.Hits();
  const GameItem kind = horizontal ? GameItem::LineHorizontal : GameItem::LineVertical;
  for (CellData* cell : cells) {
    if (!cell) continue;
    // With d0 = 0.1 and lineRemoveDelay = 0.05, a cell at distance 3 is reached at 0.1 + 3 * 0.05
    // = 0.25.
    float t = d0 + BonusesActivator::Distance(*bonusCell, *cell) * p.lineRemoveDelay;
    // An ignored cell takes no hit, but the rocket still passes it, so its neighbours are pushed
    // all the same.
    if (BonusesActivator::Listed(ignoredCells, cell)) {
      LineWave(*cell, horizontal, data, t);
      continue;
    }
    if (cell->IsPlaid()) continue;
    // A generator in the middle of generating is only highlighted: no hit, no hold and no wave.
    if (cell->generator && cell->generator->generateInProcess) {
      hits.Highlight(*field, *cell, t);
      continue;
    }
    // The hold uses the same end time as the data removal passed to HitCell below.
    BonusesActivator::HoldEmptyCell(data, *cell, t + p.dataLineRemoveDelay);
    // The wave starts at the time HitCell returns, not at t, so keep using h for it.
    float h = hub_.HitCell(kind, cell, t, t + p.dataLineRemoveDelay);
    LineWave(*cell, horizontal, data, h);
  }
  for (WallData* wall : walls) {
    if (!wall || !wall->wallView || BonusesActivator::WallBesidePlaid(data, *wall)) continue;
    // Same distance rule as for cells, measured to the wall's own position.
    float w =
        d0 + BonusesActivator::Distance(BonusesActivator::Position(*wall), BonusesActivator::Position(*bonusCell)) *
                 p.lineRemoveDelay;
    hits.HitWall(*field, wall, w, w + p.dataLineRemoveDelay);
  }
  EffectsController::For(*field)->CreateLineEffect(BonusesActivator::Position(*bonusCell), horizontal, firstBlock,
                                                   secondBlock, crossEffect);
}

void LineBonusActivator::LineWave(CellData& cell, bool horizontal, FieldData& data, float delay) {
  // No wave starts from a chained or empty cell.
  if (cell.UnderChain() || !cell.itemData) return;
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  const float force0 = GameParameters::Instance().lineExplosionForce;
  for (int k = 1; k <= 3; ++k) {
    // Weakens or strengthens the push by distance: the curve is read at 1/3, 2/3 and 1 for the
    // three steps. The float divisor matters, since integer division would give 0, 0 and 1.
    float force = force0 * config->explosionWaveCurve.Evaluate(k / 3.0f);
    // Pushes go across the line, one to each side. For a horizontal line through (4, 5), k = 2
    // pushes (4, 3) up and (4, 7) down; for a vertical one, (2, 5) left and (6, 5) right.
    struct Push {
      int x, y;
      engine::Vector3 direction;
    };
    // Field y grows downward, world y upward.
    const Push pushes[2] = {horizontal ? Push{cell.x, cell.y - k, {0, 1, 0}} : Push{cell.x - k, cell.y, {-1, 0, 0}},
                            horizontal ? Push{cell.x, cell.y + k, {0, -1, 0}} : Push{cell.x + k, cell.y, {1, 0, 0}}};
    for (const Push& push : pushes) {
      if (push.x < 0 || push.x >= data.fieldWidth) continue;
      CellData* target = data.GetCellByCoords(push.x, push.y);
      if (!target || !target->exist || !target->itemData || target->IsJelly() || target->IsPlaid()) continue;
      ItemView* view = target->itemData->itemView.Get();
      if (!view) continue;
      view->ExplosionWave(force, 0, push.direction, delay);
      // Ice has a view of its own, so it gets the same push and delay to move together with the
      // item.
      if (target->ice)
        if (ItemView* ice = target->ice->itemView.Get()) ice->ExplosionWave(force, 0, push.direction, delay);
    }
  }
}
