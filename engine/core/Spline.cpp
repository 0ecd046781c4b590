/*
 * Evaluates curves by turning a whole-path t into a segment index and a local parameter, then
 * blending that segment's control points. Both path classes share LocateSegment for the first step
 * and PolylineLength, which samples their own Point, for measuring. Point and Tangent handle lists
 * too short to form a segment before locating, because LocateSegment needs at least one.
 */
#include "engine/core/Spline.h"

#include <algorithm>

namespace engine {

namespace Bezier {

Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  t = Mathf::Clamp01(t);
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vector3 Tangent(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  t = Mathf::Clamp01(t);
  return (p1 - p0) * (2 * (1 - t)) + (p2 - p1) * (2 * t);
}

Vector3 Point(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  t = Mathf::Clamp01(t);
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 Tangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  t = Mathf::Clamp01(t);
  float u = 1 - t;
  return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

}  // namespace Bezier

namespace {

// Maps a whole-path t onto `segments` equal shares.
int LocateSegment(float t, int segments, float& local) {
  t = Mathf::Clamp01(t);
  float scaled = t * static_cast<float>(segments);
  // With 4 segments, t = 0.625 scales to 2.5: segment 2, local 0.5. t = 1 scales to 4, which the
  // min turns into segment 3 with local 1, the path's very end.
  int i = std::min(static_cast<int>(scaled), segments - 1);
  local = scaled - static_cast<float>(i);
  return i;
}

template <class F>
float PolylineLength(F point, int segments, int samplesPerSegment) {
  // At least one step, so the division below is never by zero. The chords cut corners, so a curved
  // path measures slightly short.
  int n = std::max(1, segments * std::max(1, samplesPerSegment));
  float length = 0;
  Vector3 prev = point(0.0f);
  for (int i = 1; i <= n; ++i) {
    Vector3 p = point(static_cast<float>(i) / static_cast<float>(n));
    length += Vector3::Distance(prev, p);
    prev = p;
  }
  return length;
}

}  // namespace

// ---- BezierPath ----

int BezierPath::SegmentCount() const {
  int n = static_cast<int>(points.size());
  // 4 points give 5 / 3 = 1 segment, 5 give 2 (a cubic and a line), 7 give 2 full cubics.
  return n < 2 ? 0 : (n - 1 + 2) / 3;  // full cubics plus one shorter trailing segment
}

int BezierPath::Locate(float t, float& local) const { return LocateSegment(t, SegmentCount(), local); }

Vector3 BezierPath::Anchor(int i) const {
  if (points.empty()) return {};
  // The clamp also finds the end of a short trailing segment: with 6 points, anchor 2 would be
  // index 6 and becomes 5.
  int idx = std::clamp(i * 3, 0, static_cast<int>(points.size()) - 1);
  return points[static_cast<size_t>(idx)];
}

Vector3 BezierPath::Point(float t) const {
  if (points.empty()) return {};
  if (points.size() == 1) return points[0];
  float s = 0;
  size_t i = static_cast<size_t>(Locate(t, s)) * 3;
  size_t left = points.size() - 1 - i;  // control points after this segment's anchor
  if (left >= 3) return Bezier::Point(points[i], points[i + 1], points[i + 2], points[i + 3], s);
  if (left == 2) return Bezier::Point(points[i], points[i + 1], points[i + 2], s);
  return Vector3::Lerp(points[i], points[i + 1], s);
}

// The derivative is per unit of the segment's local parameter; over the whole-path t it is
// SegmentCount() times as large.
Vector3 BezierPath::Tangent(float t) const {
  if (points.size() < 2) return {};
  float s = 0;
  size_t i = static_cast<size_t>(Locate(t, s)) * 3;
  size_t left = points.size() - 1 - i;
  if (left >= 3) return Bezier::Tangent(points[i], points[i + 1], points[i + 2], points[i + 3], s);
  if (left == 2) return Bezier::Tangent(points[i], points[i + 1], points[i + 2], s);
  return points[i + 1] - points[i];
}

float BezierPath::Length(int samplesPerSegment) const {
  if (points.size() < 2) return 0;
  return PolylineLength([this](float t) { return Point(t); }, SegmentCount(), samplesPerSegment);
}

// ---- CatmullRomSpline ----

int CatmullRomSpline::Locate(float t, float& local) const { return LocateSegment(t, SegmentCount(), local); }

void CatmullRomSpline::Controls(int segment, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const {
  size_t i = static_cast<size_t>(segment);
  p1 = points[i];
  p2 = points[i + 1];
  // A missing neighbour is mirrored through the end point: for points 1 and 3 alone, p0 = -1 and
  // p3 = 5, which makes a straight line.
  p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
  p3 = i + 2 < points.size() ? points[i + 2] : p2 * 2.0f - p1;
}

Vector3 CatmullRomSpline::Point(float t) const {
  if (points.empty()) return {};
  if (points.size() == 1) return points[0];
  float s = 0;
  int seg = Locate(t, s);
  Vector3 p0, p1, p2, p3;
  Controls(seg, p0, p1, p2, p3);
  float s2 = s * s, s3 = s2 * s;
  // Gives p1 at s = 0 and p2 at s = 1. The slope at p1 is (p2 - p0) / 2, the same from both sides,
  // so segments join smoothly.
  return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
         0.5f;
}

Vector3 CatmullRomSpline::Tangent(float t) const {
  if (points.size() < 2) return {};
  float s = 0;
  int seg = Locate(t, s);
  Vector3 p0, p1, p2, p3;
  Controls(seg, p0, p1, p2, p3);
  return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2 * s) + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3 * s * s)) *
         0.5f;
}

float CatmullRomSpline::Length(int samplesPerSegment) const {
  if (points.size() < 2) return 0;
  return PolylineLength([this](float t) { return Point(t); }, SegmentCount(), samplesPerSegment);
}

}  // namespace engine
