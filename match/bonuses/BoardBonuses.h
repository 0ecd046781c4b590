// The bonuses behind a live board: bonus matches become pieces (BonusMaker), taps, swaps and
// the board's hits fire them through the field's BonusesActivator.
//
//   BoardBonuses bonuses;            // outlives every field of the board
//   board.bonusMaker = &bonuses;
//   board.bonusActivator = &bonuses;
//   board.bonusHub = &bonuses;
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "field/LiveBoardHooks.h"
#include "match/bonuses/BonusSeams.h"
#include "match/live/LiveBoard.h"

class BonusesActivator;
class ColorBombActivator;

class BoardBonuses : public IBonusMaker, public IBonusActivator, public IBonusHub, public HitHooks {
 public:
  MatchCounters counters;  // the pieces made by matches
  // What the board's bonuses did, for reports: pieces made by matches and pieces fired, by
  // kind; combinations started, by name.
  struct Stats {
    std::map<GameItem, int> made, fired;
    std::map<std::string, int> combos;
  };
  Stats stats;
  void CountFired(GameItem kind) { ++stats.fired[kind]; }

  // The bonus seams of `board` point here, its hub and its hit hooks unless another part set
  // them (that part then forwards ActivateBonus here).
  void Attach(LiveBoard& board);

  void MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) override;
  bool ActivateBonus(GameField& field, CellData& cell) override;
  using HitHooks::ActivateBonus;
  void ActivateOnMatchFind(GameField& field, CellData& cell) override;
  bool MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) override;
  void ActivateDish(GameField& field, ItemView& dish) override;
  // A hit of the board reached a bonus.
  void ActivateBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) override;

  // A colour bomb runs on any field of the board; the time to its end (the longest).
  bool ColorBombActivated() const override;
  float ColorBombDestroyTimer() const override;
  void ActivateColorBomb(GameField& field, ItemView& item, ItemView& item2) override;
  // The time until the combination started last has fired.
  float ComboActivationDelay() const override { return comboActivationDelay_; }
  // A field's colour bombs started a run.
  void Track(ColorBombActivator& activator);
  // Airplanes fly on any field of the board: their targets keep the fields busy.
  bool AirplaneTargetsExist() const override;
  void Track(BonusesActivator& airplanesHub);

 private:
  std::vector<engine::Ref<ColorBombActivator>> colorBombs_;
  float comboActivationDelay_ = 0;
  std::vector<engine::Ref<BonusesActivator>> airplaneHubs_;
};
