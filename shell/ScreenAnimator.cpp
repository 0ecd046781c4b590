/*
 * Shows and hides a screen either through its animator or, without one, through a tween of the
 * canvas group and content. Awake collects the parts and makes the screen invisible; Show
 * activates the object first, and both hide paths end in DisableScreen.
 */
#include "shell/ScreenAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/ScreenBase.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ScreenAnimator, "ScreenAnimator");

void ScreenAnimator::Awake() {
  RegisterMethod("DisableScreen", &ScreenAnimator::DisableScreen);
  // Only direct children are searched, and the first one named Content wins.
  for (int i = 0; i < transform()->childCount(); ++i)
    if (engine::Transform* ch = transform()->GetChild(i); ch->gameObject()->name == "Content") {
      _content = ch;
      break;
    }
  _animator = GetComponent<engine::Animator>();
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
  _canvasGroup = group;
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
}

void ScreenAnimator::Start() {
  if (!disableOnStart) return;
  ScreenBase* screen = GetComponent<ScreenBase>();
  // A screen shown between Awake and Start stays active.
  if (screen && !screen->IsShow()) gameObject()->SetActive(false);
}

void ScreenAnimator::Show() {
  // Drops the deactivation left by a recent hide. With a delay of 0.5 s, a screen hidden and shown
  // again 0.2 s later would otherwise vanish 0.3 s after that.
  CancelInvoke("DisableScreen");
  gameObject()->SetActive(true);
  engine::CanvasGroup* group = _canvasGroup.Get();
  if (engine::Animator* a = _animator.Get()) {
    a->SetBool("Show", true);
    if (group) {
      group->alpha = 1;
      group->interactable = true;
      group->blocksRaycasts = true;
    }
    return;
  }
  if (group) {
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  // The running tween is stopped so that two do not drive the same group.
  currentAnimationTween.Kill();
  currentAnimationTween = TweenUtil::ScreenAnimationTween(group, _content.Get(), false);
}

void ScreenAnimator::Hide() {
  engine::CanvasGroup* group = _canvasGroup.Get();
  // Input stops at once, so a screen that is still fading out takes no presses.
  if (group) {
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  if (engine::Animator* a = _animator.Get()) {
    Invoke("DisableScreen", disableDelay);
    a->SetBool("Show", false);
    return;
  }
  currentAnimationTween.Kill();
  currentAnimationTween = TweenUtil::ScreenAnimationTween(group, _content.Get(), true, [this] { DisableScreen(); });
}

void ScreenAnimator::DisableScreen() { gameObject()->SetActive(false); }
