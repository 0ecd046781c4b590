// The bonuses behind a live board: bonus matches become pieces (BonusMaker), taps, swaps and
// the board's hits fire them through the field's BonusesActivator.
//
//   BoardBonuses bonuses;            // outlives every field of the board
//   board.bonusMaker = &bonuses;
//   board.bonusActivator = &bonuses;
#pragma once

#include "board/LiveBoard.h"
#include "board/LiveBoardHooks.h"
#include "bonuses/BonusSeams.h"

class BoardBonuses : public IBonusMaker, public IBonusActivator, public HitHooks {
 public:
  MatchCounters counters;  // the pieces made by matches

  // The bonus seams of `board` point here, and its hit hooks unless another part set them
  // (that part then forwards ActivateBonus here).
  void Attach(LiveBoard& board);

  void MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) override;
  bool ActivateBonus(GameField& field, CellData& cell) override;
  using HitHooks::ActivateBonus;
  void ActivateOnMatchFind(GameField& field, CellData& cell) override;
  bool MakeCombo(GameField& field, CellData& cell, CellData& replaceCell) override;
  void ActivateDish(GameField& field, ItemView& dish) override;
  // A hit of the board reached a bonus.
  void ActivateBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) override;
};
