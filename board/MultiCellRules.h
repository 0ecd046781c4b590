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

#include "board/LiveBoardHooks.h"

class CellData;
class GameField;
class ItemData;
class PlaidData;
class PlaidView;
class SnailData;

class MultiCellRules : public HitHooks {
 public:
  HitHooks* next = nullptr;  // not owned; the plain hooks without one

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

  // ---- Passed on ----
  bool ContainsGoal(GameItem item, ItemColor color) override { return Next().ContainsGoal(item, color); }
  void UpdateGoal(GameItem item, ItemColor color, int removedCount, float delay) override {
    Next().UpdateGoal(item, color, removedCount, delay);
  }
  void CheckGoals() override { Next().CheckGoals(); }
  void CheckGoalsWithDelay() override { Next().CheckGoalsWithDelay(); }
  void CountGameItemKill(GameItem item, ItemColor color, engine::Vector3 position, int amount, float delay) override {
    Next().CountGameItemKill(item, color, position, amount, delay);
  }
  void ActivateBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) override {
    Next().ActivateBonus(field, bonus, delay, blast);
  }
  void HitPolaroid(GameField& field, CellData& cell, float delay) override { Next().HitPolaroid(field, cell, delay); }
  void SetFlaskColor(GameField& field, ItemData& flask, float delay, ItemColor color) override {
    Next().SetFlaskColor(field, flask, delay, color);
  }
  bool IsCompassEligibleForHit(const CellData& compassCell, const CellData& center) override {
    return Next().IsCompassEligibleForHit(compassCell, center);
  }
  void SpillHoney(GameField& field, CellData& cell, float delay) override { Next().SpillHoney(field, cell, delay); }
  void BushHit(GameField& field) override { Next().BushHit(field); }
  void JellyDamaged(GameField& field) override { Next().JellyDamaged(field); }
  void FlowerHit(GameField& field, ItemData& flower) override { Next().FlowerHit(field, flower); }
  void ChainBrokenEffect(ItemView& view, float delay) override { Next().ChainBrokenEffect(view, delay); }

 private:
  HitHooks& Next() const { return next && next != this ? *next : HitHooks::Plain(); }
  void HitCellCoroutine(GameField& field, SnailData& snail, float delay);
  void SnailWaitForItem(GameField& field, SnailData& snail, float delay);
  void UpdateSnailData(GameField& field, SnailData& snail, float delay);
  void SnailStepDone(GameField& field, SnailData& snail, float r);
  void BreakBulb(GameField& field, ItemData& bulbs, int slot, float delay);
  void KillBulb(GameField& field, ItemData& bulbs, float animationDelay, float dataRemoveDelay);
  void UpdateColumnData(GameField& field, ItemData& column, float delay);
};
