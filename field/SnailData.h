// The snail: a multi-cell obstacle crawling along a fixed path toward the droplet on its last cell.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "field/ItemData.h"

class SnailView;

class SnailData : public ItemData {
 public:
  SnailData();
  // From the level's path text "dx,dy:dx,dy:..." (y upward). A text that does not read leaves
  // the path empty; the level reader refuses such files before construction sees them.
  explicit SnailData(std::string_view pathText);

  std::vector<engine::Vector3> cellsCoords;  // offsets from the snail's own cell, x right, y up
  std::vector<CellData*> cells;              // path cells in order, filled by field construction
  int pointer = 0;                           // index in `cells` under the snail's head
  int additivePointer = -1;                  // cell being entered while a step runs
  int hitCounter = 0;
  float damageTimer = 0.0f;
  bool moving = false;
  bool isWaitingForItem = false;
  engine::Ref<SnailView> snailView;

  // The cell under the head, and while a step runs the cell it enters.
  bool BlockedBySnail(const CellData* cell) const;
};

// Which items and cells a snail may crawl over.
class SnailUtils {
 public:
  static bool IsItemAvailableForSnail(const ItemData* item);
  static bool IsCellAvailableForSnail(const CellData* cell);
};
