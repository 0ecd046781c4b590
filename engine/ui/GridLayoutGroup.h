// Children in a grid of cellSize cells, spacing apart, filled from startCorner along
// startAxis. The constraint fixes the column count or the row count (constraintCount), or
// lets the width decide how many columns fit. The whole grid is aligned in the rectangle by
// childAlignment. Every child gets the cell size and anchors at the top-left corner.
//
// SetLayoutHorizontal and SetLayoutVertical are virtual so a game grid can place its cells in
// its own way with the helpers of LayoutGroup.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  template <class V>
  void Fields(V& v) {
    LayoutGroupFields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startCorner", startCorner);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
  }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  // The columns and rows the current rectangle holds for n children (as the layout uses them).
  void CellCounts(int n, int& cellCountX, int& cellCountY) const;

 protected:
  void SetCellsAlongAxis(int axis);
};

}  // namespace engine
