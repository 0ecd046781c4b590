// View classes of the item kinds whose animations later parts add (chips, blockers, covers,
// multi-cell obstacles). Each is an ItemView today, so their templates carry the right class.
#pragma once

#include "items/CompassView.h"
#include "items/ItemView.h"

class ChipView : public ItemView {
 public:
  bool dieWithParticles = true;
  bool noDeformationDie = false;
};

// Base of the box, dish, ground, log and stone views.
class BlockerView : public ItemView {};

class ChainView : public ItemView {
 public:
  bool inversed = false;
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("inversed", inversed);
  }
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
class CloudView : public ItemView {};

// Plate, carpet, jelly and ground views.
#include "items/LayerViews.h"
