// Base of the layout groups: they size and place their active children (those with a
// RectTransform and no LayoutElement.ignoreLayout) inside their own rectangle less `padding`,
// aligned by childAlignment, and report their own min, preferred and flexible sizes to the
// layout above them and to size fitters.
//
// Layout runs for the whole UI in four steps: widths asked bottom-up, widths set top-down,
// heights asked bottom-up, heights set top-down (see LayoutSystem). A group writes its
// children only when what it computes differs from what it wrote last time (or it was just
// enabled), so code that moves a child by hand (a tween) keeps it there until something the
// layout depends on changes.
//
// Subclasses compute in CalculateLayoutInputHorizontal/Vertical (SetLayoutInputForAxis) and
// place children in SetLayoutHorizontal/Vertical with SetChildAlongAxis.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEnums.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  template <class V>
  void Fields(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public UiBehaviour, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  uint32_t UiKinds() const override { return kLayoutGroup; }
  void OnEnable() override;
  void OnDisable() override;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() = 0;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  // The children laid out, as found by the last CalculateLayoutInputHorizontal.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  // The next layout writes the children even if nothing changed.
  void SetDirty() { force_[0] = force_[1] = true; }

  // Layout system: applies what SetLayout* placed, per axis, if it differs from last time.
  void CommitPending();

 protected:
  template <class V>
  void LayoutGroupFields(V& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
  }

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // 0, 0.5 or 1: where childAlignment puts content along an axis (from the left / the top).
  float GetAlignmentOnAxis(int axis) const;
  // Distance from the left (or top) edge where content `requiredSpaceWithoutPadding` long starts.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child `pos` from the left (axis 0) or top (axis 1) edge, keeping or setting its size.
  void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  void CommitAxis(int axis);
  struct Placement {
    Ref<RectTransform> child;
    float pos = 0, size = 0;
    bool hasSize = false;
    bool operator==(const Placement& o) const;
  };
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  std::vector<Placement> pending_[2], last_[2];
  bool force_[2] = {true, true};
};

}  // namespace engine
