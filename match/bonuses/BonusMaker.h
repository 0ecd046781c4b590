// The merge of a bonus match: the matched chips leave (goals and plaid goals counted), a new
// bonus piece appears in the receiving cell, and the chips slide into it, squashed and fading.
// One per match, on a scene object of its own that it destroys when the slide ends.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "field/BoardEnums.h"
#include "match/bonuses/BonusSeams.h"

class CellData;
class GameField;
class ItemView;

class BonusMaker : public engine::Component {
 public:
  MatchCounters* counters = nullptr;  // not owned

  // A new "BonusMaker" object that merges `cells` into a piece of `item` in `bonusCell`. Goals
  // and plaid goals are counted through the board's hit hooks.
  static BonusMaker* Create(GameField& field, std::vector<CellData*>& cells, CellData* bonusCell, GameItem item,
                            MatchCounters* counters);

  // `color` is unused: bonus pieces carry no colour. The new piece's view, or null.
  ItemView* MakeBonus(GameField& field, std::vector<CellData*>& cells, CellData* bonusCell, GameItem item,
                      ItemColor color);
  void Update() override;
  // One frame of a merge slide at `progress` (0 to 1 and on): the view moves from `start` to
  // `target`; with `squash` it is squashed (taller when it comes along the column), fades and
  // goes at the end. True when it went.
  static bool MergeStep(ItemView& view, engine::Vector3 start, engine::Vector3 target, bool sameColumn, float progress,
                        bool squash);

  const std::vector<CellData*>& CellsForRemove() const { return cellsForRemove_; }

 private:
  std::vector<std::pair<engine::Ref<ItemView>, engine::Vector3>> chipsTransforms_;
  std::vector<bool> sameColumn_;
  CellData* targetCell_ = nullptr;
  engine::Vector3 targetPosition_{};
  float timer_ = 0;
  std::vector<CellData*> cellsForRemove_;
};
