// The cloud overlay over some screens (the reward screen, the fortune wheel and the two take
// screens). It registers with the screens registry, which shows and hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ScreenAnimator;

class CloudsScreen : public engine::Component {
 public:
  virtual void Show();
  virtual void Hide();
  // Sets the animator bool "InstantShow".
  void InstantShow();
  bool IsShow() const { return isShow; }

  void Awake() override;

 protected:
  bool isShow = false;
  engine::Ref<ScreenAnimator> animator;
};
