#include "engine/ui/CanvasGroup.h"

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
  std::vector<const CanvasGroup*> chain;
  for (const GameObject* g = obj; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components())
      if (const UiBehaviour* ub = AsUiBehaviour(c.get()); ub && (ub->UiKinds() & UiBehaviour::kCanvasGroup)) {
        auto* cg = static_cast<const CanvasGroup*>(ub);
        if (!cg->IsAlive() || !cg->enabled()) continue;
        chain.push_back(cg);
        stop = stop || cg->ignoreParentGroups;
      }
    if (stop) break;
  }
  State s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = (*it)->Combine(s);
  return s;
}

}  // namespace engine
