/*
 * Checks curve and spline evaluation against values worked out by hand from the Hermite, Bezier
 * and Catmull-Rom formulas. The curve tests cover interpolation, clamping, key order and JSON; the
 * spline tests cover points, tangents, segment lookup and length. Inputs with too few keys or
 * points are included, since evaluation must still return a defined value for them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Curve.h"
#include "engine/core/Spline.h"
#include "engine/io/Json.h"

using namespace engine;

namespace {

// Compares by component with an absolute tolerance; two-number points such as {1, 1} are compared
// with z 0.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(AnimationCurve, LinearAndEaseInOutHelpers) {
  AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(lin.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(lin.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(lin.Evaluate(1.5f), 7.5f);
  EXPECT_FLOAT_EQ(lin.Evaluate(2), 10);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);  // smooth step
  // Smooth step is 3s² - 2s³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);

  AnimationCurve flat = AnimationCurve::Constant(0, 1, 3);
  EXPECT_FLOAT_EQ(flat.Evaluate(-5), 3);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 3);
}

TEST(AnimationCurve, HermiteUsesTheTangentsOfBothKeys) {
  // Out-tangent 2 at the first key, flat at the second: h10 * 2 + h01 at s = 0.5.
  AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)};
  // h10 is 0.125 and h01 is 0.5 at the middle, giving 0.25 + 0.5.
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.75f);
  // In-tangent on the right key, over a segment of length 2: h11 * dt * m1 = -0.125 * 2 * 3.
  AnimationCurve d{Keyframe(0, 0, 0, 0), Keyframe(2, 1, 3, 0)};
  // Tangents are slopes per unit of time, so they are scaled by the segment's length; without the
  // factor 2 the result would be 0.125 instead of -0.25.
  EXPECT_FLOAT_EQ(d.Evaluate(1.0f), 0.5f - 0.75f);
  // Three keys: the middle segment is found.
  AnimationCurve e{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1), Keyframe(2, 0, -1, -1)};
  EXPECT_FLOAT_EQ(e.Evaluate(1), 1);
  // From value 1 to 0 with slopes 1 and -1: 0.5 + 0.125 + 0.125 = 0.75.
  EXPECT_NEAR(e.Evaluate(1.5f), 0.5f + 0.125f * 1 + (-0.125f) * -1, 1e-6);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndHandlesDegenerateCurves) {
  AnimationCurve c = AnimationCurve::Linear(1, 5, 2, 7);
  EXPECT_FLOAT_EQ(c.Evaluate(-100), 5);
  EXPECT_FLOAT_EQ(c.Evaluate(0.999f), 5);
  EXPECT_FLOAT_EQ(c.Evaluate(2.001f), 7);
  EXPECT_FLOAT_EQ(c.Evaluate(1e9f), 7);
  // NaN compares false with everything, so a plain range check would let it through to the
  // interpolation; the first key's value is expected.
  EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 5);

  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve{Keyframe(3, 4)}.Evaluate(-1), 4);
  // An infinite tangent is a step.
  AnimationCurve step{Keyframe(0, 1, 0, INFINITY), Keyframe(1, 2, 0, 0)};
  // The left value holds right up to the next key, and the infinity must not leak into the result
  // as NaN or infinity.
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 2);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesADuplicateTime) {
  AnimationCurve c;
  // AddKey returns the index at which the key landed: time 0 goes in front of time 1 and gets 0
  // again, and 0.5 lands between them at 1.
  EXPECT_EQ(c.AddKey(Keyframe(1, 10)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(0, 0)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(0.5f, 5)), 1);
  EXPECT_EQ(c.AddKey(Keyframe(0.5f, 99)), -1);
  ASSERT_EQ(c.length(), 3);
  // The refused key leaves the old value 5 in place.
  EXPECT_FLOAT_EQ(c.keys[1].value, 5);
  c.RemoveKey(1);
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, ReadsFromJsonWithKeysInAnyOrder) {
  AnimationCurve c;
  json::Parse(R"({"keys": [{"time": 1, "value": 10, "inTangent": 10}, {"time": 0, "value": 0, "outTangent": 10}]})", c);
  ASSERT_EQ(c.length(), 2);
  // The key at time 0 comes second in the text, so reading must sort. Both inner tangents equal
  // the slope 10, which makes the segment a straight line.
  EXPECT_FLOAT_EQ(c.keys[0].time, 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 2.5f);
  AnimationCurve back;
  json::Parse(json::Dump(c), back);
  EXPECT_EQ(back, c);
  EXPECT_THROW(json::Parse(R"({"keys": [{"time": "soon"}]})", c), DataError);
}

TEST(Bezier, EndPointsMidpointsAndTangents) {
  Vector3 a{0, 0}, b{1, 2}, c{2, 0}, d{3, 2};
  ExpectNear(Bezier::Point(a, b, c, 0), a);
  ExpectNear(Bezier::Point(a, b, c, 1), c);
  // (a + 2b + c) / 4 gives x = (0 + 2 + 2) / 4 and y = (0 + 4 + 0) / 4.
  ExpectNear(Bezier::Point(a, b, c, 0.5f), {1, 1});
  // The end tangents of a quadratic are 2(b - a) and 2(c - b).
  ExpectNear(Bezier::Tangent(a, b, c, 0), {2, 4});
  ExpectNear(Bezier::Tangent(a, b, c, 1), {2, -4});

  ExpectNear(Bezier::Point(a, b, c, d, 0), a);
  ExpectNear(Bezier::Point(a, b, c, d, 1), d);
  ExpectNear(Bezier::Point(a, b, c, d, 0.5f), {1.5f, 1.0f});  // (a + 3b + 3c + d) / 8
  ExpectNear(Bezier::Tangent(a, b, c, d, 0), (b - a) * 3);
  ExpectNear(Bezier::Tangent(a, b, c, d, 1), (d - c) * 3);
  // t is clamped.
  ExpectNear(Bezier::Point(a, b, c, d, 2), d);
}

TEST(BezierPath, PassesThroughItsAnchorsSegmentBySegment) {
  // Two cubic segments: anchors 0, 3, 6.
  BezierPath path({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {2, -1}, {2, 0}});
  EXPECT_EQ(path.SegmentCount(), 2);
  EXPECT_EQ(path.AnchorCount(), 3);
  ExpectNear(path.Point(0), {0, 0});
  ExpectNear(path.Point(0.5f), {1, 0});
  ExpectNear(path.Point(1), {2, 0});
  // Segments share the range of t equally: 0.25 of two segments is 0.5 into the first.
  ExpectNear(path.Point(0.25f), Bezier::Point({0, 0}, {0, 1}, {1, 1}, {1, 0}, 0.5f));
  ExpectNear(path.Anchor(1), {1, 0});

  // Three points are one quadratic, five are a cubic and a line.
  BezierPath quad({{0, 0}, {1, 2}, {2, 0}});
  EXPECT_EQ(quad.SegmentCount(), 1);
  ExpectNear(quad.Point(0.5f), {1, 1});
  BezierPath tail({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {3, 0}});
  EXPECT_EQ(tail.SegmentCount(), 2);
  // 0.75 of two segments is halfway along the second, the line from (1, 0) to (3, 0).
  ExpectNear(tail.Point(0.75f), {2, 0});
  ExpectNear(tail.Point(1), {3, 0});

  EXPECT_NEAR(BezierPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).Length(), 3, 1e-4);
  // An empty path yields the zero vector and a single point yields itself.
  ExpectNear(BezierPath().Point(0.5f), {});
  ExpectNear(BezierPath({{4, 5}}).Point(0.5f), {4, 5});
}

TEST(CatmullRom, GoesThroughEveryPointAndEstimatesLength) {
  CatmullRomSpline s({{0, 0}, {1, 2}, {3, 0}});
  ExpectNear(s.Point(0), {0, 0});
  ExpectNear(s.Point(0.5f), {1, 2});  // the middle of three points
  ExpectNear(s.Point(1), {3, 0});
  // On a straight line the spline is the line, and its length is exact.
  CatmullRomSpline line({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  // Three spans, so 0.5 is 1.5 spans in, the middle of the second.
  ExpectNear(line.Point(0.5f), {1.5f, 0});
  EXPECT_NEAR(line.Length(), 3, 1e-3);
  EXPECT_GT(line.Tangent(0.5f).x, 0);
  // Points on a quarter circle of radius 10: the length is close to 5 pi.
  std::vector<Vector3> arc;
  // Nine points at steps of pi / 16, from (10, 0) round to (0, 10).
  for (int i = 0; i <= 8; ++i) {
    float a = Mathf::PI / 2 * i / 8;
    arc.push_back({10 * std::cos(a), 10 * std::sin(a)});
  }
  EXPECT_NEAR(CatmullRomSpline(arc).Length(), 5 * Mathf::PI, 0.05);
  ExpectNear(CatmullRomSpline({{7, 7}}).Point(0.3f), {7, 7});
}

}  // namespace
