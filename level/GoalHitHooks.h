// The hit rules' goal calls, answered by the running level's goals panel and field parts; every
// other call goes on to `next` (the obstacles' rules), or to the plain rules without one.
#pragma once

#include "board/LiveBoardHooks.h"

class GameController;
class GoalsList;
class LiveBoard;

class GoalHitHooks : public HitHooks {
 public:
  GameController* controller = nullptr;  // not owned
  HitHooks* next = nullptr;              // not owned

  // Puts the level behind `board`: its flow, and these hooks in front of the ones it had
  // (bonuses, obstacle rules), which get every call that is not a goal call.
  void Install(LiveBoard& board, GameController& level);

  bool ContainsGoal(GameItem gameItem, ItemColor itemColor) override;
  void UpdateGoal(GameItem gameItem, ItemColor itemColor, int removedCount, float delay) override;
  std::vector<std::pair<GameItem, ItemColor>> UnassembledGoals() override;
  void CheckGoals() override;
  void CheckGoalsWithDelay() override;

  void CountGameItemKill(GameItem g, ItemColor c, engine::Vector3 p, int amount, float delay) override {
    Next().CountGameItemKill(g, c, p, amount, delay);
  }
  bool UpdatePlaids(GameField& f, ItemColor c, int count, float delay) override {
    return Next().UpdatePlaids(f, c, count, delay);
  }
  void ActivateBonus(GameField& f, ItemData& bonus, float delay, GameItem blast) override {
    Next().ActivateBonus(f, bonus, delay, blast);
  }
  void HitSnail(GameField& f, SnailData& s, float delay) override { Next().HitSnail(f, s, delay); }
  void HitBulbs(GameField& f, CellData& c, float delay, ItemColor color) override {
    Next().HitBulbs(f, c, delay, color);
  }
  void HitBulbsByAirplane(GameField& f, CellData& c, float delay) override { Next().HitBulbsByAirplane(f, c, delay); }
  void HitColumn(GameField& f, ItemData& column, float delay) override { Next().HitColumn(f, column, delay); }
  void HitPolaroid(GameField& f, CellData& c, float delay) override { Next().HitPolaroid(f, c, delay); }
  void SetFlaskColor(GameField& f, ItemData& flask, float delay, ItemColor color) override {
    Next().SetFlaskColor(f, flask, delay, color);
  }
  bool IsCompassEligibleForHit(const CellData& compassCell, const CellData& center) override {
    return Next().IsCompassEligibleForHit(compassCell, center);
  }
  void SpillHoney(GameField& f, CellData& c, float delay) override { Next().SpillHoney(f, c, delay); }
  void BushHit(GameField& f) override { Next().BushHit(f); }
  void JellyDamaged(GameField& f) override { Next().JellyDamaged(f); }
  void FlowerHit(GameField& f, ItemData& flower) override { Next().FlowerHit(f, flower); }
  void DestroyPlaid(GameField& f, PlaidData& p) override { Next().DestroyPlaid(f, p); }
  void ChainBrokenEffect(ItemView& v, float delay) override { Next().ChainBrokenEffect(v, delay); }

 private:
  HitHooks& Next() const { return next ? *next : HitHooks::Plain(); }
  GoalsList* Goals() const;
};
