// An item's sprite paired with a shadow copy of it, and one number, the lift Z: lifting grows
// the sprite and moves the shadow right and down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ShadowView : public engine::Component {
 public:
  engine::Ref<engine::Transform> sprite;
  engine::Ref<engine::Transform> shadow;
  engine::Vector3 itemZPositionOffset{-0.4f, 0.4f, 0};
  engine::Vector3 itemZScaleOffset{0.4f, 0.4f, 0};
  float z = 0;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("shadow", shadow);
    v("itemZPositionOffset", itemZPositionOffset);
    v("itemZScaleOffset", itemZScaleOffset);
  }

  virtual float Z() const { return z; }
  virtual void SetZ(float v);
  // The shadow takes the sprite's picture when it has none yet.
  virtual void InitSprite();
  virtual void ForceInitSprite();

  void Start() override { InitSprite(); }
};
