// View classes of the item kinds whose animations later parts add (chips, blockers, covers,
// multi-cell obstacles). Each is an ItemView today, so their templates carry the right class.
#pragma once

#include "items/BlockerViews.h"
#include "items/CompassView.h"
#include "items/ItemView.h"
#include "items/ObstacleViews.h"

class ChipView : public ItemView {
 public:
  bool dieWithParticles = true;
  bool noDeformationDie = false;
};

class ColumnView : public ItemView {
 public:
  // A tap on one of the column's cells, `rowOffset` rows below its anchor cell.
  void Select(int rowOffset);
  using ItemView::Select;
  int lastSelectedRow = 0;
};

class SnailView : public ItemView {};
class BulbsView : public ItemView {};

// Plate, carpet, jelly and ground views.
#include "items/LayerViews.h"
