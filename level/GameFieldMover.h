// Slides its object from where it stands to a target along a curve: the game controller uses it
// to bring the field parts (its children) into view.
//
//   mover->Move({0, 12, 0}, 1.5f, 0.5f, [] { /* arrived */ });
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

class GameFieldMover : public engine::Component {
 public:
  // Progress over normalized time; clamped to [0, 1] when applied.
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Vector3 startPosition{}, targetPosition{};
  bool move = false;
  std::function<void()> moveEndAction;
  float moveTime = 1.5f;
  float moveTimer = 0;
  // Called with the sound name and volume when a move starts; may be empty.
  std::function<void(const char*, float)> playSound;

  template <class V>
  void Fields(V& v) {
    v("animationCurve", animationCurve);
    v("moveTime", moveTime);
  }

  GameFieldMover();
  // From the current local position to `target` in `duration` s, starting after `delay` s; a
  // new call replaces the target and the end action of a running move.
  void Move(engine::Vector3 target, float duration, float delay, std::function<void()> endAction);
  void StartMove();
  void Update() override;
};
