// Sizes the two rectangles of the reward-arrival effect to the counter it lands on.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class KappaEffectSizeConfiguration : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> kappaEffect;
  engine::Ref<engine::RectTransform> circle;

  template <class V>
  void Fields(V& v) {
    v("kappaEffect", kappaEffect);
    v("circle", circle);
  }
  void SetEffectSize(float width, float height);
};
