/*
 * Plays a grow animation over the jelly and calls the caller's end action when it finishes. The
 * controller picks an element by code and direction, instantiates its template and hands the
 * action to Init, which starts the trigger, the sound, the swelling and a delayed fallback call.
 * The clip's event, direct or through the proxy, and the fallback all lead to GrowAnimationEnd,
 * where whichever comes first uses up the action.
 */
#include "match/views/JellyGrowAnimation.h"

#include <exception>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(JellyGrowAnimation, "JellyGrowAnimation");
ENGINE_COMPONENT(JellyViewAnimationProxy, "JellyViewAnimationProxy");
ENGINE_COMPONENT(JellyGrowAnimationController, "JellyGrowAnimationController");

namespace {
const char* DirectionName(JellyGrowDirection d) {
  auto name = engine::fields::EnumName(d);
  return name ? name->data() : "?";
}
}  // namespace

JellyGrowAnimation::JellyGrowAnimation() {
  // Registered twice under one name: here for the delayed call made by Invoke, below for the
  // clip's event.
  RegisterMethod("GrowAnimationEnd", &JellyGrowAnimation::GrowAnimationEnd);
  RegisterAnimationEvent("GrowAnimationEnd", [this] { GrowAnimationEnd(); });
}

void JellyGrowAnimation::Init(const std::string& animationTrigger, std::function<void()> endAction) {
  animationEndAction = std::move(endAction);
  if (engine::Animator* a = animator.Get(); a && !animationTrigger.empty()) a->SetTrigger(animationTrigger);
  if (SoundSheduler* s = SoundSheduler::Instance())
    s->PlayOneShotSound("m3_obstacle_jelly_0" + std::to_string(engine::Random::EffectRange(1, 3)) + "_snd", 1);
  if (engine::Transform* t = growTransform.Get()) {
    // The full scale is read before one axis is set to zero, so Init must find the transform at
    // its full size. With a full height of 2, OutQuad gives f = 0.75 at half of growTime and a
    // height of 1.5.
    engine::Vector3 full = t->localScale;
    bool v = vertical;
    t->localScale = v ? engine::Vector3{full.x, 0, full.z} : engine::Vector3{0, full.y, full.z};
    engine::Ref<engine::Transform> grow(t);
    engine::Tweens::To(0.0f, 1.0f, growTime,
                       [grow, full, v](float f) {
                         if (engine::Transform* g = grow.Get())
                           g->localScale = v ? engine::Vector3{full.x, full.y * f, full.z}
                                             : engine::Vector3{full.x * f, full.y, full.z};
                       })
        .SetEase(engine::Ease::OutQuad)
        .SetLink(gameObject());
  }
  Invoke("GrowAnimationEnd", fallbackTime);
}

void JellyGrowAnimation::GrowAnimationEnd() {
  CancelInvoke("GrowAnimationEnd");
  if (!animationEndAction) return;
  // The action is moved out and the member emptied before the call, so a second end event finds
  // nothing, and the action may remove this animation without destroying the function that is
  // running.
  auto action = std::move(animationEndAction);
  animationEndAction = nullptr;
  action();
}

JellyViewAnimationProxy::JellyViewAnimationProxy() {
  RegisterAnimationEvent("GrowAnimationEnd", [this] { GrowAnimationEnd(); });
}

void JellyViewAnimationProxy::GrowAnimationEnd() {
  if (JellyGrowAnimation* a = jellyView.Get()) a->GrowAnimationEnd();
}

void JellyGrowAnimationController::CreateGrowAnimation(const std::string& code, JellyGrowDirection growDirection,
                                                       std::function<void()> animationEndAction) {
  // The previous animation goes first and its end action is dropped uncalled; only the newest
  // request reports its end.
  RemoveAnimation();
  std::vector<const JellyGrowAnimationElement*> fitting;
  for (const JellyGrowAnimationElement& e : growElements)
    if (e.code == code && e.growDirection == growDirection) fitting.push_back(&e);
  JellyGrowAnimation* made = nullptr;
  std::string trigger;
  if (!fitting.empty()) {
    const JellyGrowAnimationElement& e =
        *fitting[static_cast<size_t>(engine::Random::EffectRange(0, static_cast<int>(fitting.size())))];
    trigger = e.animatorTrigger;
    try {
      // Under the jelly, so that it goes with it.
      engine::GameObject* go = engine::Instantiate(e.animationPrefab, transform());
      go->transform()->SetPosition(transform()->position());
      made = go->GetComponent<JellyGrowAnimation>();
      if (!made) {
        engine::Log("Jelly grow animation " + e.animationPrefab + " has no JellyGrowAnimation");
        engine::Destroy(go);
      }
    } catch (const std::exception& ex) {
      engine::Log("Jelly grow animation " + e.animationPrefab + ": " + ex.what());
    }
  }
  // A missing element, a template that throws and one without the component all end here, so the
  // caller still gets its end action, before this method returns.
  if (!made) {
    if (fitting.empty())
      engine::Log("No animation for grow code: " + code + " direction: " + DirectionName(growDirection));
    if (animationEndAction) animationEndAction();
    return;
  }
  growAnimationInstance = made;
  made->Init(trigger, std::move(animationEndAction));
}

void JellyGrowAnimationController::RemoveAnimation() {
  if (JellyGrowAnimation* a = growAnimationInstance.Get()) {
    // Emptied before the destroy, so that a late clip event or fallback call cannot run the action
    // of a removed animation.
    a->animationEndAction = nullptr;
    engine::Destroy(a->gameObject());
  }
  growAnimationInstance = nullptr;
}
