/*
 * Lays children out in a line, with the same code serving rows and columns: a flag gives the
 * group's direction, and comparing it with the axis tells whether the pass runs along the line or
 * across it. CalcAlongAxis adds up the children's sizes and stores the group's totals for an axis.
 * SetChildrenAlongAxis reads those totals back to share out the real size, so the calculation for
 * an axis must come before its placement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup");
ENGINE_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup");

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& mn, float& pref, float& flex) const {
  // An uncontrolled child has its current size as both minimum and preferred, so it neither
  // shrinks nor grows; forced expansion below can still widen the slot around it.
  if (!controlSize) {
    mn = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    pref = mn;
    flex = 0;
  } else {
    mn = LayoutUtility::GetMinSize(child, axis);
    pref = LayoutUtility::GetPreferredSize(child, axis);
    flex = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis crosses the line: width in a vertical group, height in a horizontal one.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float mn, pref, flex;
    GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
    if (alongOtherAxis) {
      // Across the line the largest child decides; along it the sizes add up.
      totalMin = std::max(mn + combinedPadding, totalMin);
      totalPreferred = std::max(pref + combinedPadding, totalPreferred);
      totalFlexible = std::max(flex, totalFlexible);
    } else {
      totalMin += mn + spacing;
      totalPreferred += pref + spacing;
      totalFlexible += flex;
    }
  }
  // Every child added a spacing, but the last has no gap after it: children of 50 and 30 with
  // spacing 10 and padding 20 total 110. An empty group keeps just its padding.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = axis == 0 ? rt->rect().width : rt->rect().height;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  if (alongOtherAxis) {
    float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float mn, pref, flex;
      GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
      float hi = flex > 0 ? size : pref;
      // Clamps the inner size between the child's minimum and its upper limit. With 200 inside, a
      // child preferring 80 gets 80, a flexible one gets 200, and one with a minimum of 250 gets
      // 250 and overflows.
      float required = inner < mn ? mn : (inner > hi ? hi : inner);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned inside its slot: 80 in a slot of 200 at
        // alignment 0.5 moves in by 60.
        float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        SetChildAlongAxis(child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  // Room beyond the preferred total either shifts the whole line by its alignment, when nothing is
  // flexible, or is split by flexible weight: 100 left over a total weight of 2 gives 50 per unit.
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // How far the children grow from minimum to preferred: totals of 100 and 300 in a size of 200
  // give 0.5. Equal totals would divide by zero, so the factor stays 0.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (RectTransform* child : children) {
    float mn, pref, flex;
    GetChildSizes(child, axis, controlSize, forceExpand, mn, pref, flex);
    float childSize = Mathf::Lerp(mn, pref, minMaxLerp) + flex * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not the child's own size, so uncontrolled children remain in evenly
    // computed slots.
    pos += childSize + spacing;
  }
}

}  // namespace engine
