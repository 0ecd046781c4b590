/*
 * Steps a hint through Hidden, ShowInProcess, Showed, HideInProcess and back to Hidden by delayed
 * calls, not by animation events. Each step goes through SetState, which tells the single
 * listener. ShowHint picks the index that HideHint and DisableHint later use.
 */
#include "shell/SceneCurtainHints.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(SceneLoaderHints, "SceneLoaderHints");

// Invoke finds these methods by name, so the strings must match those used below.
void SceneLoaderHints::Awake() {
  RegisterMethod("SetShowComplete", &SceneLoaderHints::SetShowComplete);
  RegisterMethod("SetHideComplete", &SceneLoaderHints::SetHideComplete);
  RegisterMethod("DisableHint", &SceneLoaderHints::DisableHint);
}

void SceneLoaderHints::SetState(HintsState state) {
  state_ = state;
  // A copy: the listener may replace or clear itself.
  if (auto listener = HintsStateUpdate) listener(state);
}

// Gives null for index -1, an index outside the list or an empty reference; callers then skip the
// visuals while the states still advance.
engine::Animator* SceneLoaderHints::ActiveHint() const {
  if (activeHintIndex < 0 || activeHintIndex >= static_cast<int>(hints.size())) return nullptr;
  return hints[static_cast<size_t>(activeHintIndex)].Get();
}

void SceneLoaderHints::ShowHint() {
  SetState(HintsState::ShowInProcess);
  Invoke("SetShowComplete", 1);
  // With no hint set up there is nothing to pick; the timing stays the same.
  activeHintIndex = hints.empty() ? -1 : engine::Random::Range(0, static_cast<int>(hints.size()));
  // Deactivating the others clears away a hint left from an earlier show.
  for (size_t i = 0; i < hints.size(); ++i)
    if (engine::Animator* a = hints[i].Get()) a->gameObject()->SetActive(static_cast<int>(i) == activeHintIndex);
  if (engine::Animator* a = ActiveHint()) a->SetBool("Show", true);
}

void SceneLoaderHints::SetShowComplete() { SetState(HintsState::Showed); }

void SceneLoaderHints::HideHint() {
  SetState(HintsState::HideInProcess);
  if (engine::Animator* a = ActiveHint()) a->SetBool("Show", false);
  Invoke("SetHideComplete", 0.1f);
  Invoke("DisableHint", 0.25f);
}

void SceneLoaderHints::SetHideComplete() { SetState(HintsState::Hidden); }

void SceneLoaderHints::DisableHint() {
  if (engine::Animator* a = ActiveHint()) a->gameObject()->SetActive(false);
}
