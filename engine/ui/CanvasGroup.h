// Alpha and input switches for a whole subtree. Groups multiply down the hierarchy: alpha is
// the product of every enabled group above an element, it is interactable only when all of
// them are, and it takes raycasts only when all of them block raycasts. A group with
// ignoreParentGroups stops the walk: the groups above it do not count.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public UiBehaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class V>
  void Fields(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }

  uint32_t UiKinds() const override { return kCanvasGroup; }

  // What the groups on `obj` and above it say, as described above.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State Effective(const GameObject* obj);
  // Applies this group on top of the state inherited from above.
  State Combine(State inherited) const;
};

}  // namespace engine
