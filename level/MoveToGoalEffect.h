// One goal flight: the picture of a removed item flying from the board to its goal entry on the
// panel (a straight way bent by offset curves, or a three-point spline with a random bend), or
// to the plaid that wants it. The effect object is destroyed when the flight lands, after
// flyDelay + flyToGoalTime seconds.
//
//   MoveToGoalEffect::Launch(flight, [] { /* landed */ });
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Object.h"
#include "engine/core/Spline.h"
#include "match/views/GoalFlights.h"

class ItemView;
class ShadowView;

class MoveToGoalEffect : public engine::Component {
 public:
  // The render layer of the flying picture (above the board and the panels' backs).
  static constexpr const char* kLayer = "OverUIEffects";

  // A new object "MoveToGoalEffect" at the flight's start carrying the flight.
  static MoveToGoalEffect* Launch(const GoalFlight& flight, std::function<void()> landed = nullptr);

  // Where a flight to a plaid ends, asked every frame (the plaid's badge position).
  std::function<engine::Vector3(const ItemView&)> goalOf = PlaidGoal;
  static engine::Vector3 PlaidGoal(const ItemView& plaid);

  GoalFlight flight;
  std::function<void()> landed;
  float timer = 0;
  bool flying = false;
  engine::CatmullRomSpline spline;  // the spline path's start, bend and end
  engine::Ref<ShadowView> view;     // the flying picture

  // The bend point of a spline flight from `start` to `goal` with bend `b` and fraction `f`
  // (random in [1.5, 2] / [0.5, 1] and [0.05, 0.3]).
  static engine::Vector3 BendPoint(engine::Vector3 start, engine::Vector3 goal, float b, float f, bool up,
                                   bool backCurve);
  // The bend point of a flight to a plaid's badge at `goal`.
  static engine::Vector3 PlaidBendPoint(engine::Vector3 start, engine::Vector3 goal);

  MoveToGoalEffect();
  void Fly();
  void Update() override;
  // Where the flight is at `t` (0 to 1 of its flying time).
  engine::Vector3 PositionAt(float t) const;

 private:
  void Land();
};
