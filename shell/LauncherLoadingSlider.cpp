/*
 * Eases the shown value toward the stored target each frame and passes it to the engine slider, if
 * any.
 */
#include "shell/LauncherLoadingSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

ENGINE_COMPONENT(LoadingSlider, "LoadingSlider");

void LoadingSlider::Start() {
  if (!slider) slider = GetComponent<engine::Slider>();
}

void LoadingSlider::SetValue(float value) {
  if (value < value_) return;
  value_ = value;
}

void LoadingSlider::Reset() {
  animatedValue = 0;
  if (engine::Slider* s = slider.Get()) s->SetValue(0);
}

void LoadingSlider::Update() {
  // Capped at 1 so a long frame lands on the target, not past it: 0.5 s gives 2.5, cut to 1.
  float t = std::min(1.0f, engine::Time::DeltaTime() * 5);
  animatedValue += (value_ - animatedValue) * t;
  if (engine::Slider* s = slider.Get()) s->SetValue(animatedValue);
}
