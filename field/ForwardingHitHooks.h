// Hit hooks that hand every call on to `next` (the plain hooks without one). Rules that sit in
// front of the level's hooks derive from it and override only the calls they have rules for;
// an override calls the base to pass the call on after its rule.
#pragma once

#include "field/LiveBoardHooks.h"

// Works as one link in a chain: a call enters at the front link, each link may act on it, and the
// last one answers. An override that does not call the base ends the call there, and the later
// links never see it. Calls that a later link makes on itself do not come back to this one. A call
// added to HitHooks needs a forwarding override here too, or it will not reach next.
class ForwardingHitHooks : public HitHooks {
 public:
  // Read afresh on every call, so links can be put in or taken out between calls. The target must
  // outlive its use here.
  HitHooks* next = nullptr;  // not owned

  ForwardingHitHooks() = default;
  explicit ForwardingHitHooks(HitHooks* nextHooks) : next(nextHooks) {}

  // The answer is that of the later links, so an override that only adds a rule should return the
  // base's result for the cases it leaves alone.
  bool ContainsGoal(GameItem item, ItemColor color) override { return Next().ContainsGoal(item, color); }
  void UpdateGoal(GameItem item, ItemColor color, int removedCount, float delay) override {
    Next().UpdateGoal(item, color, removedCount, delay);
  }
  void CheckGoals() override { Next().CheckGoals(); }
  void CheckGoalsWithDelay() override { Next().CheckGoalsWithDelay(); }
  void CountGameItemInit(GameItem item, engine::Vector3 position, int amount) override {
    Next().CountGameItemInit(item, position, amount);
  }
  void CountGameItemAffectedByRainbow(engine::Vector3 position, int amount) override {
    Next().CountGameItemAffectedByRainbow(position, amount);
  }
  void CountGameItemKill(GameItem item, ItemColor color, engine::Vector3 position, int amount, float delay) override {
    Next().CountGameItemKill(item, color, position, amount, delay);
  }
  bool UpdatePlaids(GameField& field, ItemColor color, int count, float delay) override {
    return Next().UpdatePlaids(field, color, count, delay);
  }
  void ActivateBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) override {
    Next().ActivateBonus(field, bonus, delay, blast);
  }
  void HitSnail(GameField& field, SnailData& snail, float delay) override { Next().HitSnail(field, snail, delay); }
  void HitBulbs(GameField& field, CellData& cell, float delay, ItemColor color) override {
    Next().HitBulbs(field, cell, delay, color);
  }
  void HitBulbsByAirplane(GameField& field, CellData& cell, float delay) override {
    Next().HitBulbsByAirplane(field, cell, delay);
  }
  void HitColumn(GameField& field, ItemData& column, float delay) override { Next().HitColumn(field, column, delay); }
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
  void DestroyPlaid(GameField& field, PlaidData& plaid) override { Next().DestroyPlaid(field, plaid); }
  void ChainBrokenEffect(ItemView& view, float delay) override { Next().ChainBrokenEffect(view, delay); }

 protected:
  // Without a next, or with one that points back to this object, the plain hooks take the call; a
  // self link would otherwise recurse without end. Only that direct loop is caught, so links must
  // not form a longer ring, such as A to B and back to A.
  HitHooks& Next() const { return next && next != this ? *next : HitHooks::Plain(); }
};
