// The compass arrow: one of four directions, and the timed turns that swing it there (a
// wind-up, an overshoot, a swing back and a settle) or spin it on the way to the goal.
//
//   arrow->SetDirection(static_cast<int>(CompassArrowDirection::Left) + 1);   // wraps to Up
//   arrow->RotateArrow(GameParameters::Instance().turnCompassArrowTime);
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "field/BoardEnums.h"

class ArrowDirectionComponent : public engine::Component {
 public:
  static constexpr int numOfDirections = 4;  // the directions after None
  float quarterCircle = 90;
  // From the start of a turn to the end of its last leg.
  bool isTurnInProgress = false;

  CompassArrowDirection Direction() const { return direction_; }
  // 1 to 4 stay, 5 is Up, 0 is Left.
  void SetDirection(int value);
  void SetDirection(CompassArrowDirection d) { SetDirection(static_cast<int>(d)); }

  // The arrow's angle about the view axis for a direction (Up 90, Right 0, Down 270, Left 180;
  // any other value 90).
  static float AngleOf(CompassArrowDirection d);
  // The z angle the arrow shows now, in degrees.
  float Angle() const;

  // Turns toward the angle of `Direction()` over `duration` (0: at once).
  void RotateArrow(float duration);
  // Three clockwise turns by default, in quarter-turn legs at constant speed.
  void RotateArrowDeath(float duration);

  void Update() override;

 private:
  struct Leg {
    float from, to, duration;
  };
  struct Turn {
    std::vector<Leg> legs;
    bool linear = false;  // the death spin ignores the easing curve
    double elapsed = 0;
  };
  CompassArrowDirection direction_ = CompassArrowDirection::Up;
  std::vector<Turn> turns_;

  void Start(Turn turn);
  void SetAngle(float z);
  // Applies the turn at its elapsed time; true once it has ended.
  bool Apply(const Turn& turn);
};
