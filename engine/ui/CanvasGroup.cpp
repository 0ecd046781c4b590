#include "engine/ui/CanvasGroup.h"

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UiCast.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup, "CanvasGroup");

CanvasGroup::State CanvasGroup::Combine(State s) const {
  if (ignoreParentGroups) s = State{};
  s.alpha *= Mathf::Clamp01(alpha);
  s.interactable = s.interactable && interactable;
  s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
  return s;
}

CanvasGroup::State CanvasGroup::Effective(const GameObject* obj) {
  // Walk up collecting groups until one ignores its parents, then apply them top-down.
  // Asked for every button every frame: the first groups are kept without an allocation.
  std::array<const CanvasGroup*, 8> near{};
  size_t n = 0;
  std::vector<const CanvasGroup*> far;
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components())
      if (const UiBehaviour* ub = AsUiBehaviour(c.get()); ub && (ub->UiKinds() & UiBehaviour::kCanvasGroup)) {
        auto* cg = static_cast<const CanvasGroup*>(ub);
        if (!cg->IsAlive() || !cg->enabled()) continue;
        if (n < near.size()) near[n++] = cg;
        else far.push_back(cg);
        stop = stop || cg->ignoreParentGroups;
      }
    if (stop) break;
  }
  State s;
  for (auto it = far.rbegin(); it != far.rend(); ++it) s = (*it)->Combine(s);
  for (size_t i = n; i-- > 0;) s = near[i]->Combine(s);
  return s;
}

}  // namespace engine
