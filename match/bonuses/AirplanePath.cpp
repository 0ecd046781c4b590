/*
 * Plans flight paths as lists of points and moves a position along them. The finder makes either a
 * direct path bent by two offset curves, or a straight lead-in, an arc and a straight run to the
 * target. The mover walks the points with growing speed and reports the end through a callback.
 * Points may be replaced during the flight. The finder remembers its turning side between calls,
 * so successive plans can keep turning the same way.
 */
#include "match/bonuses/AirplanePath.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {
constexpr float kDeg = 57.295780181884766f;

Vector3 RotateZ(Vector3 v, float degrees) {
  float r = degrees / kDeg;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

std::vector<Vector3> AirplanePathFinder::GetSimplePath(Vector3 from, Vector3 to) const {
  const float d = Vector3::Distance(from, to);
  // Short paths are sampled more densely: 1.5 units give 15 segments, and so do 3 units. Below 0.1
  // the count is 0 and the path is just the target.
  const int n = static_cast<int>(d < 2 ? d * 10 : d * 5);
  if (n < 1) return {to};
  const float step = d / static_cast<float>(n);
  const Vector3 dir = (to - from).Normalized();
  std::vector<Vector3> points;
  points.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float s = step * static_cast<float>(i);
    points.push_back({from.x + s * dir.x - offsetCurveX.Evaluate(t), from.y + s * dir.y + offsetCurveY.Evaluate(t),
                      from.z + s * dir.z});
  }
  return points;
}

// Without flip the circle lies to the left of the heading and is flown counter-clockwise; with
// flip it lies to the right and is flown clockwise. Passing changeFlip as false keeps the side of
// the previous plan.
std::vector<Vector3> AirplanePathFinder::GetPathWithRotation(Vector3 from, Vector3 heading, Vector3 target,
                                                             bool changeFlip) {
  if (changeFlip) {
    Vector3 side = RotateZ(heading.Normalized(), flip ? -90.0f : 90.0f);
    // Heading right without flip, the side vector points up; a target below is more than 90
    // degrees from it, so the turn switches to the right.
    if (Vector3::Angle(side, target - from) > 90) flip = !flip;
  }
  Vector3 centre, a, b;
  GetTangents(from, heading, target, centre, a, b);
  const bool crossing = SegmentsIntersect(from, a, target, b);
  float firstAngle = 0, angleDelta = 0;
  CalculateTangentsAngles(centre, a, b, firstAngle, angleDelta);
  // If the lead-in crosses the final run, the other side is tried once and accepted without
  // another crossing test.
  if (crossing && changeFlip) {
    flip = !flip;
    GetTangents(from, heading, target, centre, a, b);
    CalculateTangentsAngles(centre, a, b, firstAngle, angleDelta);
  }
  std::vector<Vector3> points{from, a};
  // One step per 10 degrees: an arc of 95 degrees gives 9.5 steps and inner points for k = 1 to 9.
  // Arcs of 10 degrees or less get none.
  const float steps = angleDelta * 0.1f;
  const float dist = Vector3::Distance(centre, target);
  if (steps > 1) {
    for (int k = 1; static_cast<float>(k) < steps; ++k) {
      const float kk = flip ? -static_cast<float>(k) : static_cast<float>(k);
      points.push_back(GetCirclePoint(centre, radius, firstAngle + angleDelta / steps * kk));
      // When the target is nearer to the centre than the radius, the arc tightens toward it point
      // by point. GetTangents restores the full radius for the next plan.
      if (radius > dist) radius = engine::Mathf::Lerp(radius, dist, static_cast<float>(k) / steps);
    }
  }
  points.push_back(b);
  points.push_back(target);
  return points;
}

void AirplanePathFinder::GetTangents(Vector3 from, Vector3 heading, Vector3 target, Vector3& centre,
                                     Vector3& fromTangent, Vector3& targetTangent) {
  fromTangent = from + heading * distToCircle;
  radius = radiusMax;
  const Vector3 n = Vector3::Cross(fromTangent - from, {0, 0, -1}).Normalized();
  centre = flip ? fromTangent - n * radius : fromTangent + n * radius;
  // For radius 3 and distance 5 the tangent run is 4 long. A target inside the circle has no
  // tangent, so the distance is raised to the radius, the run becomes 0 and the tangent point is
  // the target itself.
  const float l = std::max(Vector3::Distance(centre, target), radius);
  const float o = std::sqrt(std::max(0.0f, l * l - radius * radius));
  const float alpha = l > 0 ? std::asin(std::min(1.0f, radius / l)) : 0;
  const Vector3 u = RotateZ((centre - target).Normalized(), (flip ? -alpha : alpha) * kDeg);
  targetTangent = target + u * o;
}

void AirplanePathFinder::CalculateTangentsAngles(Vector3 centre, Vector3 fromTangent, Vector3 targetTangent,
                                                 float& firstAngle, float& angleDelta) const {
  float a1 = GetCirclePointAngle(centre, fromTangent);
  float a2 = GetCirclePointAngle(centre, targetTangent);
  if (a1 < 0) a1 += 360;
  if (a2 < 0) a2 += 360;
  firstAngle = a1;
  // Unwraps the angles so that the sweep is never negative: from 350 to 10 without flip gives 20,
  // and from 10 to 350 with flip starts at 370 and also gives 20.
  if (flip) {
    if (a1 < a2) firstAngle = a1 + 360;
    angleDelta = firstAngle - a2;
  } else {
    angleDelta = (a2 < a1 ? a2 + 360 : a2) - a1;
  }
}

