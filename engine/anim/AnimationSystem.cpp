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

struct Registry {
  std::vector<Ref<Animator>> animators;
  std::vector<Ref<SkeletonAnimation>> skeletons;
};
Registry& Reg() {
  static Registry r;
  return r;
}

// Lives inside the system function the Engine holds, so it dies with that Engine.
struct Attachment {
  ~Attachment() {
    ResetTweens();
    Reg().animators.clear();
    Reg().skeletons.clear();
  }
};
std::weak_ptr<Attachment>& Current() {
  static std::weak_ptr<Attachment> w;
  return w;
}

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

void StepAll() {
  StepTweens();
  float dt = Time::DeltaTime();
  AdvanceAll(Reg().animators, [&](Animator& a) { a.Advance(dt); });
  AdvanceAll(Reg().skeletons, [&](SkeletonAnimation& s) { s.Advance(dt); });
}

}  // namespace

void AnimationSystem::Ensure() {
  if (!Current().expired()) return;
  Engine& engine = Engine::Get();
  auto attachment = std::make_shared<Attachment>();
  Current() = attachment;
  engine.AddSystem(Phase::Tweens, [attachment] { StepAll(); });
}

void AnimationSystem::Register(Animator* a) {
  Ensure();
  Reg().animators.emplace_back(a);
}

void AnimationSystem::Register(SkeletonAnimation* s) {
  Ensure();
  Reg().skeletons.emplace_back(s);
}

}  // namespace engine::detail
