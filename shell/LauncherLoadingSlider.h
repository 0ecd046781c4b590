// The launch progress bar (LoadingSlider): its target only ever rises, and the bar eases toward
// it (linear interpolation by frame time x 5 each frame), so the bar never goes back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
}

class LoadingSlider : public engine::Component {
 public:
  // The engine slider shown; the one on the same object when not set.
  engine::Ref<engine::Slider> slider;
  float animatedValue = 0;

  template <class V>
  void Fields(V& v) {
    v("slider", slider);
  }

  float Value() const { return value_; }
  // Raises the target; a value below the current target is ignored.
  void SetValue(float value);
  // Shown value and engine slider back to 0.
  void Reset();

  void Start() override;
  void Update() override;

 private:
  float value_ = 0;
};
