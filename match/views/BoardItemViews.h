// View classes of the item kinds whose animations later parts add (chips, blockers, covers,
// multi-cell obstacles). Each is an ItemView today, so their templates carry the right class.
#pragma once

#include "match/views/BlockerViews.h"
#include "match/views/BulbsView.h"
#include "match/views/ColumnView.h"
#include "match/views/CompassView.h"
#include "match/views/ItemView.h"
#include "match/views/ObstacleViews.h"
#include "match/views/SnailView.h"

class ChipView : public ItemView {
 public:
  bool dieWithParticles = true;
  bool noDeformationDie = false;
};

// Plate, carpet, jelly and ground views.
#include "match/views/LayerViews.h"
