// The animation of jelly growing into a cell: the jelly view holds a list of animations authored
// per neighbour code and direction, plays one of them in place of its own look, and joins its
// neighbours when the animation raises its end event.
//
//   jellyView->jellyGrowAnimator->CreateGrowAnimation(code, JellyGrowDirection::Down, [] { /* joined */ });
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/EnumJson.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/Fields.h"
#include "engine/io/Record.h"

// The way the jelly grows: Down when it comes from the cell above.
enum class JellyGrowDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(JellyGrowDirection, {JellyGrowDirection::Up, "Up"}, {JellyGrowDirection::Down, "Down"},
                  {JellyGrowDirection::Left, "Left"}, {JellyGrowDirection::Right, "Right"});
template <>
struct engine::json::Codec<JellyGrowDirection> : engine::json::EnumByNameCodec<JellyGrowDirection> {};

struct JellyGrowAnimationElement {
  std::string code;  // the grown cell's 8-neighbour code
  JellyGrowDirection growDirection = JellyGrowDirection::Up;
  std::string animationPrefab;  // template with a JellyGrowAnimation
  std::string animatorTrigger;  // may be empty
  template <class V>
  void Fields(V& v) {
    v("code", code);
    v("growDirection", growDirection);
    v("animationPrefab", animationPrefab);
    v("animatorTrigger", animatorTrigger);
  }
};

// On a grow-animation template: starts its clip and passes the clip's end event on once. A clip
// that never raises it still ends `fallbackTime` seconds after Init, so no jelly stays unshown.
// The clip's look: `growTransform` swells from nothing along one axis over `growTime`.
class JellyGrowAnimation : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> growTransform;
  bool vertical = true;
  float growTime = 0.3f;
  float fallbackTime = 1.0f;
  std::function<void()> animationEndAction;
  template <class V>
  void Fields(V& v) {
    v("animator", animator);
    v("growTransform", growTransform);
    v("vertical", vertical);
    v("growTime", growTime);
    v("fallbackTime", fallbackTime);
  }
  JellyGrowAnimation();
  void Init(const std::string& animationTrigger, std::function<void()> endAction);
  void GrowAnimationEnd();
};

// On the child that carries the animator: relays the clip's end event to the animation.
class JellyViewAnimationProxy : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<JellyGrowAnimation> jellyView;
  template <class V>
  void Fields(V& v) {
    v("jellyView", jellyView);
  }
  JellyViewAnimationProxy();
  void GrowAnimationEnd();
};

class JellyGrowAnimationController : public engine::Component {
 public:
  std::vector<JellyGrowAnimationElement> growElements;
  engine::Ref<JellyGrowAnimation> growAnimationInstance;
  template <class V>
  void Fields(V& v) {
    v("growElements", growElements);
  }
  // Plays a random element authored for the code and direction; without one, says so and calls
  // the end action at once.
  void CreateGrowAnimation(const std::string& code, JellyGrowDirection growDirection,
                           std::function<void()> animationEndAction);
  void RemoveAnimation();
  void OnDestroy() override { RemoveAnimation(); }
};
