// The pulsing highlight of a board cell that something aims at: a lower part with its mask and a
// top part, each growing and shrinking by a fraction of its start scale in half pulses; the top
// starts delayTop seconds after the lower pair. Switched on and off by the cell view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class TargetCellHighlight : public engine::Component {
 public:
  engine::Ref<engine::Transform> downObject, maskObject, topObject;
  float deltaScaleT = 0.15f, deltaScaleD = 0.1f;  // growth per half pulse, relative to the start scale
  float timeTop = 0.5f, timeBottom = 0.5f;        // half-pulse durations
  float delayTop = 0.25f;

  bool activeBottom = false, activeTop = false;
  float progressBottom = 0, progressTop = 0;
  float multiplierBottom = 1, multiplierTop = 1;

  template <class V>
  void Fields(V& v) {
    v("downObject", downObject);
    v("maskObject", maskObject);
    v("topObject", topObject);
    v("deltaScaleT", deltaScaleT);
    v("deltaScaleD", deltaScaleD);
    v("timeTop", timeTop);
    v("timeBottom", timeBottom);
    v("delayTop", delayTop);
  }

  TargetCellHighlight();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void ActivateTop() { activeTop = true; }

 private:
  static void Pulse(float dt, float halfTime, float& progress, float& multiplier, engine::Transform* a,
                    engine::Vector3 deltaA, engine::Transform* b, engine::Vector3 deltaB);
  void StoreStartScales();

  bool stored_ = false;
  engine::Vector3 startScaleTop_{1, 1, 1}, startScaleBottom_{1, 1, 1}, startScaleMask_{1, 1, 1};
  engine::Vector3 deltaScaleDown_{}, deltaScaleMask_{}, deltaScaleTop_{};
};
