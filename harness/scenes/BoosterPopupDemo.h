// The "BuyBoosterPopup" scene's glue: a player with a few boosters (none of the hammer), the
// booster buttons under the board drawn from that profile, and the hammer's purchase popup
// opened as its empty button would open it.
#pragma once

#include "engine/core/Component.h"

struct UserData;

// The demos' player: `profile` when there is none yet; the booster buttons, enabled before it
// existed, draw it.
void UseBoosterDemoProfile(const UserData& profile);

class BoosterPopupDemo : public engine::Component {
 public:
  int showFrame = 30;
  template <class V>
  void Fields(V& v) {
    v("showFrame", showFrame);
  }
  void Update() override;

 private:
  int frame_ = 0;
};
