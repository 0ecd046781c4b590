// View classes of the item kinds whose animations later parts add (chips, blockers, covers,
// multi-cell obstacles). Each is an ItemView today, so their templates carry the right class.
#pragma once

#include "items/BlockerViews.h"
#include "items/BulbsView.h"
#include "items/ColumnView.h"
#include "items/CompassView.h"
#include "items/ItemView.h"
#include "items/ObstacleViews.h"
#include "items/SnailView.h"

class ChipView : public ItemView {
 public:
  bool dieWithParticles = true;
  bool noDeformationDie = false;
};

// Plate, carpet, jelly and ground views.
#include "items/LayerViews.h"
