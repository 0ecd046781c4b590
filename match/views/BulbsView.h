// The bulbs' view: a 2 x 2 shelf with one bulb per slot (top-left, top-right, bottom-right,
// bottom-left). While they wait the lit bulbs take turns at a short idle sway, never the same
// slot twice running while another is lit; a broken bulb cracks, bursts and goes dark; at 0
// lives the contents vanish.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "field/BoardEnums.h"
#include "match/views/ItemView.h"

class BulbData;

class BulbsView : public ItemView {
 public:
  BulbData* bulbData = nullptr;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> slots[4];
  int damageIndex = -1;             // the slot a flying effect aims at, until its cell is read
  int cracks = 0;                   // bulbs shown broken
  int lastIdleAnimationIndex = -1;  // the slot of the running (or last) idle turn
  int idleTurns = 0;                // idle turns started
  engine::Tween idleTween;

  static constexpr float kFirstIdleDelay = 4, kIdleTime = 0.9f, kIdlePauseMin = 3, kIdlePauseMax = 5;

  void Init(ItemData* itemData) override;
  // The slot shows its bulb broken after `delay`.
  void ShowHitAnimationWithDelay(int slot, ItemColor formerColor, float delay);
  // A slot drawn among the lit ones (slot 0 without any) and kept until its cell is read.
  engine::Transform* TargetForDamage() override;
  CellData* TargetCellDataForDamage() override;
  // Cell of slot `slot` from the shelf's top-left cell.
  static void SlotOffset(int slot, int& dx, int& dy);
  // The next idle turn: a lit slot other than the last one (the last one when it is the only
  // one lit), at once the first time, else after 3 to 5 s. Nothing while no bulb is lit.
  void SetIdleAnimation();

 private:
  void SetView();
  void SetCrackAnimation(int slot, ItemColor color);
  // Glass bits flying out of a broken bulb in its colour.
  void Shards(engine::Transform* at, ItemColor color);
  // The turns, pauses and crack variants draw from a source of the shelf's own, seeded by its
  // cell: the slot a flying bonus aims at draws from the looks source, so looks drawing from
  // it too would change which bulb breaks.
  int LooksRange(int minInclusive, int maxExclusive);
  float LooksValue(float min, float max);
  engine::Xoshiro256 looks_;
};
