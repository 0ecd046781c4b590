// The board rules of the single-cell obstacles that do more than lose lives: compasses that
// turn once per player move and are hit only from their arrow's side, polaroids that send
// photos to their goal, mushroom groups that die together, flasks that take a colour, honey
// barrels that spill jelly, and bushes whose hits stop their regrowth for the move.
//
// Everything else (goals panel, event counter, bonuses, plaids, snail, bulbs, column, jelly
// growth) goes on to `next`, the level flow's hooks, which also hear of every obstacle hook
// once its rule has run. The live board puts its own in front of its `hitHooks`.
#pragma once

#include <string>
#include <vector>

#include "field/ForwardingHitHooks.h"

class CellData;
namespace engine {
class GameObject;
}
class GameField;
class ItemData;

// What the bonuses tell the compass turn: a colour bomb's collection runs now. The field's
// `bonusesActivator` answers when it implements this.
class IColorBombState {
 public:
  virtual ~IColorBombState() = default;
  virtual bool ColorBombActivated() const = 0;
};

class ObstacleRules : public ForwardingHitHooks {
 public:
  ObstacleRules() = default;
  explicit ObstacleRules(HitHooks* nextHooks) : ForwardingHitHooks(nextHooks) {}

  // ---- Compass ----
  // Once per player move: every compass of the field turns one step clockwise after
  // `turnCompassesDelay`. Nothing on a field without compasses.
  static void TurnAllCompassesInLevel(GameField& field);
  // After `delay`, every live compass takes `nextCompassArrowDirection`; while a colour bomb
  // collects, it waits `colorBombEffectDelay` more and asks again.
  static void ChangeCompassDirections(GameField& field, float delay);
  // Up, Right, Down, Left, Up.
  static CompassArrowDirection NextDirection(CompassArrowDirection d);

  // ---- Polaroid ----
  // Every polaroid closes: no lives left, its finished state shown after `delay`.
  static void UpdatePolaroidViews(GameField& field, float delay);

  // ---- Mushrooms ----
  // No mushroom of the group still shows two lives.
  static bool AllMushroomsWasHit(const GameField& field, int groupId);
  static void KillFlowers(GameField& field, int groupId);

  // ---- Honey spill ----
  // The cells beside `cell` (up, right, down, left) that take spilled honey, walls ignored,
  // and the four-character code of the answer ("0110": right and down).
  static std::vector<CellData*> SpillCells(GameField& field, const CellData& cell, std::string* code);
  // A spill may cover the cell: it is not blocked and holds nothing, or a chip, bonus or flask.
  static bool IsCellAvailableForSpill(const CellData& cell);
  // Spilled jelly stays hidden until the burst of its barrel ends (or at once without one).
  static void HideJelly(ItemData* jelly);
  static void RevealJelly(GameField& field, const std::vector<CellData*>& cells);
  // The burst effect the configuration gives for a spill code, at the barrel's cell; nullptr
  // (logged) without one.
  static engine::GameObject* HoneyBurst(GameField& field, const CellData& cell, const std::string& code);
  // Lays a jelly record (and its view) in the cell; nullptr when it already has jelly.
  static ItemData* CreateJelly(GameField& field, CellData& cell);

  // ---- Hooks with rules of their own ----
  void HitPolaroid(GameField& field, CellData& cell, float delay) override;
  void SetFlaskColor(GameField& field, ItemData& flask, float delay, ItemColor color) override;
  void SpillHoney(GameField& field, CellData& cell, float delay) override;
  void BushHit(GameField& field) override;
  void FlowerHit(GameField& field, ItemData& flower) override;
  void JellyDamaged(GameField& field) override;

  bool IsCompassEligibleForHit(const CellData& compassCell, const CellData& center) override {
    return HitHooks::IsCompassEligibleForHit(compassCell, center);
  }
};
