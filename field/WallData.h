// A wall between two neighbouring cells of one field part (field coordinates).
#pragma once

#include "engine/core/Object.h"

class WallView;

class WallData {
 public:
  int cell1xIndex = 0;
  int cell1yIndex = 0;
  int cell2xIndex = 0;
  int cell2yIndex = 0;
  int fieldPart = 0;  // only the level editor fills it
  int lives = 1;
  bool killed = false;
  engine::Ref<WallView> wallView;
};
