// The shine that sweeps across the board every 12 s, from the bottom-left to the top-right of a
// 12 x 10 area around this object, making the item shine views it passes sparkle once.
#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"

class ItemShineView;

class ItemsShineController : public engine::Component {
 public:
  static constexpr float kPeriod = 12;
  static constexpr float kSweepTime = 3;
  float timer = 0;

  void Update() override;
  void StartEffect();

 private:
  std::vector<engine::Ref<ItemShineView>> sweep_;
};
