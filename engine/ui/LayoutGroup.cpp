/*
 * Collects the children a layout group arranges and turns the placements its subclass asks for
 * into anchors, positions and sizes. Placements are queued per axis and reach the children only in
 * CommitPending, which compares them with the last committed set. The child list is rebuilt in the
 * horizontal input step, so that step has to come before the others in a pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::OnEnable() {
  SetDirty();
  ui::RegisterLayoutController(this);
}

// Without a remembered set, the next commit that places anything counts as a change.
void LayoutGroup::OnDisable() {
  last_[0].clear();
  last_[1].clear();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  GameObject* g = gameObject();
  if (!g) return;
  for (auto& ch : g->children()) {
    if (!ch->IsAlive() || !ch->activeInHierarchy()) continue;
    auto* rt = dynamic_cast<RectTransform*>(ch->transform());
    if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float mn, float pref, float flex, int axis) {
  totalMin_[axis] = mn;
  totalPreferred_[axis] = pref;
  totalFlexible_[axis] = flex;
}

// Alignments are numbered row by row, three to a row: 5 gives 5 % 3 = 2, so 1 (right), and 5 / 3 =
// 1, so 0.5 (middle).
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  // In a width of 200 with 10 of padding on each side, content of 100 leaves 80; centred, it
  // starts at 10 + 40 = 50. Content too long makes this negative, and centred content then spills
  // over both sides.
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  if (!child) return;
  pending_[axis].push_back(Placement{child, pos, 0, false});
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  pending_[axis].push_back(Placement{child, pos, size, true});
}

// The tolerance keeps float noise from counting as a new layout.
bool LayoutGroup::Placement::operator==(const Placement& o) const {
  return child.Get() == o.child.Get() && hasSize == o.hasSize && std::fabs(pos - o.pos) < 1e-3f &&
         std::fabs(size - o.size) < 1e-3f;
}

void LayoutGroup::CommitPending() {
  for (int axis = 0; axis < 2; ++axis)
    if (!pending_[axis].empty()) CommitAxis(axis);
}

void LayoutGroup::CommitAxis(int axis) {
  std::vector<Placement> now;
  // Empties the queue even when nothing gets written, so placements don't pile up from pass to
  // pass.
  now.swap(pending_[axis]);
  if (!force_[axis] && now == last_[axis]) return;
  force_[axis] = false;
  for (auto& p : now) {
    RectTransform* c = p.child.Get();
    if (!c) continue;
    if (p.hasSize) {
      c->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, p.pos, p.size);
      continue;
    }
    Vector2 mn = c->anchorMin(), mx = c->anchorMax();
    Vector2 ap = c->anchoredPosition();
    Vector2 sd = c->sizeDelta(), pv = c->pivot();
    if (axis == 0) {
      mn.x = mx.x = 0;
      ap.x = p.pos + sd.x * pv.x;
    } else {
      mn.y = mx.y = 1;
      // Measured down from the top anchor, with y pointing up: pos 10, height 20 and pivot 0.5
      // give -20.
      ap.y = -p.pos - sd.y * (1 - pv.y);
    }
    if (!(c->anchorMin() == mn) || !(c->anchorMax() == mx)) c->SetAnchors(mn, mx);
    c->SetAnchoredPosition(ap);
  }
  last_[axis] = std::move(now);
}

}  // namespace engine
