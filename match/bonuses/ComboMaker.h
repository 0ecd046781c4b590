// Two swapped bonuses: they slide together into the target cell and fire as one combination
// chosen by the pair. One ComboMaker runs one combination on a scene object of its own, which
// it destroys once the combination has fired.
//
//   float delay = 0;
//   if (ComboMaker::MakeCombo(field, swipedCell, targetCell, delay)) ...  // per-move controllers wait delay + 0.6
//
// The choice is a table (Rows): the first row whose pair matches wins. A pair that no row takes
// is refused before anything is touched, so both pieces stay ordinary pieces and the swap goes
// on as a plain swap.
#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "field/BoardEnums.h"

class BonusHits;
class BonusesActivator;
class CellData;
class GameField;
class ItemData;
class ItemView;

class ComboMaker : public engine::Component {
 public:
  // One combination: the pair it takes (either order), what it kills as it begins, the time
  // until it has fired, and its own sequence.
  struct Row {
    const char* name;
    bool (*takes)(GameItem a, GameItem b);
    void (*before)(ComboMaker& maker, float delay);  // may be null
    float (*activationDelay)(float delay);
    void (ComboMaker::*run)(float delay);
  };
  static std::span<const Row> Rows();
  // The row for the pair; null when none takes it.
  static const Row* Find(GameItem a, GameItem b);

  // The row that would take the bonuses of the two cells, when both can fire; null otherwise.
  static const Row* Combines(const CellData& cell, const CellData& target);

  // Starts the combination of the bonus swiped from `cell` onto the bonus of `target`. Null,
  // with nothing changed, when the pair has no combination, a piece cannot fire or the level
  // is over.
  static ComboMaker* MakeCombo(GameField& field, CellData& cell, CellData& target, float& comboActivationDelay);

  // Both pieces die (animation after combinationRemoveDataDelay, data after dataRemoveDelay).
  void KillBonusItems(float dataRemoveDelay);
  void KillItem(ItemData* item, float animationDelay, float dataRemoveDelay);

  // The combinations.
  void ActivateBothLines(float delay);
  void ActivateBigBomb(float delay);
  void ActivateBigLines(float delay);
  void ActivateSuperBomb(float delay);
  void ActivateColorBomb(float delay);
  void ActivateTwoAirplanes(float delay);
  // The airplane carries its partner: a line of either direction, anything else as a bomb.
  void ActivateCarryingAirplane(float delay);

  CellData* Bonus1Cell() const { return bonus1Cell_; }
  CellData* Bonus2Cell() const { return bonus2Cell_; }
  ItemData* Bonus1() const { return bonus1_; }
  ItemData* Bonus2() const { return bonus2_; }
  GameField* Field() const { return gameField_.Get(); }

  void Update() override;

 private:
  bool Start(GameField& field, CellData& cell, CellData& target, const Row& row, float& comboActivationDelay);
  // Runs `fn` after `delay` unless the field is gone; the object goes once it has run when
  // `last` is set.
  void After(float delay, std::function<void(ComboMaker&)> step, bool last);
  BonusesActivator& Hub() const;
  BonusHits& Hits() const;
  bool Carpet() const;
  void Finish();
  // When the swiped cell holds the piece of `kind` and the target cell the other, the two
  // records trade cells so that piece stands in the target cell.
  void BringToTarget(bool (*kind)(GameItem));
  // The pieces stop sliding toward the target cell (a piece that flies off moves by itself).
  void StopMerge();

  engine::Ref<GameField> gameField_;
  CellData* bonus1Cell_ = nullptr;  // swiped
  CellData* bonus2Cell_ = nullptr;  // target: the combination fires here
  ItemData* bonus1_ = nullptr;
  ItemData* bonus2_ = nullptr;
  std::vector<std::pair<engine::Ref<ItemView>, engine::Vector3>> chipsTransforms_;
  std::vector<bool> sameColumn_;
  bool scaleViews_ = true;
  engine::Vector3 targetPosition_{};
  float timer_ = 0;
};
