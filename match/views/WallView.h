// The view of a wall between two cells; it lies across their shared edge.
#pragma once

#include "match/views/ItemView.h"

class WallData;

class WallView : public ItemView {
 public:
  WallData* wall = nullptr;
  using ItemView::Die;
  // Crashes with one of four sounds and is gone in the same frame.
  void Die() override;
};
