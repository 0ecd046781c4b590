/*
 * Holds the Engine's animation service, which owns the tween table and lists references to the
 * animators and skeletons it steps. The static functions reach it through the running Engine, so
 * the serial counter is the only state here that outlives one.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenInternal.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

template <class T, class F>
void AdvanceAll(GuardedList<Ref<T>>& list, F&& advance) {
  // Dead entries are only noted during the walk and removed after it, so the list isn't reshaped
  // while being visited.
  bool dead = false;
  list.ForEach([&](Ref<T>& r) {
    if (T* item = r.Get()) advance(*item);
    else dead = true;
  });
  if (dead) list.RemoveIf([](const Ref<T>& r) { return !r; });
}

std::atomic<uint32_t> g_tweenTables{0};

// Steps every tween, then animators, then skeletons, in the Tweens phase; holds the tweens.
class AnimationService final : public EngineService {
 public:
  Manager tweens;
  GuardedList<Ref<Animator>> animators;
  GuardedList<Ref<SkeletonAnimation>> skeletons;

  // Gives each service's tween table its own serial, the first being 1.
  AnimationService() { tweens.serial = ++g_tweenTables; }
  ~AnimationService() override { ResetTweens(tweens); }
  void Step(Phase phase) override {
    if (phase != Phase::Tweens) return;
    StepTweens();
    float dt = Time::DeltaTime();
    AdvanceAll(animators, [&](Animator& a) { a.Advance(dt); });
    AdvanceAll(skeletons, [&](SkeletonAnimation& s) { s.Advance(dt); });
  }
};

AnimationService& Service() { return Engine::GetService<AnimationService>(); }

}  // namespace

void AddAnimationService(ServiceSet& set) { set.Add(std::make_unique<AnimationService>(), ServiceSet::Steps::Yes); }

void AnimationSystem::Ensure() { Service(); }

void AnimationSystem::Register(Animator* a) { Service().animators.Add(Ref<Animator>(a)); }

void AnimationSystem::Register(SkeletonAnimation* s) { Service().skeletons.Add(Ref<SkeletonAnimation>(s)); }

Manager* FindManager() {
  // Gives null when the service isn't found, so callers must check.
  auto* s = Engine::FindService<AnimationService>();
  return s ? &s->tweens : nullptr;
}

}  // namespace engine::detail
