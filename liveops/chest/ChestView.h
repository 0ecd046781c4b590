// The chest of the reward screen: a skeletal animation whose open clip waits frozen at its
// start until Open(), then idles; a gift box jumps instead. The drawn picture follows: the
// closed sprite until Open(), then the open one.
//
//   { "type": "ChestView", "openAnimationName": "Open", "idleAnimationName": "Idle",
//     "skeletonAnimation": "Chest", "image": "Chest", "closedSprite": "ChestClosed",
//     "openSprite": "ChestOpen" }
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Image;
class SkeletonAnimation;
}  // namespace engine

class ChestView : public engine::Component {
 public:
  std::string openAnimationName, idleAnimationName, jumpAnimationName;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  bool isGift = false;
  engine::Ref<engine::Image> image;
  std::string closedSprite, openSprite;
  // Its "Hide" clip: the object goes when it has played (the clip's length, as no clip here
  // calls back at its end).
  engine::Ref<engine::Animator> animator;
  float hideSeconds = 0.5f;

  template <class V>
  void Fields(V& v) {
    v("openAnimationName", openAnimationName);
    v("idleAnimationName", idleAnimationName);
    v("jumpAnimationName", jumpAnimationName);
    v("skeletonAnimation", skeletonAnimation);
    v("isGift", isGift);
    v("image", image);
    v("closedSprite", closedSprite);
    v("openSprite", openSprite);
    v("animator", animator);
    v("hideSeconds", hideSeconds);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void SetJumpAnimation();
  void Open();
  void Hide();
  void Disable();

  bool IsOpen() const { return open_; }
  bool IsHiding() const { return hiding_; }
  bool IsJumping() const { return jumping_; }

 private:
  bool open_ = false, hiding_ = false, jumping_ = false;
  float jumpTime_ = 0;
};
