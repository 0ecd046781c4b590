/*
 * Empties a container in two passes: it first lists the whole subtree as references, parents
 * before their children, and then destroys, so no child list is walked while it changes.
 */
#include "shell/TransformExtensions.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
void Collect(engine::GameObject* g, std::vector<engine::Ref<engine::GameObject>>& out) {
  for (auto& ch : g->children())
    if (ch->IsAlive()) {
      out.emplace_back(ch.get());
      Collect(ch.get(), out);
    }
}
}  // namespace

engine::Transform* TransformExtensions::Clear(engine::Transform* transform, bool activeOnly) {
  // Null or a childless transform comes straight back.
  if (!transform || transform->childCount() == 0) return transform;
  std::vector<engine::Ref<engine::GameObject>> below;
  Collect(transform->gameObject(), below);
  for (auto& r : below) {
    engine::GameObject* g = r.Get();  // empty once a parent went earlier in this pass
    if (!g || !g->activeInHierarchy()) continue;
    if (activeOnly && !g->activeSelf()) continue;
    engine::Destroy(g);
  }
  return transform;
}
