// The view of a wall between two cells; it lies across their shared edge.
#pragma once

#include "items/ItemView.h"

class WallData;

class WallView : public ItemView {
 public:
  WallData* wall = nullptr;
};
