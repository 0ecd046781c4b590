// Small components of the tutorial's pictures: board item views shown inside an interface
// object raised to the tutorial layer while a tutorial runs, the dog picture's restart when it
// is shown again, and the dog's sounds called by its animation.
#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// On an interface object that holds board item views: they draw above the tutorial overlay
// until no tutorial runs, then go back to the interface layer and the component removes itself.
class TutorialHighlightedBoosters : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

// Hides the dog and shows it again at the end of the frame, so its skeletal animation starts
// afresh each time the picture is enabled.
class TutorialSpineDogFixer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> spineDog;
  template <class V>
  void Fields(V& v) {
    v("spineDog", spineDog);
  }
  void OnEnable() override;

 private:
  engine::Task ShowAgain();
};

// The dog's own clips call these ("PlayShowSound", "PlayHideSound").
class DogUI : public engine::Component, public engine::AnimationEventReceiver {
 public:
  DogUI();
  void Awake() override;
  void PlayShowSound();
  void PlayHideSound();
};
