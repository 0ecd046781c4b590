// Puts its object's canvas group where the animator's clips would leave it, since the animator
// stand-in drives no values: the animation event "CanvasShown" makes it visible and taking
// input, "CanvasHidden" transparent and inert. The launcher canvas uses it, so that clearing
// its animator's "Show" really takes the launcher screen away behind the closed curtain.
#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

class AnimatedCanvasGroup : public engine::Component, public engine::AnimationEventReceiver {
 public:
  AnimatedCanvasGroup();
  // The canvas group is visible (alpha above 0); false without one.
  bool Shown() const;

 private:
  void Apply(bool shown);
};
