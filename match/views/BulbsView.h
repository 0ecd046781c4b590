// The bulbs' view: a 2 x 2 shelf with one bulb per slot (top-left, top-right, bottom-right,
// bottom-left). A broken bulb goes dark; at 0 lives the contents vanish.
#pragma once

#include "field/BoardEnums.h"
#include "match/views/ItemView.h"

class BulbData;

class BulbsView : public ItemView {
 public:
  BulbData* bulbData = nullptr;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> slots[4];
  int damageIndex = -1;  // the slot a flying effect aims at, until its cell is read
  int cracks = 0;        // bulbs shown broken

  void Init(ItemData* itemData) override;
  // The slot shows its bulb broken after `delay`.
  void ShowHitAnimationWithDelay(int slot, ItemColor formerColor, float delay);
  // A slot drawn among the lit ones (slot 0 without any) and kept until its cell is read.
  engine::Transform* TargetForDamage() override;
  CellData* TargetCellDataForDamage() override;
  // Cell of slot `slot` from the shelf's top-left cell.
  static void SlotOffset(int slot, int& dx, int& dy);

 private:
  void SetView();
};
