// The bonuses behind a live board: bonus matches become pieces (BonusMaker), taps and swaps
// fire them through the field's BonusesActivator.
//
//   BoardBonuses bonuses;            // outlives every field of the board
//   board.bonusMaker = &bonuses;
//   board.bonusActivator = &bonuses;
#pragma once

#include "board/LiveBoard.h"
#include "bonuses/BonusSeams.h"

class BoardBonuses : public IBonusMaker, public IBonusActivator {
 public:
  IBonusGoals* goals = nullptr;  // not owned; null without a level
  MatchCounters counters;        // the pieces made by matches

  // Both seams of `board` point here.
  void Attach(LiveBoard& board) {
    board.bonusMaker = this;
    board.bonusActivator = this;
  }

  void MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) override;
  bool ActivateBonus(GameField& field, CellData& cell) override;
  void ActivateOnMatchFind(GameField& field, CellData& cell) override;
  bool MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) override;
  void ActivateDish(GameField& field, ItemView& dish) override;
};
