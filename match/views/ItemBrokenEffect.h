// The debris of one lost life: a root with a `content` child holding physics-driven pieces,
// thrown upward and sideways at random when it starts, and destroyed after `destroyTime`.
#pragma once

#include "engine/core/Component.h"

class ItemBrokenEffect : public engine::Component {
 public:
  ItemBrokenEffect();
  engine::Ref<engine::GameObject> content;
  float minXForce = 70, maxXForce = 140;
  float minYForce = 200, maxYForce = 300;
  float minTorqueForce = -5, maxTorqueForce = 5;
  float minXdir = -1, maxXdir = 1;
  float minYdir = 1, maxYdir = 1;
  float destroyTime = 2;
  bool fromCenter = false;

  template <class V>
  void Fields(V& v) {
    v("content", content);
    v("minXForce", minXForce);
    v("maxXForce", maxXForce);
    v("minYForce", minYForce);
    v("maxYForce", maxYForce);
    v("minTorqueForce", minTorqueForce);
    v("maxTorqueForce", maxTorqueForce);
    v("minXdir", minXdir);
    v("maxXdir", maxXdir);
    v("minYdir", minYdir);
    v("maxYdir", maxYdir);
    v("destroyTime", destroyTime);
    v("fromCenter", fromCenter);
  }

  // Hides the pieces and throws them after `delay` seconds ("CreateEffect").
  void Init(float delay);
  void CreateEffect();
};

// One debris piece: grows or shrinks by the configuration's broken-piece curve and fades.
class BrokenPart : public engine::Component {
 public:
  float minScale = 1, maxScale = 1;
  bool changeAlpha = true;
  template <class V>
  void Fields(V& v) {
    v("minScale", minScale);
    v("maxScale", maxScale);
    v("changeAlpha", changeAlpha);
  }
  void Start() override;
};
