// The explosion circle of bombs and dishes; its template is drawn for a radius of 2.4.
#pragma once

#include "engine/core/Component.h"

class BombEffect : public engine::Component {
 public:
  engine::Ref<engine::Transform> scaleTransform;  // the scaled part; the effect's own when unset

  template <class V>
  void Fields(V& v) {
    v("scaleTransform", scaleTransform);
  }
  void SetRadius(float radius);
};
