/*
 * Turns a fired line or cross piece into rockets by calling the hub's ActivateLine, once for a
 * line and once per direction for a cross. Both then use RemoveOwnPiece to hit the plate under the
 * piece and retire the piece itself.
 */
#include "match/bonuses/LineBonus.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "field/CellData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/GameField.h"

ENGINE_COMPONENT(LineBonus, "LineBonus");
ENGINE_COMPONENT(CrossBonus, "CrossBonus");

LineBonus::LineBonus() {
  // The delayed overload invokes by this string, so the two names must match.
  RegisterMethod("ChangeDirection", [this] { ChangeDirection(); });
}

void LineBonus::ChangeDirection() {
  if (directionChanged) return;
  directionChanged = true;
  horizontal = !horizontal;
}

void LineBonus::ActivateBonus() {
  CellData* cell = OwnCell();
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  if (!cell || !hub || !field) return;
  if (cell->IsCarpet()) data->activateOnCarpet = true;
  hub->ActivateLine(cell, horizontal, &ignoredCells, false, false);
  RemoveOwnPiece();
}

void LineBonus::RemoveOwnPiece() {
  CellData* cell = OwnCell();
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  if (!cell || !hub || !field) return;
  const GameParameters& p = GameParameters::Instance();
  // Everything on the own cell is timed from the line's start delay: with d = 0.1 and
  // dataLineRemoveDelay = 0.3, KillItem gets 0.1 and 0.4. The view does not wait for these times
  // and is destroyed in this call.
  float d = p.lineActivationDelay;
  BonusHits& hits = hub->Hits();
  hits.Highlight(*field, *cell, d);
  hits.HitPlate(*field, *cell, d);
  hits.KillItem(*field, data, d, d + p.dataLineRemoveDelay, true);
  // The rocket takes the piece's place on screen.
  if (cell->itemData)
    if (ItemView* v = cell->itemData->itemView.Get()) engine::Destroy(v->gameObject());
}

void CrossBonus::ActivateBonus() {
  CellData* cell = OwnCell();
  BonusesActivator* hub = Hub();
  if (!cell || !hub) return;
  hub->ActivateLine(cell, true, &ignoredCells, true, false);
  hub->ActivateLine(cell, false, &ignoredCells, true, false);
  // Runs once, after both lines, so the piece is retired a single time.
  RemoveOwnPiece();
}
