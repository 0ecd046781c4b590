// The column's view: a head on the top cell and one piece per life below it. Each life lost
// sinks the head by one cell and removes the piece under it; lives lost during a sink are
// queued and sunk one after the other.
#pragma once

#include <vector>

#include "match/views/ItemView.h"

class ColumnView : public ItemView {
 public:
  std::vector<engine::Ref<engine::GameObject>> parts;  // top first
  engine::Ref<engine::GameObject> head;
  int destroyCounter = 0;         // sinks still queued
  bool destroyInProcess = false;  // a sink with its animation runs
  int lastSelectedRow = 0;
  int sinks = 0;  // sinks started, queued ones included

  void Init(ItemData* itemData) override;
  engine::Transform* TargetForDamage() override;
  // Builds the pieces for the item's lives.
  void SetView();
  // One life lost.
  void UpdateView();
  // Part `partIndex` rows below the column's current top cell (0: the head).
  void SetAlphaForPart(int partIndex, float alpha);
  // A tap on one of the column's cells, `rowOffset` rows below its top cell.
  void Select(int rowOffset);
  using ItemView::Select;

 private:
  void HeadDownMove();
};