Vector3 AirplanePathFinder::GetCirclePoint(Vector3 centre, float r, float degrees) {
  const double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  return {centre.x + r * static_cast<float>(std::cos(rad)), centre.y + r * static_cast<float>(std::sin(rad)), 0};
}

float AirplanePathFinder::GetCirclePointAngle(Vector3 centre, Vector3 point) {
  return static_cast<float>(
      std::atan2(static_cast<double>(point.y) - centre.y, static_cast<double>(point.x) - centre.x) *
      57.295780181884766);
}

// Returns 0 for points on one line, 1 for a clockwise turn and 2 for a counter-clockwise one.
int AirplanePathFinder::Orientation(Vector3 p, Vector3 q, Vector3 r) {
  const float v = (q.y - p.y) * (r.x - q.x) - (q.x - p.x) * (r.y - q.y);
  if (v == 0) return 0;
  return v > 0 ? 1 : 2;
}

bool AirplanePathFinder::OnSegment(Vector3 p, Vector3 q, Vector3 r) {
  return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
         q.y >= std::min(p.y, r.y);
}

bool AirplanePathFinder::SegmentsIntersect(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  const int o1 = Orientation(p1, q1, p2), o2 = Orientation(p1, q1, q2);
  const int o3 = Orientation(p2, q2, p1), o4 = Orientation(p2, q2, q1);
  if (o1 != o2 && o3 != o4) return true;
  // Handles segments that touch or overlap along one line, where the orientation test above cannot
  // tell them apart.
  return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, q2, q1)) ||
         (o3 == 0 && OnSegment(p2, p1, q2)) || (o4 == 0 && OnSegment(p2, q1, q2));
}

void AirplanePathMover::StartMove(std::vector<Vector3> path, std::function<void()> onMoveComplete) {
  points = std::move(path);
  // Remembering the end stops the first Step from taking the new path for a changed one and
  // jumping to its nearest point.
  lastPoint = points.empty() ? Vector3{} : points.back();
  onMoveComplete_ = std::move(onMoveComplete);
  speed = startSpeed;
  pathLength = GetPathLength(points);
  pathComplete = 0;
}

// Speed is kept in both cases. Without a reset the index and the progress figures also carry on
// from the old path.
void AirplanePathMover::UpdatePoints(std::vector<Vector3> path, bool resetCurrentPoint) {
  points = std::move(path);
  if (resetCurrentPoint) {
    currentPoint = 0;
    pathLength = GetPathLength(points);
    pathComplete = 0;
  }
}

float AirplanePathMover::GetPathLength(const std::vector<Vector3>& path) {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += Vector3::Distance(path[i - 1], path[i]);
  return length;
}

void AirplanePathMover::CheckPointsCount(Vector3 position) {
  // Only a moved end point triggers the search; changes to inner points alone leave the index as
  // it is.
  if (points.empty() || points.back() == lastPoint) return;
  lastPoint = points.back();
  int nearest = 0;
  float best = 99;
  for (size_t i = 0; i < points.size(); ++i) {
    float d = Vector3::Distance(position, points[i]);
    if (d < best) {
      best = d;
      nearest = static_cast<int>(i);
    }
  }
  // Aims one past the nearest point so the position is not pulled backwards, but no further than
  // the last: nearest 4 of 10 gives 5, nearest 9 stays 9.
  currentPoint = std::min(nearest + 1, static_cast<int>(points.size()) - 1);
}

void AirplanePathMover::Step(Vector3& position, float deltaTime) {
  if (!enabled) return;
  CheckPointsCount(position);
  const int count = static_cast<int>(points.size());
  if (currentPoint < count) {
    // At most one point is passed per frame, and the last counts as reached within the tolerance,
    // without snapping onto it.
    if (Vector3::Distance(position, points[static_cast<size_t>(currentPoint)]) < tolerance) {
      ++currentPoint;
      if (currentPoint >= count) {
        MoveComplete();
        return;
      }
    }
    const Vector3 aim = points[static_cast<size_t>(currentPoint)];
    const Vector3 delta = aim - position;
    const float d = delta.Magnitude();
    // Capping at the remaining distance prevents overshoot: with 0.1 left and a possible 0.2, it
    // moves 0.1 and drops the rest.
    const float move = std::min(d, speed * deltaTime);
    if (d > 0) position += delta * (move / d);
    pathComplete += move;
    speed = std::min(speed + speedIncrease * deltaTime, maxSpeed);
    return;
  }
  // Reached when the path is empty or a replacement is too short for the current index; the move
  // then ends at once.
  MoveComplete();
}

void AirplanePathMover::MoveComplete() {
  // StartMove does not reset the index, so it is put back here for the next path.
  currentPoint = 0;
  if (onMoveComplete_) {
    // The callback is taken out before it runs, so it fires once and may itself call StartMove
    // without its new callback being lost.
    auto done = std::move(onMoveComplete_);
    onMoveComplete_ = nullptr;
    done();
  }
}
