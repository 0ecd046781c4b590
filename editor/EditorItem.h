// One item on the editor grid: what a view of the editor shows, as plain data. A multi-cell item
// (dish, idols, bulbs, column, shutter, snail, plaid) is one object held by every cell it covers.
#pragma once

#include <vector>

#include "field/BoardEnums.h"

struct EditorItem {
  // Unique per item for the editor's run; undo and redo put an item back under its own id, so
  // cells that shared it share it again.
  int id = 0;
  GameItem gameItem = GameItem::None;
  ItemColor itemColor = ItemColor::None;
  int lives = 1;
  bool inversed = false;   // chain variant
  bool horizontal = true;  // log orientation: every log is held as LogHorizontal
  CompassArrowDirection arrowDirection = CompassArrowDirection::None;
  int groupId = -1;        // flower group
  int badge = -1;          // index shown: colour-chip pattern, custom generator, bulbs pattern
  int origin = -1;         // grid index of the origin cell
  std::vector<int> path;   // snail path, grid indices, first = origin
  int plaidSetting = -1;   // plaid setting the view refers to
  int fieldPart = 0;       // cell object: the field part it was created in
  // Set when the item leaves the grid; cells still holding it read the layer as empty.
  bool destroyed = false;

  // Same state, ignoring identity and the destroyed flag.
  bool SameState(const EditorItem& o) const {
    return gameItem == o.gameItem && itemColor == o.itemColor && lives == o.lives && inversed == o.inversed &&
           horizontal == o.horizontal && arrowDirection == o.arrowDirection && groupId == o.groupId &&
           badge == o.badge && origin == o.origin && path == o.path && plaidSetting == o.plaidSetting &&
           fieldPart == o.fieldPart;
  }
};
