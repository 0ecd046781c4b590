// The views a booster leaves on the board: the hammer that swings down onto its cell and
// strikes at impact, and the hand marker over a piece the hand moved (its template carries
// the picture and the "Hide" animation).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class GameBoosterHammer : public engine::Component {
 public:
  std::function<void()> onHitAction;
  // Runs instead when the hammer goes before its impact (a scene change, a cleared board):
  // the strike is released without a hit.
  std::function<void()> onReleased;
  // The part that turns down onto the cell, from `raisedAngle` degrees to rest.
  engine::Ref<engine::Transform> swing;
  float raisedAngle = -70;

  template <class V>
  void Fields(V& v) {
    v("swing", swing);
    v("raisedAngle", raisedAngle);
  }

  // Swings down, and Hit `hitTime` seconds from now.
  void Init(std::function<void()> onHit, float hitTime);
  // The impact: removes the hammer and runs the callback.
  void Hit();
  void OnDestroy() override;
};

// Marks the hand template; it holds no state.
class GameBoosterHand : public engine::Component {};
