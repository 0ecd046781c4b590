// What the hit rules hand to the parts of the game around the board: the goals panel and the
// event counter of the level flow, bonus firing, and the obstacles whose rules come with their
// own views and controllers (snail, bulbs, column, polaroid, flask, honey, bush, mushrooms).
// Each default is what a board without that part does: nothing, or the plain data rule.
//
// `IHitObserver` only watches: every hit call and death with the game time it happened at.
// Tests and tools install one; the live board works the same without it.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "field/BoardEnums.h"

class CellData;
class GameField;
class ItemData;
class ItemView;
class PlaidData;
class SnailData;
class WallData;

class HitHooks {
 public:
  virtual ~HitHooks() = default;

  // Goals panel and event counter.
  virtual bool ContainsGoal(GameItem, ItemColor) { return false; }
  virtual void UpdateGoal(GameItem, ItemColor, int removedCount, float delay) {
    (void)removedCount;
    (void)delay;
  }
  // The goals panel's open goals (kind, colour) in panel order, for the airplanes' aim.
  virtual std::vector<std::pair<GameItem, ItemColor>> UnassembledGoals() { return {}; }
  // Whether the active field part's goals are complete, now or a little later.
  virtual void CheckGoals() {}
  virtual void CheckGoalsWithDelay() {}
  virtual void CountGameItemKill(GameItem, ItemColor, engine::Vector3 position, int amount, float delay) {
    (void)position;
    (void)amount;
    (void)delay;
  }
  // A piece of that kind was made on the board (a bonus by a match).
  virtual void CountGameItemInit(GameItem, engine::Vector3 position, int amount) {
    (void)position;
    (void)amount;
  }
  // A colour bomb sends its bolts to `amount` cells.
  virtual void CountGameItemAffectedByRainbow(engine::Vector3 position, int amount) {
    (void)position;
    (void)amount;
  }
  // The plaids of the chip's colour take it; true when any did.
  virtual bool UpdatePlaids(GameField&, ItemColor, int count, float delay) {
    (void)count;
    (void)delay;
    return false;
  }

  // A hit fires a bonus after `delay`; `blast` is the kind of the blast that reached it (None
  // for the hits of matches and obstacle rules), so a line hit by a line can turn.
  virtual void ActivateBonus(GameField&, ItemData& bonus, float delay, GameItem blast) {
    (void)bonus;
    (void)delay;
    (void)blast;
  }

  // Obstacles with rules of their own.
  virtual void HitSnail(GameField&, SnailData&, float delay) { (void)delay; }
  virtual void HitBulbs(GameField&, CellData&, float delay, ItemColor) { (void)delay; }
  virtual void HitBulbsByAirplane(GameField&, CellData&, float delay) { (void)delay; }
  // The column's hit starts (it sinks one cell per life).
  virtual void HitColumn(GameField&, ItemData& column, float delay) {
    (void)column;
    (void)delay;
  }
  virtual void HitPolaroid(GameField&, CellData&, float delay) { (void)delay; }
  // A colourless flask takes `color`, a random colour of the field for None.
  virtual void SetFlaskColor(GameField& field, ItemData& flask, float delay, ItemColor color);
  // The compass in `compassCell` points at `center`.
  virtual bool IsCompassEligibleForHit(const CellData& compassCell, const CellData& center);
  virtual void SpillHoney(GameField&, CellData&, float delay) { (void)delay; }
  // A bush was hit; the bush controller counts it for the player's move.
  virtual void BushHit(GameField&) {}
  // The jelly rule is told jelly was damaged in this move.
  virtual void JellyDamaged(GameField&) {}
  // A mushroom's lives display now shows its new count: the group may die.
  virtual void FlowerHit(GameField&, ItemData& flower) { (void)flower; }
  // A whole plaid goes at once (the developer's right click).
  virtual void DestroyPlaid(GameField&, PlaidData&) {}
  // The chain view's own debris.
  virtual void ChainBrokenEffect(ItemView&, float delay) { (void)delay; }

  // Shared instance with every default.
  static HitHooks& Plain();
};

class IHitObserver {
 public:
  virtual ~IHitObserver() = default;
  virtual void OnHitCell(GameItem bonus, const CellData& cell, float hitDelay, float dataRemoveDelay) {
    (void)bonus, (void)cell, (void)hitDelay, (void)dataRemoveDelay;
  }
  virtual void OnHitPlate(const CellData& cell, float delay) { (void)cell, (void)delay; }
  virtual void OnHitBlock(const CellData& cell, float delay) { (void)cell, (void)delay; }
  virtual void OnHitItem(const ItemData& item, float animationDelay, float dataRemoveDelay) {
    (void)item, (void)animationDelay, (void)dataRemoveDelay;
  }
  virtual void OnHitWall(const WallData& wall, float animationDelay, float dataRemoveDelay) {
    (void)wall, (void)animationDelay, (void)dataRemoveDelay;
  }
  // `effective` is false for a kill of a missing or already killed record.
  virtual void OnKillItem(const ItemData* item, float animationDelay, float dataRemoveDelay, bool effective) {
    (void)item, (void)animationDelay, (void)dataRemoveDelay, (void)effective;
  }
  virtual void OnActivate(const ItemData& bonus, float delay) { (void)bonus, (void)delay; }
};
