/*
 * Turns the board's bonus calls into work for other classes and keeps the statistics. Creating
 * pieces goes to BonusMaker; taps, hits, matches, dishes and combinations go to the
 * BonusesActivator found for the field on each call. That hub and the colour bomb activators
 * register through the two Track overloads, and the board-wide questions about running colour
 * bombs and flying airplanes are answered by going through those lists of references.
 */
#include "match/bonuses/BoardBonuses.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/ItemData.h"
#include "match/bonuses/BonusMaker.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/ColorBombActivator.h"
#include "match/bonuses/ComboMaker.h"
#include "match/views/ItemView.h"

// The maker and activator slots are overwritten, while a hub or hooks already set are kept.
// Attaching the same object twice stays silent, since the log line needs foreign hooks.
void BoardBonuses::Attach(LiveBoard& board) {
  board.bonusMaker = this;
  board.bonusActivator = this;
  if (!board.bonusHub) board.bonusHub = this;
  if (!board.hitHooks) board.hitHooks = this;
  else if (board.hitHooks != this) engine::Log("hit hooks already set: they forward ActivateBonus to the bonuses");
}

void BoardBonuses::MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) {
  ++stats.made[bonus];
  BonusMaker::Create(field, dieCells, bonusCell, bonus, &counters);
}

bool BoardBonuses::ActivateBonus(GameField& field, CellData& cell) { return BonusesActivator::For(field)->Tap(cell); }

void BoardBonuses::ActivateOnMatchFind(GameField& field, CellData& cell) {
  BonusesActivator::For(field)->ActivateOnMatchFind(cell);
}

bool BoardBonuses::MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) {
  // Reset first, so a refused combination leaves a delay of 0 instead of the previous one's.
  comboActivationDelay_ = 0;
  if (!cell.itemData || !replaceCell.itemData) return false;
  // Read before the hub runs, so the counts below don't depend on what the combination does to the
  // two pieces. Two pieces of one kind add 2 to that kind.
  const GameItem a = cell.itemData->gameItem, b = replaceCell.itemData->gameItem;
  if (!BonusesActivator::For(field)->MakeCombo(cell, replaceCell, comboActivationDelay_)) return false;
  // Both pieces go off in the combination.
  CountFired(a);
  CountFired(b);
  if (const ComboMaker::Row* row = ComboMaker::Find(a, b)) ++stats.combos[row->name];
  return true;
}

void BoardBonuses::ActivateDish(GameField& field, ItemView& dish) { BonusesActivator::For(field)->ActivateDish(dish); }

void BoardBonuses::ActivateBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) {
  BonusesActivator::For(field)->FireFromHit(bonus, delay, blast);
}

bool BoardBonuses::ColorBombActivated() const {
  for (const auto& ref : colorBombs_)
    if (ColorBombActivator* a = ref.Get(); a && a->ColorBombActivated()) return true;
  return false;
}

// Runs of 1.2 and 0.7 seconds give 1.2; with no active run the result is 0.
float BoardBonuses::ColorBombDestroyTimer() const {
  float timer = 0;
  for (const auto& ref : colorBombs_)
    if (ColorBombActivator* a = ref.Get(); a && a->ColorBombActivated())
      timer = std::max(timer, a->ColorBombDestroyTimer());
  return timer;
}

void BoardBonuses::ActivateColorBomb(GameField& field, ItemView& item, ItemView& item2) {
  if (item.data && item2.data) BonusesActivator::For(field)->ActivateColorBomb(*item.data, *item2.data);
}

void BoardBonuses::Track(ColorBombActivator& activator) {
  // Dead references are dropped only when something registers; until then the readers skip them.
  std::erase_if(colorBombs_, [](const auto& ref) { return !ref.Get(); });
  for (const auto& ref : colorBombs_)
    if (ref.Get() == &activator) return;
  colorBombs_.emplace_back(&activator);
}

bool BoardBonuses::AirplaneTargetsExist() const {
  for (const auto& ref : airplaneHubs_)
    if (BonusesActivator* hub = ref.Get(); hub && hub->AirplaneTargetsExist()) return true;
  return false;
}

void BoardBonuses::Track(BonusesActivator& airplanesHub) {
  std::erase_if(airplaneHubs_, [](const auto& ref) { return !ref.Get(); });
  for (const auto& ref : airplaneHubs_)
    if (ref.Get() == &airplanesHub) return;
  airplaneHubs_.emplace_back(&airplanesHub);
}
