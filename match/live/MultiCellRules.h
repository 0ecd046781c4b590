// The board rules of the multi-cell obstacles that do more than lose lives: the snail that
// crawls one cell per counted hit and drinks the droplet at its path's end, plaids that count
// the chips of their colour, bulbs that break one bulb per hit, and columns that sink one cell
// per life. Every timed step waits in game time on the field.
//
// What reaches the goal hooks (`next`): one Snail when a snail has drunk, one Bulbs per broken
// bulb, one Column (in its colour) when a column's last life goes and the goals hold one. A
// plaid counts its chips itself; neither its death nor a shutter's is a goal call.
//
// The live board puts these rules behind its ObstacleRules; every hook also goes on to `next`
// once its rule has run.
#pragma once

#include <vector>

#include "field/ForwardingHitHooks.h"

class CellData;
class GameField;
class ItemData;
class PlaidData;
class PlaidView;
class SnailData;

class MultiCellRules : public ForwardingHitHooks {
 public:
  // ---- Snail ----
  void HitSnail(GameField& field, SnailData& snail, float delay) override;
  // Owed steps resume after a colour bomb: every snail that is not moving.
  void UpdateSnails(GameField& field, float delay);
  // Every live snail that is not moving tests its next cell again (closes or opens).
  static void CheckAllSnailsForOpenCloseState(GameField& field, float delay);
  static void BoosterUsed(GameField& field, float delay) { CheckAllSnailsForOpenCloseState(field, delay); }
  // May the snail step onto its next cell now?
  static bool SnailMayEnter(const SnailData& snail, const CellData& next);
  static std::vector<SnailData*> Snails(const GameField& field);

  // ---- Plaid ----
  // Every plaid of `color` still counting takes min(its count, `count`); true when any did.
  bool UpdatePlaids(GameField& field, ItemColor color, int count, float delay) override;
  static bool UpdatePlaidsData(GameField& field, ItemColor color, int count, float delay);
  // After `delay` the plaid's death is shown; then it leaves the field and its cells are freed
  // and searched for matches.
  static void DestroyPlaidCoroutine(GameField& field, PlaidData& plaid, float delay);
  static std::vector<PlaidView*> GetPlaidsWithSpecificGoal(const GameField& field, ItemColor color);
  void DestroyPlaid(GameField& field, PlaidData& plaid) override;

  // ---- Bulbs ----
  void HitBulbs(GameField& field, CellData& cell, float delay, ItemColor color) override;
  void HitBulbsByAirplane(GameField& field, CellData& cell, float delay) override;
  void HitBulbsWithDelay(GameField& field, CellData& cell, ItemColor color, float delay);
  // The slot (0 TL, 1 TR, 2 BR, 3 BL) of `cell` on the shelf whose top-left is `origin`.
  static int SlotOfCell(const CellData& origin, const CellData& cell);

  // ---- Column ----
  void HitColumn(GameField& field, ItemData& column, float delay) override;

 private:
  void HitCellCoroutine(GameField& field, SnailData& snail, float delay);
  void SnailWaitForItem(GameField& field, SnailData& snail, float delay);
  void UpdateSnailData(GameField& field, SnailData& snail, float delay);
  void SnailStepDone(GameField& field, SnailData& snail, float r);
  void BreakBulb(GameField& field, ItemData& bulbs, int slot, float delay);
  void KillBulb(GameField& field, ItemData& bulbs, float animationDelay, float dataRemoveDelay);
  void UpdateColumnData(GameField& field, ItemData& column, float delay);
};
