// The view of a plaid: a cloth over a block of cells, one part per cell, with its goal badge
// hanging on a chain from the centre column and the count of chips it still wants.
#pragma once

#include <vector>

#include "items/ItemView.h"

class PlaidData;

class PlaidView : public ItemView {
 public:
  PlaidData* plaid = nullptr;
  int partCount = 0;
  int gridWidth = 0;
  float gridPivot = 0;
  float chainX = 0, chainHeight = 0;
  int count = 0;

  void Init(PlaidData* plaidData);
  // Part (i, j) of a width x height plaid over `cell`: top, centre or bottom piece of the
  // configuration's plaid sprites.
  void CreatePlaidPart(int i, int j, int width, int height, CellData* cell);
  void UpdateGridLayoutGroup(int width, float pivot);
  void CreateChainAndCenterGoal(float x, float height);
  // Moves the counter by `delta` after `delay` seconds.
  void UpdateCount(float delay, int delta);
};
