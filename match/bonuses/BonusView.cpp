/*
 * Takes a piece from the request to fire to its blast: every route ends in the Activate that takes
 * a cell list, which tells the hub, then the onDie listener, and then runs ActivateBonus.
 */
#include "match/bonuses/BonusView.h"

#include "engine/core/Template.h"
#include "field/CellData.h"
#include "field/ItemData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/GameField.h"

ENGINE_COMPONENT(BonusView, "BonusView");
ENGINE_COMPONENT(RainbowBonus, "RainbowBonus");
ENGINE_COMPONENT(LineBonusBoth, "LineBonusBoth");

BonusView::BonusView() {
  // The name the delayed call in Activate(float) looks up; the two strings must match.
  RegisterMethod("Activate", [this] { Activate(); });
}

void BonusView::Activate(float delay) {
  if (data) data->activated = true;
  Invoke("Activate", delay);
}

void BonusView::Activate() { Activate(std::vector<CellData*>{}); }

void BonusView::Activate(const std::vector<CellData*>& ignored) {
  if (activated) return;
  if (data) data->activated = true;
  DisableGravity();
  ignoredCells = ignored;
  // Set before any outside code runs, so a nested call stops at the check above.
  activated = true;
  if (BonusesActivator* hub = Hub()) hub->Activated(*this);
  if (onDie) {
    // Moved out and cleared first, so the listener runs only once.
    auto callback = std::move(onDie);
    onDie = nullptr;
    callback();
    if (!IsAlive()) return;  // the listener destroyed the piece
  }
  ActivateBonus();
}

void BonusView::ActivateFake() {
  if (data) data->activated = true;
  activated = true;
}

BonusesActivator* BonusView::Hub() const {
  GameField* f = gameField();
  return f ? BonusesActivator::For(*f) : nullptr;
}

CellData* BonusView::OwnCell() const { return data ? data->cellData : nullptr; }
