/*
 * Measures and places children in a grid of equal cells. The input passes turn the child count and
 * the constraint into column and row totals for each axis. The horizontal layout pass then only
 * sizes and anchors the children, and the vertical pass places them on both axes, so it has to
 * come last. With a flexible constraint the column count is read from the rectangle's width, which
 * must be settled before the vertical passes run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(GridLayoutGroup, "GridLayoutGroup");

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren().size());
  int count = std::max(1, constraintCount);
  int minColumns = 0, preferredColumns = 0;
  if (constraint == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    // The small subtraction keeps a quotient that rounds slightly above a whole number from adding
    // a column: 6 children in 3 rows give 2 columns, 7 give 3.
    minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(n) / count - 0.001f));
  } else {
    // Flexible grids can shrink to one column and prefer a roughly square shape: 10 children
    // prefer 4 columns, the root 3.16 rounded up.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  float ph = static_cast<float>(padding.horizontal());
  // Each column brings one spacing and the last has no gap after it, so one is taken off: 3
  // columns of 100 with spacing 10 need 320 plus padding.
  SetLayoutInputForAxis(ph + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        ph + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren().size());
  int count = std::max(1, constraintCount);
  int minRows = 0;
  if (constraint == GridConstraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(static_cast<float>(n) / count - 0.001f));
  } else if (constraint == GridConstraint::FixedRowCount) {
    minRows = count;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    // Adding one spacing to the width makes up for the last column having no gap: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110, so 3 columns. A rectangle too narrow for one
    // cell still counts one.
    int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellCountX)));
  }
  float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::CellCounts(int n, int& cellCountX, int& cellCountY) const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : 0, height = rt ? rt->rect().height : 0;
  int count = std::max(1, constraintCount);
  cellCountX = 1;
  cellCountY = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cellCountX = count;
    // Integer division rounded up, so 7 children in 3 columns take 3 rows; up to 3 children stay
    // in the single row set above.
    if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
  } else if (constraint == GridConstraint::FixedRowCount) {
    cellCountY = count;
    if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided by, so the count becomes unlimited;
    // SetCellsAlongAxis clamps it to the number of children.
    if (cellSize.x + spacing.x <= 0) cellCountX = INT_MAX;
    else
      cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                           (cellSize.x + spacing.x))));
    if (cellSize.y + spacing.y <= 0) cellCountY = INT_MAX;
    else
      cellCountY = std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                           (cellSize.y + spacing.y))));
  }
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = rectChildren();
  int n = static_cast<int>(children.size());
  if (axis == 0) {
    // Sizes and anchors first; positions come with the vertical pass.
    for (RectTransform* c : children) {
      // Anchors and size are written only when they differ, so a repeated pass over an unchanged
      // grid sets nothing.
      if (!(c->anchorMin() == Vector2{0, 1}) || !(c->anchorMax() == Vector2{0, 1})) c->SetAnchors({0, 1}, {0, 1});
      if (!(c->sizeDelta() == cellSize)) c->SetSizeDelta(cellSize);
    }
    return;
  }
  // The clamps below need an upper bound of at least 1, which an empty grid would not give.
  if (n == 0) return;
  int cellCountX, cellCountY;
  CellCounts(n, cellCountX, cellCountY);
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == GridAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only occupied columns and rows count towards the aligned size: with room for 5 columns but 3
    // children, the grid is 3 wide and is aligned as such.
    actualX = std::clamp(cellCountX, 1, n);
    actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == GridAxis::Horizontal) {
      // Index 4 with 3 cells per line lands in column 1 of row 1; a vertical start axis swaps the
      // two roles.
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors within the occupied cells, not the ones that would fit, so the grid stays inside the
    // block aligned above: with 3 columns, column 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

}  // namespace engine
