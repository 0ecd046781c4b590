/*
 * Scrolls by writing the content's anchored position, from pointer and wheel events and once a
 * frame in LateUpdate. The work rests on two cached rectangles, the view's and the content's, both
 * in the view's space. UpdateBounds refreshes them, and CalculateOffset reads them as they stand,
 * so UpdateBounds has to run first. Drags set the position from where the drag began, while
 * LateUpdate springs back, coasts, measures the drag's speed and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_COMPONENT(ScrollRect, "ScrollRect");

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Moves current towards target as a damped spring and updates velocity in place. The polynomial in
// e approximates a decaying exponential, which keeps long frames stable. dt must be above zero
// because the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target from either side. The result then lands
  // exactly on the target and the velocity becomes zero, so the spring does not swing past.
  if ((originalTo - current > 0.0f) == (out > originalTo)) {
    out = originalTo;
    velocity = (out - originalTo) / dt;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return rectTransform();
}

// Const because it only fills the mutable caches, which lets the getters refresh them too. Without
// content the content bounds are empty.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  viewBounds_ = view ? view->rect() : Rect{};
  if (!c || !view) {
    contentBounds_ = {};
    return;
  }
  // Starts inside out so that the first corner replaces both limits. Taking all the corners
  // through world space gives an upright box even when the content is scaled or rotated against
  // the view.
  Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 mx{-mn.x, -mn.y};
  for (Vector3 w : c->GetWorldCorners()) {
    Vector2 p = view->InverseTransformPoint(w).xy();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Vector2 size = mx - mn;
  Vector2 centre = (mn + mx) * 0.5f;
  // A content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 pivot = c->pivot();
  // Padding keeps the pivot's side in place. With a view 100 high, content 40 high and pivot.y 1,
  // excess is 60, the centre drops by 30 and the height becomes 100, so the top edge stays where
  // it was.
  Vector2 excess = viewBounds_.size() - size;
  if (excess.x > 0) {
    centre.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.width;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.height;
  }
  contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Rect ScrollRect::viewBounds() const {
  UpdateBounds();
  return viewBounds_;
}

Rect ScrollRect::contentBounds() const {
  UpdateBounds();
  return contentBounds_;
}

// Returns the shift that would close a gap between the content's edge and the view's, once the
// content has moved by delta. Zero means no gap, or an axis that is switched off. As the bounds
// are never smaller than the view, at most one side can have a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min(), mx = contentBounds_.max();
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    // For a view from 0 to 100 and content from -150 to 50, maxOffset is 50, so the content must
    // move right by 50.
    float maxOffset = viewBounds_.xMax() - mx.x;
    float minOffset = viewBounds_.x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.yMax() - mx.y;
    float minOffset = viewBounds_.y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

// Turns a pull past the edge into a smaller visible stretch that grows ever more slowly and stays
// below viewSize. A pull of 100 in a view of 200 gives about 43. The sign follows over.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// An axis that is switched off keeps its current coordinate, whatever the caller passes. The
// bounds are refreshed only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (!(position == cur)) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  // Content that fits has no hidden length to divide by, so the answer is one of the two ends.
  if (contentBounds_.width <= viewBounds_.width || Mathf::Approximately(contentBounds_.width, viewBounds_.width))
    return viewBounds_.x > contentBounds_.x ? 1.0f : 0.0f;
  // With a view from 0 to 100 and content 300 wide starting at -50, this is 50 / 200 = 0.25.
  return (viewBounds_.x - contentBounds_.x) / (contentBounds_.width - viewBounds_.width);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  if (contentBounds_.height <= viewBounds_.height || Mathf::Approximately(contentBounds_.height, viewBounds_.height))
    return viewBounds_.y > contentBounds_.y ? 1.0f : 0.0f;
  return (viewBounds_.y - contentBounds_.y) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedAxis(v.x, 0);
  SetNormalizedAxis(v.y, 1);
}

// The inverse of the normalized getters: finds where the content's lower edge belongs and shifts
// the anchored position by the difference. Value is not clamped here, so one outside 0 to 1 places
// the content past an edge.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
  float contentMin = Get(viewBounds_.min(), axis) - value * hidden;
  Vector2 ap = c->anchoredPosition();
  float target = Get(ap, axis) + contentMin - Get(contentBounds_.min(), axis);
  if (std::fabs(Get(ap, axis) - target) > 0.01f) {
    At(ap, axis) = target;
    c->SetAnchoredPosition(ap);
    // Otherwise leftover inertia would carry the content away from the position just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnEnable() {
  UpdateBounds();
  // The first LateUpdate after enabling then records the state without invoking onValueChanged.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // OnDrag measures from these two starting points instead of adding up small moves, so the
  // content stays under the pointer again after a pull past the edge.
  pointerStartLocal_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocal_);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The offset first brings the content back to the edge; Elastic then gives back the part of the
  // pull that RubberDelta allows.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // The wheel turned towards the user shows what lies below: the content moves up.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // With a single axis enabled, the stronger wheel direction drives it, so a sideways wheel can
    // still scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Only Clamped is corrected at once. Elastic may overshoot here and is pulled back by
  // LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
  scrolling_ = true;
  e.Use();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
          float speed = Get(velocity_, axis);
          // A wheel step since the last LateUpdate makes the spring three times slower, so it
          // fights the wheel less.
          float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
          At(position, axis) = SmoothDamp(Get(c->anchoredPosition(), axis),
                                          Get(c->anchoredPosition(), axis) + Get(offset, axis), speed, smooth, dt);
          // Speeds below one unit per second are dropped so that the motion comes to rest.
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, axis) = speed;
        } else if (inertia) {
          // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000
          // falls to 135 after one second, however many frames that took.
          At(velocity_, axis) *= std::pow(decelerationRate, dt);
          if (std::fabs(Get(velocity_, axis)) < 1) At(velocity_, axis) = 0;
          At(position, axis) += Get(velocity_, axis) * dt;
        } else {
          At(velocity_, axis) = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        Vector2 off = CalculateOffset(position - c->anchoredPosition());
        position += off;
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends the drag's speed over several frames, so one jerky frame does not decide the throw.
      // At dt 0.02 the new speed counts for a fifth.
      velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
  }
  // prevPosition_ is updated only here, after the velocity step above has used it as the last
  // frame's position.
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(c->anchoredPosition() == prevPosition_)) {
    bool notify = hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    if (notify) onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

}  // namespace engine
