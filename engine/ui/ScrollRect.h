// A viewport onto a larger content rectangle moved by dragging and the mouse wheel. `content`
// is usually a child of `viewport` (the scroll rect's own rectangle when not set), and the
// viewport usually has a RectMask2D. horizontal and vertical switch the axes; Clamped keeps the
// content inside the viewport's edges, Elastic lets it stretch past them and springs back,
// Unrestricted lets it go anywhere. With inertia the content keeps moving after a drag and
// slows by decelerationRate per second.
//
// normalizedPosition is (0, 0) at the bottom-left end of the content and (1, 1) at the
// top-right; a content no larger than the viewport reads 0 or 1 by where it stands.
// onValueChanged gets the normalized position whenever the content or the rectangles moved.
//
//   { "type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
//     "horizontal": false, "vertical": true, "movementType": "Elastic" }
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 50;
  UiEvent<Vector2> onValueChanged{this, "onValueChanged"};

  template <class V>
  void Fields(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
  }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // The viewport's rectangle (in its own space) and the content's bounds in the viewport's space.
  RectTransform* viewRect() const;
  Rect viewBounds() const;
  Rect contentBounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedAxis(float value, int axis);
  static float RubberDelta(float overStretching, float viewSize);

  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_{};
  Vector2 contentStartPosition_{};
  mutable Rect viewBounds_{}, contentBounds_{};
  Rect prevViewBounds_{}, prevContentBounds_{};
  Vector2 prevPosition_{};
  bool hasPrev_ = false;
};

}  // namespace engine
