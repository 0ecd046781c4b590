/*
 * Binds the two animation events to Apply, which writes the canvas group beside it, while Shown
 * reads the state back from that group's alpha, so no flag here can drift from it.
 */
#include "shell/AnimatedCanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_COMPONENT(AnimatedCanvasGroup, "AnimatedCanvasGroup");

AnimatedCanvasGroup::AnimatedCanvasGroup() {
  RegisterAnimationEvent("CanvasShown", [this] { Apply(true); });
  RegisterAnimationEvent("CanvasHidden", [this] { Apply(false); });
}

bool AnimatedCanvasGroup::Shown() const {
  const engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
  return g && g->alpha > 0;
}

void AnimatedCanvasGroup::Apply(bool shown) {
  engine::CanvasGroup* g = GetComponent<engine::CanvasGroup>();
  if (!g) {
    engine::Log("AnimatedCanvasGroup: no canvas group on '" + gameObject()->name + "'");
    return;
  }
  // Alpha alone would leave an invisible group that still takes clicks.
  g->alpha = shown ? 1.0f : 0.0f;
  g->interactable = shown;
  g->blocksRaycasts = shown;
}
