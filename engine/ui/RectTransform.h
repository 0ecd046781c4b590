// The transform of a UI element: a rectangle placed relative to its parent's rectangle by
// anchors, a pivot, an anchored position and a size delta.
//
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   localPosition   = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect (local)    = (-pivot * size, size)
//   offsetMin       = anchoredPosition - sizeDelta * pivot        (lower-left edge to the anchors)
//   offsetMax       = anchoredPosition + sizeDelta * (1 - pivot)  (upper-right edge to the anchors)
//
// localPosition stays the truth the base Transform reads: when the parent's rectangle changes
// the children keep their anchored positions and their localPosition moves; code that writes
// localPosition (tweens) moves the anchored position with it. Setting the pivot or the anchors
// keeps the anchored position and the size delta (the rectangle moves), as scripts expect.
// SetParent that keeps the world position keeps the rectangle's size; one that keeps local
// values keeps the anchored position.
//
// In a template: "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
//   "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "rotation": 0, "scale": [1, 1] }
// (anchoredPosition may carry a z as a third number).
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiEnums.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Edges included.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
  }
  constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
 public:
  template <class V>
  void Fields(V& v) {
    constexpr bool reading = requires { v.CheckUnknown(); };
    // A transform read fresh from a template starts at anchored position 0; one read again
    // (a nested template's overrides) keeps what it has.
    if (!reading) EnsureInit();
    Vector2 aMin = anchorMin_, aMax = anchorMax_, piv = pivot_, sd = sizeDelta_;
    Vector2 ap = init_ ? anchoredPosition() : Vector2{};
    Vector3 ap3{ap.x, ap.y, localPosition.z};
    v("anchorMin", aMin);
    v("anchorMax", aMax);
    v("pivot", piv);
    v("sizeDelta", sd);
    v("anchoredPosition", ap3);
    v("rotation", localRotation);
    v("scale", localScale);
    if constexpr (reading) {
      anchorMin_ = aMin;
      anchorMax_ = aMax;
      pivot_ = piv;
      sizeDelta_ = sd;
      localPosition.z = ap3.z;
      Apply({ap3.x, ap3.y});
    }
  }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  Vector3 anchoredPosition3D() const;
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  // The rectangle in this transform's own space (pivot at the origin).
  Rect rect() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the rectangle `size` wide (or high) with the current anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors the rectangle to one parent edge, `inset` from it and `size` across.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;
  // The anchored position that puts the pivot at `world` (the rest unchanged), and back.
  Vector2 WorldToAnchoredPosition(Vector3 world) const;
  Vector3 AnchoredPositionToWorld(Vector2 anchored) const;

  // The parent's rectangle in the parent's space; zero at the origin when the parent is not a
  // RectTransform.
  Rect ParentRect() const;
  RectTransform* parentRect() const;

  void Awake() override { EnsureInit(); }
  void OnParentChanged() override;

 private:
  void EnsureInit() const;
  Vector2 ComputeSize() const;
  Vector2 ComputeRefPoint() const;
  // Sets the cached size and reference point for the current anchors, puts the pivot at
  // `anchored`, and tells the children when the rectangle changed.
  void Apply(Vector2 anchored);
  void ChildrenFollow();
  void ParentRectChanged();

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // Cached from the parent: the current size and the anchor reference point.
  mutable Vector2 size_{100, 100};
  mutable Vector2 refPoint_{};
  mutable Vector2 lastLocal_{};
  mutable bool init_ = false;
};

}  // namespace engine
