/*
 * Ties a live board's bonus seams to the code that makes and fires bonuses. Attach runs first;
 * after that each call passes straight on, with the activator looked up from the field it was
 * given, so no field is remembered here. The counters are the one shared state.
 */
#include "bonuses/BoardBonuses.h"

#include "bonuses/BonusMaker.h"
#include "bonuses/BonusesActivator.h"
#include "engine/io/Log.h"

void BoardBonuses::Attach(LiveBoard& board) {
  board.bonusMaker = this;
  board.bonusActivator = this;
  // Attaching the same board twice changes nothing and logs nothing. Foreign hooks stay in place.
  if (!board.hitHooks) board.hitHooks = this;
  else if (board.hitHooks != this) engine::Log("hit hooks already set: they forward ActivateBonus to the bonuses");
}

void BoardBonuses::MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) {
  BonusMaker::Create(field, dieCells, bonusCell, bonus, &counters);
}

bool BoardBonuses::ActivateBonus(GameField& field, CellData& cell) { return BonusesActivator::For(field)->Tap(cell); }

void BoardBonuses::ActivateOnMatchFind(GameField& field, CellData& cell) {
  BonusesActivator::For(field)->ActivateOnMatchFind(cell);
}

bool BoardBonuses::MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) {
  return BonusesActivator::For(field)->MakeCombo(cell, replaceCell);
}

void BoardBonuses::ActivateDish(GameField& field, ItemView& dish) { BonusesActivator::For(field)->ActivateDish(dish); }

void BoardBonuses::ActivateBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) {
  BonusesActivator::For(field)->FireFromHit(bonus, delay, blast);
}
