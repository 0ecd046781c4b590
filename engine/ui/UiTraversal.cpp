/*
 * Flattens the canvas hierarchies into sorted slots of drawable elements. Collect picks the
 * canvases that own a slot, works out the state each starts with, and lets Walk descend depth
 * first, adding an element for each enabled graphic. The state (group, clip, parent transform) is
 * passed by value, so what one child changes never reaches its siblings. The results hold raw
 * pointers and are good only while the hierarchy stays as it was.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiCast.h"

namespace engine {

// Multiplies this matrix by the local one, whose unstored fourth row is 0 0 0 1. With a parent
// scaled by 2 at x = 10, a child at local x = 3 lands at 2 * 3 + 10 = 16.
Affine Affine::Then(const Transform& t) const {
  // Local matrix: translate(p) * rotate(q) * scale(s); columns of R are q applied to the axes.
  Vector3 cx{t.localScale.x, 0, 0}, cy{0, t.localScale.y, 0}, cz{0, 0, t.localScale.z};
  // A shortcut only: rotating by the identity would give the same columns.
  if (!(t.localRotation == Quaternion::identity())) {
    cx = t.localRotation * cx;
    cy = t.localRotation * cy;
    cz = t.localRotation * cz;
  }
  const Vector3 p = t.localPosition;
  float l[3][4] = {{cx.x, cy.x, cz.x, p.x}, {cx.y, cy.y, cz.y, p.y}, {cx.z, cy.z, cz.z, p.z}};
  Affine out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      float v = m[r][0] * l[0][c] + m[r][1] * l[1][c] + m[r][2] * l[2][c];
      if (c == 3) v += m[r][3];
      out.m[r][c] = v;
    }
  }
  return out;
}

// Recurses to the topmost parent, which is applied to the identity, and then multiplies back down.
Affine Affine::Of(const Transform& t) {
  Transform* p = t.parent();
  return (p ? Of(*p) : Affine{}).Then(t);
}

namespace {

struct WalkState {
  CanvasGroup::State group;
  bool clipped = false;
  Rect clip;
  Affine parent;  // world transform of the object above
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give an empty one instead of a negative size: spans 0..10 and
  // 20..30 give x0 = 20 and x1 = 10, so x1 becomes 20 and the width 0.
  if (x1 < x0) x1 = x0;
  if (y1 < y0) y1 = y0;
  return Rect::MinMax({x0, y0}, {x1, y1});
}

void AddClip(WalkState& st, const Rect& r) {
  // The first mask sets the clip outright, since the default Rect does not stand for "everything";
  // later masks can only shrink it.
  st.clip = st.clipped ? Intersect(st.clip, r) : r;
  st.clipped = true;
}

// Applies the components of `g` to the state: groups for g itself, masks for its children.
void ApplyGroups(GameObject* g, WalkState& st) {
  for (auto& c : g->components()) {
    auto* ub = AsUiBehaviour(c.get());
    if (!ub || !ub->IsAlive() || !ub->enabled()) continue;
    if (ub->UiKinds() & UiBehaviour::kCanvasGroup) st.group = static_cast<CanvasGroup*>(ub)->Combine(st.group);
  }
}

void ApplyMasks(GameObject* g, WalkState& st) {
  for (auto& c : g->components()) {
    auto* ub = AsUiBehaviour(c.get());
    if (!ub || !ub->IsAlive() || !ub->enabled()) continue;
    if (ub->UiKinds() & (UiBehaviour::kRectMask | UiBehaviour::kMask)) {
      if (RectTransform* rt = ub->rectTransform()) AddClip(st, RectTransformUtility::ScreenRect(rt));
    }
  }
}

// The state an override canvas inherits from the objects above it.
WalkState Inherited(GameObject* g) {
  std::vector<GameObject*> chain;
  for (GameObject* p = g->parent(); p; p = p->parent()) chain.push_back(p);
  WalkState st;
  // Goes from the outermost object inwards, because Combine builds on the state above it. The
  // parent transform is left at identity here; Collect fills it in.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    ApplyGroups(*it, st);
    ApplyMasks(*it, st);
  }
  return st;
}

void Walk(GameObject* g, WalkState st, Canvas* slot, std::vector<UiElement>& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!g->IsAlive() || !g->activeInHierarchy()) return;
  Affine world = st.parent.Then(*g->transform());
  // One look at the components: what they are decides what this object does to the walk.
  UiBehaviour* ui[16];
  size_t n = 0;
  uint32_t kinds = 0;
  for (auto& c : g->components()) {
    // Keeps the writes inside ui: only the first 16 live UI components of an object are looked at.
    if (n == 16) break;
    if (c.get() == g->transform()) continue;
    auto* ub = AsUiBehaviour(c.get());
    if (!ub || !ub->IsAlive()) continue;
    ui[n++] = ub;
    kinds |= ub->UiKinds();
  }
  bool hidesGraphic = false;
  if (kinds & (UiBehaviour::kCanvas | UiBehaviour::kCanvasGroup | UiBehaviour::kMask)) {
    for (size_t i = 0; i < n; ++i) {
      uint32_t k = ui[i]->UiKinds();
      // The slot's own canvas is exempt; otherwise an override canvas would return at its own root
      // and its slot would stay empty.
      if ((k & UiBehaviour::kCanvas) && ui[i] != slot) {
        auto* c = static_cast<Canvas*>(ui[i]);
        if (!c->enabled() || c->overrideSorting) return;  // hidden, or drawn in its own slot
      }
      if ((k & UiBehaviour::kCanvasGroup) && ui[i]->enabled())
        st.group = static_cast<CanvasGroup*>(ui[i])->Combine(st.group);
      if ((k & UiBehaviour::kMask) && ui[i]->enabled() && !static_cast<Mask*>(ui[i])->showMaskGraphic)
        hidesGraphic = true;
    }
  }
  // A separate loop, because a group or mask may come after the graphic in component order and
  // must still count for it.
  if (kinds & UiBehaviour::kGraphic) {
    for (size_t i = 0; i < n; ++i) {
      if (!(ui[i]->UiKinds() & UiBehaviour::kGraphic) || !ui[i]->enabled()) continue;
      UiElement e;
      e.graphic = static_cast<Graphic*>(ui[i]);
      e.world = world;
      e.group = st.group;
      e.clipped = st.clipped;
      e.clip = st.clip;
      // A graphic hidden by its mask stays in the list, marked as not drawn.
      e.drawn = !hidesGraphic;
      out.push_back(e);
    }
  }
  // Follows the graphics above, so a mask clips its children but not its own graphic.
  if (kinds & (UiBehaviour::kRectMask | UiBehaviour::kMask)) ApplyMasks(g, st);
  st.parent = world;
  for (size_t i = 0; i < g->children().size(); ++i) Walk(g->children()[i].get(), st, slot, out);
}

}  // namespace

std::vector<Canvas*> UiTraversal::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : ui::Canvases())
    if (c->enabled() && c->gameObject()->activeInHierarchy() && c->isRootCanvas()) out.push_back(c);
  return out;
}

std::vector<UiCanvasSlot> UiTraversal::Collect() {
  std::vector<UiCanvasSlot> slots;
  for (Canvas* c : ui::Canvases()) {
    if (!c->enabled() || !c->gameObject()->activeInHierarchy() || !c->HasOwnSlot()) continue;
    // A canvas under a disabled canvas is hidden with it.
    bool hidden = false;
    // An override canvas is walked from its own root, so Walk never meets the disabled canvas
    // above it; this loop looks for one instead.
    for (GameObject* p = c->gameObject()->parent(); p && !hidden; p = p->parent())
      if (Canvas* pc = p->GetComponent<Canvas>(); pc && !pc->enabled()) hidden = true;
    if (hidden) continue;
    UiCanvasSlot s;
    s.canvas = c;
    s.overlay = c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
    s.order = c->EffectiveSortingOrder();
    WalkState st = c->isRootCanvas() ? WalkState{} : Inherited(c->gameObject());
    // Root canvases need this too, as they may sit under a moved or scaled object. Walk applies
    // the canvas's own transform, so the state must stop at its parent.
    if (Transform* p = c->transform()->parent()) st.parent = Affine::Of(*p);
    Walk(c->gameObject(), st, c, s.elements);
    slots.push_back(std::move(s));
  }
  // Stable, so equal orders keep the waking order of ui::Canvases(). Overlay 0, camera 5, camera 1
  // comes out as camera 1, camera 5, overlay 0.
  std::stable_sort(slots.begin(), slots.end(), [](const UiCanvasSlot& a, const UiCanvasSlot& b) {
    if (a.overlay != b.overlay) return !a.overlay;
    return a.order < b.order;
  });
  return slots;
}

}  // namespace engine
