// The components a tutorial step puts on interface objects for the time of the step: the
// highlight lifts the object above the tutorial overlay (its own canvas, sorted at 21) and
// marks it as usable; the continue component (sorted at 22) also ends the step when the
// object's button or press handler is pressed, once `interactionDelay` has passed. Booster
// buttons keep their own canvas handling; the continue component only adds the step change.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class MouseDownHandler;
namespace engine {
class Button;
}

class TutorialHighlightedUI : public engine::Component {
 public:
  static constexpr int kHighlightOrder = 21;
  bool canvasCreated = false;
  bool lastOverrideSorting = false;
  int lastCanvasOrder = 0;

  void Awake() override { SetUp(); }
  void OnDestroy() override { CleanUp(); }

 protected:
  virtual void SetUp();
  virtual void CleanUp();
  // The object is an in-level booster button, whose sorting its controller owns.
  bool OnBoosterButton() const;

 private:
  bool setUp_ = false;
};

class TutorialContinueUI : public TutorialHighlightedUI {
 public:
  static constexpr int kContinueOrder = 22;
  float interactionDelay = 0;
  engine::Ref<engine::Button> button;
  engine::Ref<MouseDownHandler> mouseDownHandler;

  // Starts the delay; called once the delay is known (right after the component is added).
  void Arm(float delay);
  void Continue();
  void EnableButtonInteractable();
  void EnableMouseDownInteractable();

 protected:
  void CleanUp() override;

 private:
  engine::ListenerId buttonListener_{}, handlerListener_{};
  bool listening_ = false;
};
