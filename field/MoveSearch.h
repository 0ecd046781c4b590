// The search for possible moves on a field's data and the order in which hints prefer them;
// also the trial swap that predicts whether a move makes a match, shared with the swap.
#pragma once

#include <vector>

#include "field/CombinationPattern.h"
#include "field/Move.h"

class CellData;
class FieldData;
class ItemData;

class MoveSearch {
 public:
  // Puts originItem into replacingCell and replacingItem into originCell, searches the group at
  // replacingCell and fits it against the patterns; the board is left as it was found.
  // A bonus on either side is a move at once, except a colour bomb with a colourless partner.
  static bool HasCombinationAfterMove(FieldData& fieldData, const CombinationPatterns& patterns, CellData* originCell,
                                      ItemData* originItem, CellData* replacingCell, ItemData* replacingItem,
                                      std::vector<CellData*>& cellsForRemove, GameItem& bonus);
  static bool HasCombinationAfterMove(FieldData& fieldData, const CombinationPatterns& patterns, CellData* originCell,
                                      ItemData* originItem, CellData* replacingCell, ItemData* replacingItem);

  static bool CheckMoveForMatch(FieldData& fieldData, const CombinationPatterns& patterns, ItemData* originItem,
                                CellData* replacingCell, std::vector<CellData*>& cellsForRemove, GameItem& bonus);
  // Some unblocked movable item is a bonus or can be swapped into a match.
  static bool Match3MovesExist(FieldData& fieldData, const CombinationPatterns& patterns);
  // Every move in discovery order: a tap per bonus, a swap per chip and neighbour (right, left,
  // below, above) that makes a match.
  static std::vector<Move> GetExistMoves(FieldData& fieldData, const CombinationPatterns& patterns);
  // Bonus-making moves by priority, then plain swaps in random order, bonus taps and bonus
  // merges by priority, then the rest in their former order.
  static void SortMoves(std::vector<Move>& moves);
  static std::vector<Move> GetCombinationMoves(const std::vector<Move>& moves);
  static std::vector<Move> GetSimpleMoves(const std::vector<Move>& moves);
  static std::vector<Move> GetBonusMoves(const std::vector<Move>& moves);
  static std::vector<Move> GetBonusMergeMoves(const std::vector<Move>& moves);
  // Negative when x goes first.
  static int MovesComparison(const Move& x, const Move& y);
  static int BonusComparison(const Move& x, const Move& y);
  // Airplane 2, every other kind its number (ColorBomb 36 highest).
  static int GetBonusPriority(GameItem bonusItem);

  // A cell whose item the hand booster may move the selected item onto.
  static bool MoveValidCell(FieldData& fieldData, CellData* selectedCell, CellData* cellData);
  // A ready match lies on the board: a group of 4 or more with a run of 3 in its search order.
  static bool MatchExist(FieldData& fieldData);
  // The cell exists, holds a main item that is no static blocker, stone, flower or ground, and
  // is not blocked.
  static bool CanStartMove(const CellData* cell);

 private:
  struct GroupCache;
  static bool TrySwap(FieldData& fieldData, const CombinationPatterns& patterns, CellData* originCell,
                      ItemData* originItem, CellData* replacingCell, ItemData* replacingItem,
                      std::vector<CellData*>& cellsForRemove, GameItem& bonus, GroupCache* cache);
  static bool CheckMove(FieldData& fieldData, const CombinationPatterns& patterns, ItemData* originItem,
                        CellData* replacingCell, std::vector<CellData*>& cellsForRemove, GameItem& bonus,
                        GroupCache* cache);
};
