// The airplane's path: a gently bowed straight line to the target, or a turn on a circle that
// starts from the current heading and ends heading for the target; and the mover that follows a
// path whose end may change every frame, with a speed that grows up to a cap.
// Board plane: x right, y up; a positive turn about z is counter-clockwise on screen.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"

class AirplanePathFinder {
 public:
  engine::AnimationCurve offsetCurveX, offsetCurveY;  // sideways bow of the straight path
  bool flip = false;          // false: circle on the left of the heading (counter-clockwise turn)
  float distToCircle = 1.5f;  // straight leg before the turn
  float radius = 1.5f;        // reset by every tangent computation, shrunk while a turn is laid
  float radiusMax = 1.5f;

  // Ten points per unit below 2 units, five above, plus the end; a single end point for a
  // target closer than one step (no division by zero).
  std::vector<engine::Vector3> GetSimplePath(engine::Vector3 from, engine::Vector3 to) const;
  std::vector<engine::Vector3> GetPathWithRotation(engine::Vector3 from, engine::Vector3 heading,
                                                   engine::Vector3 target, bool changeFlip);
  void GetTangents(engine::Vector3 from, engine::Vector3 heading, engine::Vector3 target, engine::Vector3& centre,
                   engine::Vector3& fromTangent, engine::Vector3& targetTangent);
  void CalculateTangentsAngles(engine::Vector3 centre, engine::Vector3 fromTangent, engine::Vector3 targetTangent,
                               float& firstAngle, float& angleDelta) const;

  static engine::Vector3 GetCirclePoint(engine::Vector3 centre, float r, float degrees);
  static float GetCirclePointAngle(engine::Vector3 centre, engine::Vector3 point);
  static bool SegmentsIntersect(engine::Vector3 p1, engine::Vector3 q1, engine::Vector3 p2, engine::Vector3 q2);
  // 0 collinear, 1 clockwise, 2 counter-clockwise.
  static int Orientation(engine::Vector3 p, engine::Vector3 q, engine::Vector3 r);
  static bool OnSegment(engine::Vector3 p, engine::Vector3 q, engine::Vector3 r);
};

class AirplanePathMover {
 public:
  float startSpeed = 1.5f, speedIncrease = 25, maxSpeed = 15;
  float speed = 0;
  float tolerance = 0.1f;
  std::vector<engine::Vector3> points;
  engine::Vector3 lastPoint;
  int currentPoint = 0;
  float pathLength = 0, pathComplete = 0;
  bool enabled = false;

  void StartMove(std::vector<engine::Vector3> path, std::function<void()> onMoveComplete);
  // A new list; with resetCurrentPoint the progress starts again (the speed is kept).
  void UpdatePoints(std::vector<engine::Vector3> path, bool resetCurrentPoint);
  static float GetPathLength(const std::vector<engine::Vector3>& path);
  float PathProgress() const { return pathLength > 0 ? pathComplete / pathLength : 0; }
  // One frame of movement of `position`; calls the completion once at the end of the path.
  void Step(engine::Vector3& position, float deltaTime);
  void MoveComplete();

 private:
  void CheckPointsCount(engine::Vector3 position);
  std::function<void()> onMoveComplete_;
};
