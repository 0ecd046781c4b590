// The overlay asking the player to turn the device (WrongOrientationCanvas): kept across scene
// loads in platform mode OK and shown while the screen is narrower than it is tall; removed in
// every other platform mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class WrongOrientationCanvas : public engine::Component {
 public:
  engine::Ref<engine::GameObject> infoInstance;

  template <class V>
  void Fields(V& v) {
    v("infoInstance", infoInstance);
  }

  void Start() override;
  void Update() override;
};
