#include "bonuses/BoardBonuses.h"

#include "bonuses/BonusMaker.h"
#include "bonuses/BonusesActivator.h"

void BoardBonuses::MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) {
  BonusMaker::Create(field, dieCells, bonusCell, bonus, goals, &counters);
}

bool BoardBonuses::ActivateBonus(GameField& field, CellData& cell) { return BonusesActivator::For(field)->Tap(cell); }

void BoardBonuses::ActivateOnMatchFind(GameField& field, CellData& cell) {
  BonusesActivator::For(field)->ActivateOnMatchFind(cell);
}

bool BoardBonuses::MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) {
  return BonusesActivator::For(field)->MakeCombo(cell, replaceCell);
}

void BoardBonuses::ActivateDish(GameField& field, ItemView& dish) { BonusesActivator::For(field)->ActivateDish(dish); }
