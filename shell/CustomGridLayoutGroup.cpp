/*
 * Places the children cell by cell along the start axis and sets position and size on both axes in
 * one pass. Full lines share one start offset; the last line gets its own, computed from the cells
 * it really holds.
 */
#include "shell/CustomGridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(CustomGridLayoutGroup, "CustomGridLayoutGroup");

using engine::GridAxis;
using engine::Vector2;

void CustomGridLayoutGroup::SetLayoutVertical() {
  const auto& children = rectChildren();
  int n = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1, which an empty grid would not give.
  if (n == 0) return;
  int cellCountX, cellCountY;
  CellCounts(n, cellCountX, cellCountY);
  // The corner's number packs two flips: an odd value mirrors the columns, 2 or more mirrors the
  // rows, and 3 does both.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  bool horizontal = startAxis == GridAxis::Horizontal;
  int perLine = std::max(1, horizontal ? cellCountX : cellCountY);
  int lines = static_cast<int>(std::ceil(n / static_cast<float>(perLine)));
  int actualX = horizontal ? std::clamp(cellCountX, 1, n) : std::clamp(cellCountX, 1, lines);
  int actualY = horizontal ? std::clamp(cellCountY, 1, lines) : std::clamp(cellCountY, 1, n);
  auto span = [](int cells, float cell, float gap) { return cells * cell + (cells - 1) * gap; };
  Vector2 start{GetStartOffset(0, span(actualX, cellSize.x, spacing.x)),
                GetStartOffset(1, span(actualY, cellSize.y, spacing.y))};
  // With 7 children and 3 per line the last line holds 1, so only index 6 uses lastStart; with 6
  // children it holds 3 and both offsets agree.
  int last = n % perLine == 0 ? perLine : n % perLine;
  Vector2 lastStart = start;
  if (horizontal) lastStart.x = GetStartOffset(0, span(last, cellSize.x, spacing.x));
  else lastStart.y = GetStartOffset(1, span(last, cellSize.y, spacing.y));
  for (int i = 0; i < n; ++i) {
    int px = horizontal ? i % perLine : i / perLine;
    int py = horizontal ? i / perLine : i % perLine;
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    Vector2 s = i >= n - last ? lastStart : start;
    SetChildAlongAxis(children[static_cast<size_t>(i)], 0, s.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[static_cast<size_t>(i)], 1, s.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}
