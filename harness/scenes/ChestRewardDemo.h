// The "ChestRewardDemo" scene's glue: at `showFrame` a chest of `chestId` with a few rewards
// flies to the reward screen through the screens registry, as the game's chests do, and is
// opened as soon as it lands; for screenshots of the chest screen open.
#pragma once

#include <string>

#include "engine/core/Component.h"

class ChestRewardDemo : public engine::Component {
 public:
  std::string chestId = "Gift4";
  int showFrame = 10;
  template <class V>
  void Fields(V& v) {
    v("chestId", chestId);
    v("showFrame", showFrame);
  }
  void Update() override;

 private:
  int frames_ = 0;
  bool opened_ = false;
};
