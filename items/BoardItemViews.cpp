#include "items/BoardItemViews.h"

#include "engine/core/Template.h"
#include "items/PlaidView.h"
#include "items/ShutterView.h"
#include "items/WallView.h"

ENGINE_COMPONENT(ChipView, "ChipView");
ENGINE_COMPONENT(ColumnView, "ColumnView");
ENGINE_COMPONENT(SnailView, "SnailView");
ENGINE_COMPONENT(BulbsView, "BulbsView");
ENGINE_COMPONENT(WallView, "WallView");

void ColumnView::Select(int rowOffset) {
  lastSelectedRow = rowOffset;
  ItemView::Select();
}
