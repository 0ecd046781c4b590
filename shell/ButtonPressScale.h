// Press feedback beside a button: shrinks to 90 % over 0.25 s (cubic out) when pressed and
// springs back over 0.25 s (cubic in) when released, ending exactly at the rest scale. During
// a tutorial only an object with the tutorial highlight marker shrinks.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Transform;
}

class ButtonPressScale : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  static constexpr float pressDuration = 0.25f;
  static constexpr float pressedScale = 0.9f;

  // The rectangle to scale; its own object's when not set.
  engine::Ref<engine::Transform> rectToScale;
  engine::Vector3 startScale{1, 1, 1};

  template <class V>
  void Fields(V& v) {
    v("rectToScale", rectToScale);
  }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Start() override;
  void OnDisable() override;

 private:
  void KillTweens();
  engine::Tween downTween;
  engine::Tween upTween;
};
