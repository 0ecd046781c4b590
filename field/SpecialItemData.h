// Records of the special items that add only fields to ItemData: portal ends, compass, shutter
// and plaid. The snail and the bulbs have their own headers (they parse level texts).
#pragma once

#include "field/ItemData.h"

class ShutterView;
class PlaidView;

// One end of a portal; x, y are the field coordinates of the linked portal cell.
class PortalData : public ItemData {
 public:
  PortalData() = default;
  PortalData(int linkedX, int linkedY) : x(linkedX), y(linkedY) {}
  int x = -1;
  int y = -1;
};

class CompassData : public ItemData {
 public:
  CompassData() { gameItem = GameItem::Compass; }
  explicit CompassData(CompassArrowDirection direction) : arrowDirection(direction) { gameItem = GameItem::Compass; }
  CompassArrowDirection arrowDirection = CompassArrowDirection::None;
};

// Held in the `shutter` slot of every covered cell; `cellData` is the top cell, `lives` the height.
class ShutterData : public ItemData {
 public:
  ShutterData() { gameItem = GameItem::Shutter; }
  engine::Ref<ShutterView> shutterView;
};

// A cover over a block of cells that collects chips of one colour.
class PlaidData : public ItemData {
 public:
  PlaidData() { gameItem = GameItem::Plaid; }
  ItemColor goalColor = ItemColor::None;
  int count = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // field coordinates, both corners included
  engine::Ref<PlaidView> plaidView;

  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  // The centre column of an even width is the right one of the two middle columns.
  bool IsCenterX(int x) const { return IsCenter(x, x1, Width()); }
  // The centre row of an even height is the lower one.
  bool IsCenterY(int y) const { return IsCenter(y, y1, Height()); }

 private:
  static bool IsCenter(int v, int start, int size) {
    int m = start + (size - 1) / 2;
    return size % 2 != 0 ? v == m : v == m + 1;
  }
};
