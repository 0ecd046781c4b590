#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

template <class T, class F>
void AdvanceAll(std::vector<Ref<T>>& list, F&& advance) {
  size_t n = list.size();  // ones registered meanwhile start next frame
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    T* item = list[i].Get();
    if (!item) {
      dead = true;
      continue;
    }
    advance(*item);
  }
  if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// Steps every tween, then animators, then skeletons, in the Tweens phase.
class AnimationService final : public EngineService {
 public:
  std::vector<Ref<Animator>> animators;
  std::vector<Ref<SkeletonAnimation>> skeletons;

  ~AnimationService() override { ResetTweens(); }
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

void AnimationSystem::Register(Animator* a) { Service().animators.emplace_back(a); }

void AnimationSystem::Register(SkeletonAnimation* s) { Service().skeletons.emplace_back(s); }

}  // namespace engine::detail
