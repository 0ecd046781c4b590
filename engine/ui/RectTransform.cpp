/*
 * Derives a rectangle's size and position from its parent's rectangle, its anchors, pivot and size
 * delta. The anchored position is not stored: it is localPosition minus a cached reference point,
 * so writing localPosition directly moves it too. Most setters read the anchored position, change
 * a field and call Apply, which refreshes the cache, puts the position back and passes the change
 * on to the children. lastLocal_ keeps the position last written here, which tells the two kinds
 * of reparenting apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(RectTransform, "RectTransform");

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p ? dynamic_cast<RectTransform*>(p) : nullptr;
}

// Under no parent, or a plain Transform, a default Rect stands in for the parent's.
Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

// In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of 20 give 200 + 20 = 220.
Vector2 RectTransform::ComputeSize() const {
  Vector2 ps = ParentRect().size();
  return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The point between the anchors at the pivot's fraction: for a parent from -200 to 200, anchors
// 0.25 and 0.75 and pivot 0.5, x is -200 + 400 * 0.5 = 0.
Vector2 RectTransform::ComputeRefPoint() const {
  Rect pr = ParentRect();
  Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

// The cache is filled on first use, so anything that reads size_ or refPoint_ has to come through
// here first.
void RectTransform::EnsureInit() const {
  if (init_) return;
  init_ = true;
  size_ = ComputeSize();
  refPoint_ = ComputeRefPoint();
  lastLocal_ = localPosition.xy();
  // Children made before this transform replaced a plain one follow its rectangle now.
  const_cast<RectTransform*>(this)->ChildrenFollow();
}

Vector2 RectTransform::anchoredPosition() const {
  EnsureInit();
  return localPosition.xy() - refPoint_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition.z};
}

// Distance from the lower anchor to the lower left corner: with a position of 5, a size delta of
// -20 and pivot 0.5 it is 15, and offsetMax is -5.
Vector2 RectTransform::offsetMin() const {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// In local space the pivot is the origin, so a width of 100 with pivot 0.5 starts at -50.
Rect RectTransform::rect() const {
  EnsureInit();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

// Takes the anchored position as read before the caller changed a field; on first use that read
// also fills the cache from the old values.
void RectTransform::Apply(Vector2 anchored) {
  init_ = true;
  size_ = ComputeSize();
  refPoint_ = ComputeRefPoint();
  localPosition.x = refPoint_.x + anchored.x;
  localPosition.y = refPoint_.y + anchored.y;
  lastLocal_ = localPosition.xy();
  ChildrenFollow();
}

void RectTransform::ChildrenFollow() {
  GameObject* g = gameObject();
  if (!g) return;
  for (auto& ch : g->children())
    if (ch->IsAlive())
      if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) rt->ParentRectChanged();
}

void RectTransform::ParentRectChanged() {
  if (!init_) {
    // Computes from the parent's new rectangle and passes it on to the children itself.
    EnsureInit();
    return;
  }
  // Must be read before refPoint_ is recomputed: at 110 with the reference at 100, a move of the
  // reference to 150 puts the child at 160.
  Vector2 anchored = localPosition.xy() - refPoint_;
  Vector2 oldSize = size_;
  size_ = ComputeSize();
  refPoint_ = ComputeRefPoint();
  localPosition.x = refPoint_.x + anchored.x;
  localPosition.y = refPoint_.y + anchored.y;
  lastLocal_ = localPosition.xy();
  // Children depend only on this rectangle's size and pivot, which moved only if the size did.
  if (!(oldSize == size_)) ChildrenFollow();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Vector2 a = anchoredPosition();
  anchorMin_ = v;
  Apply(a);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Vector2 a = anchoredPosition();
  anchorMax_ = v;
  Apply(a);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Vector2 a = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply(a);
}

void RectTransform::SetPivot(Vector2 v) {
  Vector2 a = anchoredPosition();
  pivot_ = v;
  Apply(a);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Vector2 a = anchoredPosition();
  sizeDelta_ = v;
  Apply(a);
}

// Only the position changes, so the size stays and children need no update.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  EnsureInit();
  localPosition.x = refPoint_.x + v.x;
  localPosition.y = refPoint_.y + v.y;
  lastLocal_ = localPosition.xy();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  SetAnchoredPosition(v.xy());
  localPosition.z = v.z;
}

// Moves the lower left corner and leaves the upper right where it is: raising x by 10 with pivot
// 0.5 takes 10 off the width and shifts the position by 5.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  Vector2 a = anchoredPosition();
  sizeDelta_ -= d;
  Apply({a.x + d.x * (1 - pivot_.x), a.y + d.y * (1 - pivot_.y)});
}

// The mirror case: the lower left corner stays, so the position shifts by the pivot's share of the
// change.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  Vector2 a = anchoredPosition();
  sizeDelta_ += d;
  Apply({a.x + d.x * pivot_.x, a.y + d.y * pivot_.y});
}

// Solves ComputeSize for the size delta: a width of 300 in a parent of 400 with anchors 0 and 1
// needs -100.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  Vector2 ps = ParentRect().size();
  Vector2 sd = sizeDelta_;
  if (axis == RectAxis::Horizontal) sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

// Pins one axis to a parent edge and leaves the other alone. For Right, inset 10, size 100 and
// pivot 0.5 the position is -10 - 50 = -60, which puts the right side 10 inside the edge.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
  bool end = edge == RectEdge::Right || edge == RectEdge::Top;
  float anchor = end ? 1.0f : 0.0f;
  Vector2 a = anchoredPosition();
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    a.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    a.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  Apply(a);
}

// Order: lower left, upper left, upper right, lower right.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  for (auto& p : c) p = TransformPoint(p);
  return c;
}

Vector2 RectTransform::WorldToAnchoredPosition(Vector3 world) const {
  EnsureInit();
  Transform* p = parent();
  Vector3 local = p ? p->InverseTransformPoint(world) : world;
  return local.xy() - refPoint_;
}

// Keeps the current local z, since an anchored position has only x and y.
Vector3 RectTransform::AnchoredPositionToWorld(Vector2 anchored) const {
  EnsureInit();
  Vector3 local{refPoint_.x + anchored.x, refPoint_.y + anchored.y, localPosition.z};
  Transform* p = parent();
  return p ? p->TransformPoint(local) : local;
}

void RectTransform::OnParentChanged() {
  if (!init_) {
    EnsureInit();
    return;
  }
  // An unchanged localPosition means the move kept local values; refPoint_ still belongs to the
  // old parent here, so the difference is the old anchored position.
  if (localPosition.xy() == lastLocal_) {
    // Local values kept: keep the anchored position and the size delta in the new parent.
    Apply(lastLocal_ - refPoint_);
    return;
  }
  // The world position was kept: keep it, and keep the rectangle's size.
  Vector2 keepSize = size_;
  Vector2 ps = ParentRect().size();
  // A width of 200 stretched across a new parent of 500 gets a delta of -300. As the size stays
  // the same, the children are not told.
  sizeDelta_ = {keepSize.x - ps.x * (anchorMax_.x - anchorMin_.x), keepSize.y - ps.y * (anchorMax_.y - anchorMin_.y)};
  size_ = keepSize;
  refPoint_ = ComputeRefPoint();
  lastLocal_ = localPosition.xy();
}

}  // namespace engine
