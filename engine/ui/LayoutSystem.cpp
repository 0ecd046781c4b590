/*
 * Runs the layout pass over the registered groups and fitters, sorted by depth, so that walking
 * the list backwards meets children before parents and walking it forwards meets parents first.
 * Widths are finished before heights are asked for, so a height may depend on the final width. A
 * forced rebuild marks the groups dirty and runs the same pass at once.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {
int Depth(const GameObject* g) {
  int d = 0;
  for (const GameObject* p = g->parent(); p; p = p->parent()) ++d;
  return d;
}

struct Item {
  UiBehaviour* c;
  int depth;
  bool fitter;
};
}  // namespace

void LayoutSystem::Run() {
  fontcache::Trim();
  // Root rectangles come first, because anchored sizes below are derived from them.
  for (Canvas* c : UiTraversal::RootCanvases()) c->UpdateRootRect();
  std::vector<Item> items;
  for (UiBehaviour* c : ui::LayoutControllers()) {
    if (!c->isActiveAndEnabled()) continue;
    items.push_back({c, Depth(c->gameObject()), (c->UiKinds() & UiBehaviour::kSizeFitter) != 0});
  }
  if (items.empty()) return;
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    // On one object the fitter sets the size before the group arranges children inside it.
    return a.fitter && !b.fitter;
  });
  // The cast relies on each registered controller being either a size fitter, marked by
  // kSizeFitter, or a LayoutGroup.
  auto groupOf = [](const Item& it) -> LayoutGroup* { return it.fitter ? nullptr : static_cast<LayoutGroup*>(it.c); };
  auto fitterOf = [](const Item& it) -> ContentSizeFitter* {
    return it.fitter ? static_cast<ContentSizeFitter*>(it.c) : nullptr;
  };
  // Objects may be destroyed by nothing here, but a component can be disabled by a setter's
  // hook; check before each call.
  auto alive = [](const Item& it) { return it.c->IsAlive() && it.c->isActiveAndEnabled(); };

  // Backwards, so a group can add up sizes that the groups below it have just computed.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (LayoutGroup* g = groupOf(*it); g && alive(*it)) g->CalculateLayoutInputHorizontal();
  for (auto& it : items) {
    if (!alive(it)) continue;
    if (ContentSizeFitter* f = fitterOf(it)) f->SetLayoutHorizontal();
    else if (LayoutGroup* g = groupOf(it)) {
      g->SetLayoutHorizontal();
      // Committed before moving on, so deeper groups and fitters work with the rectangle their
      // parent has just given them.
      g->CommitPending();
    }
  }
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (LayoutGroup* g = groupOf(*it); g && alive(*it)) g->CalculateLayoutInputVertical();
  for (auto& it : items) {
    if (!alive(it)) continue;
    if (ContentSizeFitter* f = fitterOf(it)) f->SetLayoutVertical();
    else if (LayoutGroup* g = groupOf(it)) {
      g->SetLayoutVertical();
      g->CommitPending();
    }
  }
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || !rect->gameObject()) return;
  for (LayoutGroup* g : rect->gameObject()->GetComponentsInChildren<LayoutGroup>()) g->SetDirty();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  // With a null rect nothing is marked, but the pass still runs.
  MarkLayoutForRebuild(rect);
  LayoutSystem::Run();
}

}  // namespace engine
