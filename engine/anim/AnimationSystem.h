// Drives tweens, animators and skeletons once a frame, in the Tweens phase of the running
// Engine: first every tween, then animators, then skeletons, each in creation order. It is a
// service of the Engine and drops everything when that Engine is destroyed, so a process may
// run many engines one after another (as the tests do).
#pragma once

#include <memory>

#include "engine/core/Service.h"

namespace engine {

class Animator;
class SkeletonAnimation;

namespace detail {

class AnimationSystem {
 public:
  // Throws when no Engine runs.
  static void Ensure();
  static void Register(Animator* a);
  static void Register(SkeletonAnimation* s);
};

void AddAnimationService(ServiceSet& set);

struct Manager;
// Implemented by the tween kit.
void StepTweens();
void ResetTweens(Manager& m);

}  // namespace detail
}  // namespace engine
