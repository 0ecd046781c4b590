// The win-streak mascot's show in the level: when its object is shown it plays the start clip
// of the streak the level began with, fades the pieces it brings, lights its particles, gives
// its sound, plays the end clip and hides itself again.
//
//   { "name": "WinStackDog", "active": false, "components": [
//       { "type": "SkeletonAnimation", "animations": [{"name": "1_start", "duration": 1}, ...] },
//       { "type": "StackBoostersSpineAnimationController", "skeletonAnimation": "WinStackDog",
//         "customMaterials": "WinStackDog/Boosters", "particles": "WinStackDog/Particles" } ] }
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class SkeletonAnimation;
}  // namespace engine

class StackBoostersSpineAnimationController : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  // The picture of the pieces the mascot brings; its colour stands for the slots' material.
  engine::Ref<engine::Image> customMaterials;
  engine::Ref<engine::Image> boostersMaterial;
  engine::Ref<engine::GameObject> particles;
  // The streak the level began with; the profile's LastWinStack when unset.
  std::function<int()> lastWinStack;

  template <class V>
  void Fields(V& v) {
    v("skeletonAnimation", skeletonAnimation);
    v("customMaterials", customMaterials);
    v("particles", particles);
  }

  // The clips of a streak level: "1_start"/"1_end" for 1, "3_start_gold"/"3_end_gold" for 2,
  // "2_start_purpur"/"2_end_purpur" for 3, empty for any other.
  static const char* StartClip(int stack);
  static const char* EndClip(int stack);

  void Awake() override;
  void OnEnable() override;

  void HideBoosters();
  void EnableParticles();
  void PlaySound();
  void Hide();
  void Disable();

 private:
  int Stack() const;
  // The clip on track 0, once; the mascot pops in for a start clip and shrinks away over an
  // end clip.
  void Play(const char* clip, bool start);
};
