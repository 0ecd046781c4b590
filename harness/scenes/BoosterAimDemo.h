// The "BoosterAimDemo" scene's glue: the game screen and the booster buttons over the Board
// scene's level, run by a game controller of its own. At `selectFrame` the hammer's button is
// pressed (the cover goes over the level, the usable cells lit) and at `aimFrame` it strikes
// the board's middle cell, so a screenshot a few frames later shows it swinging down.
#pragma once

#include "engine/core/Component.h"

class BoosterAimDemo : public engine::Component {
 public:
  int selectFrame = 60;
  int aimFrame = 0;  // 0: the hammer stays aimed

  template <class V>
  void Fields(V& v) {
    v("selectFrame", selectFrame);
    v("aimFrame", aimFrame);
  }
  void Update() override;

 private:
  int frame_ = 0;
};
