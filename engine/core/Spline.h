// Bézier curves and splines for flight paths: quadratic and cubic Bézier segments, a Bézier path
// made of joined segments, and a Catmull-Rom spline through a list of points. Paths are
// evaluated over t in [0, 1] for the whole path (each segment takes an equal share of t;
// t is clamped); lengths are estimates from a polyline of samples.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

namespace Bezier {
// Quadratic: from p0 towards p1, ending at p2.
Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, float t);
// Derivative with respect to t (direction of travel, not normalised).
Vector3 Tangent(Vector3 p0, Vector3 p1, Vector3 p2, float t);
// Cubic: from p0, handles p1 and p2, ending at p3.
Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
Vector3 Tangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
}  // namespace Bezier

// Joined cubic Bézier segments. Control points are laid out anchor, handle, handle, anchor,
// handle, handle, anchor...: anchors at indices 0, 3, 6, ... and the path passes through them.
// A trailing part that does not fill a cubic segment becomes a shorter one (one leftover point
// after an anchor gives a straight line, two a quadratic), so three points are a quadratic
// curve and two a line.
class BezierPath {
 public:
  std::vector<Vector3> points;

  BezierPath() = default;
  explicit BezierPath(std::vector<Vector3> controlPoints) : points(std::move(controlPoints)) {}

  int SegmentCount() const;
  // Zero without points; the single point when there is one.
  Vector3 Point(float t) const;
  Vector3 Tangent(float t) const;
  float Length(int samplesPerSegment = 16) const;
  // Anchor i (the start of segment i, or the end of the last one).
  Vector3 Anchor(int i) const;
  int AnchorCount() const { return SegmentCount() + (points.empty() ? 0 : 1); }

 private:
  // Segment of t and the parameter inside it.
  int Locate(float t, float& local) const;
};

// Uniform Catmull-Rom spline through every point, in order. The ends are extended by
// reflecting the neighbouring point, so the curve starts and ends on the first and last point.
class CatmullRomSpline {
 public:
  std::vector<Vector3> points;

  CatmullRomSpline() = default;
  explicit CatmullRomSpline(std::vector<Vector3> through) : points(std::move(through)) {}

  int SegmentCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }
  // t = i / SegmentCount() is exactly points[i].
  Vector3 Point(float t) const;
  Vector3 Tangent(float t) const;
  float Length(int samplesPerSegment = 16) const;

 private:
  void Controls(int segment, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const;
  int Locate(float t, float& local) const;
};

}  // namespace engine
