// The airplane's path geometry and the mover that follows it.
#include <gtest/gtest.h>

#include <cmath>

#include "field/GameParameters.h"
#include "match/bonuses/AirplaneBonus.h"
#include "match/bonuses/AirplanePath.h"

using engine::Vector3;

namespace {
float DistanceToCentre(Vector3 p, Vector3 c) { return std::hypot(p.x - c.x, p.y - c.y); }
}  // namespace

// The count is ten points per unit below 2 and five from 2 on, rounded down, plus one for the end:
// 1.99 gives 19 + 1 = 20, 2 gives 10 + 1 = 11 and 0.05 gives 0 + 1 = 1.
TEST(AirplanePathTest, StraightPathHasTenPointsPerUnitBelowTwoUnitsFiveAboveAndEndsOnTheTarget) {
  struct Case {
    float distance;
    size_t points;
  };
  AirplanePathFinder finder;
  for (Case c : {Case{1, 11}, Case{1.99f, 20}, Case{2, 11}, Case{3, 16}, Case{0.1f, 2}, Case{0.05f, 1}, Case{0, 1}}) {
    const Vector3 from{1, 2, 0}, to{1 + c.distance, 2, 0};
    auto points = finder.GetSimplePath(from, to);
    ASSERT_EQ(points.size(), c.points) << c.distance;
    EXPECT_NEAR(points.back().x, to.x, 1e-4) << c.distance;
    // At distances 0 and 0.05 there is no full segment, so dividing a point's index by the number
    // of segments would be 0 / 0 and give NaN.
    for (const Vector3& p : points) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << "no division by zero at " << c.distance;
  }
}

TEST(AirplanePathTest, StraightPathSubtractsTheXOffsetAndAddsTheYOffset) {
  AirplanePathFinder finder;
  finder.offsetCurveX = engine::AnimationCurve::Constant(0, 1, 0.25f);
  finder.offsetCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
  auto points = finder.GetSimplePath({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(points.size(), 11u);
  // Point 5 of 11 lies halfway, at x 0.5 before the offsets. The two signs differ: the x curve is
  // taken off and the y curve added.
  EXPECT_NEAR(points[5].x, 0.5f - 0.25f, 1e-4);
  EXPECT_NEAR(points[5].y, 0.5f, 1e-4);
}

TEST(AirplanePathTest, TurnOfAtMostTenDegreesAddsNoCirclePointJustOverTenAddsOne) {
  // Heading right from the origin: the circle's centre sits at (1.5, 1.5) (left of the heading).
  // Targets far ahead and a little up give turns of a few degrees; find the two sides of 10.
  AirplanePathFinder probe;
  // Gives the turn in degrees between the circle's two tangent points for a target. flip is reset
  // on each call because the angles depend on the side the circle is on.
  auto delta = [&probe](Vector3 target) {
    Vector3 c, a, b;
    probe.flip = false;
    probe.GetTangents({0, 0, 0}, {1, 0, 0}, target, c, a, b);
    float first = 0, d = 0;
    probe.CalculateTangentsAngles(c, a, b, first, d);
    return d;
  };
  Vector3 below{}, above{};
  // Climbs in steps of 0.01 and keeps the last target turning at most 10 degrees and the first one
  // just over. The bound of 10.5 skips turns far larger than that, and above.y stays 0 if none is
  // found.
  for (float y = 0; y < 6; y += 0.01f) {
    Vector3 t{20, y, 0};
    if (delta(t) <= 10) below = t;
    else if (delta(t) < 10.5f) {
      above = t;
      break;
    }
  }
  ASSERT_GT(above.y, 0) << "a target turning just over 10 degrees";
  AirplanePathFinder finder;
  EXPECT_EQ(finder.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, below, false).size(), 4u) << "P, A, B, T";
  finder.flip = false;
  EXPECT_EQ(finder.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, above, false).size(), 5u);
}

TEST(AirplanePathTest, TargetBehindTheAirplaneMovesTheCircleToItsSide) {
  AirplanePathFinder finder;
  // Behind and below (to the right of a rightward heading): the circle flips to the right.
  auto points = finder.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, {-3, -1, 0}, true);
  EXPECT_TRUE(finder.flip);
  // The first two points and the last two are the start, the tangent points and the target, so the
  // loop looks at those on the circle. The heading runs along y = 0, which puts the right-hand
  // circle below it.
  for (size_t i = 2; i + 2 < points.size(); ++i) EXPECT_LT(points[i].y, 0.01f) << "circle point " << i << " on the right";
  // Behind and above: the left circle stays.
  AirplanePathFinder left;
  left.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, {-3, 1, 0}, true);
  EXPECT_FALSE(left.flip);
  // Without changeFlip the side is kept whatever the target.
  AirplanePathFinder kept;
  kept.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, {-3, -1, 0}, false);
  EXPECT_FALSE(kept.flip);
}

TEST(AirplanePathTest, SegmentTestCoversCrossingTouchingCollinearAndApart) {
  struct Case {
    Vector3 p1, q1, p2, q2;
    bool intersect;
    const char* name;
  };
  // The collinear pairs have orientation 0 throughout, so they are told apart by overlap: 0..2 and
  // 1..3 share a part, 0..1 and 2..3 do not. A shared end counts as an intersection.
  for (const Case& c : {Case{{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, "crossing"},
                        Case{{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, "parallel"},
                        Case{{0, 0}, {2, 0}, {1, 0}, {3, 0}, true, "collinear overlapping"},
                        Case{{0, 0}, {1, 0}, {2, 0}, {3, 0}, false, "collinear apart"},
                        Case{{0, 0}, {2, 0}, {2, 0}, {2, 2}, true, "touching at an end"},
                        Case{{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, "apart"}})
    EXPECT_EQ(AirplanePathFinder::SegmentsIntersect(c.p1, c.q1, c.p2, c.q2), c.intersect) << c.name;
  EXPECT_EQ(AirplanePathFinder::Orientation({0, 0}, {1, 0}, {2, 0}), 0);
  EXPECT_EQ(AirplanePathFinder::Orientation({0, 0}, {1, 0}, {1, -1}), 1) << "clockwise";
  EXPECT_EQ(AirplanePathFinder::Orientation({0, 0}, {1, 0}, {1, 1}), 2) << "counter-clockwise";
}

TEST(AirplanePathTest, AngleSpansWrapThroughZeroOnBothSides) {
  const Vector3 c{0, 0, 0};
  auto at = [](float degrees) { return AirplanePathFinder::GetCirclePoint({0, 0, 0}, 1, degrees); };
  struct Case {
    bool flip;
    float a, b, first, delta;
  };
  // Without flip the angle grows from a to b: 350 to 10 is 20 degrees. With flip it falls, and
  // first is raised by 360 when b is the larger, so 10 to 350 becomes 370 down by 20 instead of
  // passing through zero.
  for (Case k : {Case{false, 350, 10, 350, 20}, Case{false, 10, 350, 10, 340}, Case{false, 90, 180, 90, 90},
                 Case{true, 10, 350, 370, 20}, Case{true, 350, 10, 350, 340}, Case{true, 180, 90, 180, 90}}) {
    AirplanePathFinder finder;
    finder.flip = k.flip;
    float first = 0, delta = 0;
    finder.CalculateTangentsAngles(c, at(k.a), at(k.b), first, delta);
    EXPECT_NEAR(first, k.first, 1e-3) << k.flip << " " << k.a << " -> " << k.b;
    EXPECT_NEAR(delta, k.delta, 1e-3) << k.flip << " " << k.a << " -> " << k.b;
  }
  // Just below the negative x axis the angle is near -180 and not 180, so raw angles can be
  // negative and have to be wrapped before they are compared.
  EXPECT_NEAR(AirplanePathFinder::GetCirclePointAngle(c, {-1, -0.0001f, 0}), -180, 0.01);
}

TEST(AirplanePathTest, TargetInsideTheCircleShrinksTheRadiusPointByPoint) {
  AirplanePathFinder finder;
  // The centre is at (1.5, 1.5); the target lies 0.5 from it.
  const Vector3 centre{1.5f, 1.5f, 0}, target{2.0f, 1.5f, 0};  // 0.5 right of the centre: a quarter turn
  auto points = finder.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, target, false);
  ASSERT_GT(points.size(), 5u);
  EXPECT_LT(finder.radius, 1.5f);
  EXPECT_GE(finder.radius, 0.5f - 1e-4);
  float last = 2;
  for (size_t i = 2; i + 2 < points.size(); ++i) {
    float r = DistanceToCentre(points[i], centre);
    EXPECT_LE(r, last + 1e-4) << "the turn tightens at point " << i;
    last = r;
  }
  // The loop would also accept a constant radius; this check demands that the turn really got
  // tighter.
  EXPECT_LT(last, 1.5f);
  // A target outside keeps the full radius.
  AirplanePathFinder outside;
  outside.GetPathWithRotation({0, 0, 0}, {1, 0, 0}, {-2, 4, 0}, false);
  EXPECT_FLOAT_EQ(outside.radius, 1.5f);
}

TEST(AirplanePathTest, MoverSpeedGrowsToTheCapAndIsKeptAcrossReplacedPaths) {
  const GameParameters& p = GameParameters::Instance();
  AirplanePathMover mover;
  mover.startSpeed = p.airplaneStartSpeed;
  mover.speedIncrease = p.airplaneSpeedIncrease;
  mover.maxSpeed = p.airplaneMaxSpeed;
  mover.enabled = true;
  AirplanePathFinder finder;
  // A path of 100 units is long enough that the mover cannot reach its end while the speed still
  // grows: 0.54 s at no more than 15 covers about 8 units at most.
  mover.StartMove(finder.GetSimplePath({0, 0, 0}, {100, 0, 0}), [] {});
  EXPECT_FLOAT_EQ(mover.speed, 1.5f);
  Vector3 at{};
  const float dt = 1.0f / 60;
  int frames = 0;
  while (mover.speed < p.airplaneMaxSpeed && frames < 1000) {
    mover.Step(at, dt);
    ++frames;
  }
  // (15 - 1.5) / 25 = 0.54 s.
  EXPECT_NEAR(frames * dt, 0.54, dt);
  mover.Step(at, dt);
  EXPECT_FLOAT_EQ(mover.speed, p.airplaneMaxSpeed);
  mover.UpdatePoints(finder.GetSimplePath({0, 0, 0}, {100, 5, 0}), true);
  EXPECT_FLOAT_EQ(mover.speed, p.airplaneMaxSpeed) << "a replaced path keeps the speed";
  // Passing true starts again at the first point; the next test passes false to go on from the
  // nearest one.
  EXPECT_EQ(mover.currentPoint, 0);
}

TEST(AirplanePathTest, MoverReaimsAfterTheNearestPointOfAReplacedPathAndFinishesOnce) {
  AirplanePathMover mover;
  mover.enabled = true;
  int done = 0;
  AirplanePathFinder finder;
  mover.StartMove(finder.GetSimplePath({0, 0, 0}, {1, 0, 0}), [&done] { ++done; });
  Vector3 at{};
  for (int i = 0; i < 10; ++i) mover.Step(at, 1.0f / 60);
  const int reached = mover.currentPoint;
  ASSERT_GT(reached, 2);
  // The target fell a little: the same path with another end.
  mover.UpdatePoints(finder.GetSimplePath({0, 0, 0}, {1, -0.3f, 0}), false);
  mover.Step(at, 1.0f / 60);
  // One point back is allowed, since the nearest point of the new path may lie just behind the
  // airplane.
  EXPECT_GE(mover.currentPoint, reached - 1) << "not back to the first point";
  for (int i = 0; i < 600 && done == 0; ++i) mover.Step(at, 1.0f / 60);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(at.y, -0.3f, 0.11f) << "it arrives at the moved end";
  mover.Step(at, 1.0f / 60);
  mover.MoveComplete();
  EXPECT_EQ(done, 1) << "the completion runs once";
  EXPECT_EQ(mover.currentPoint, 0);
}

TEST(AirplanePathTest, BankIsNoneAtThePathStartFullByItsMiddleAndLargestHeadingSideways) {
  struct Case {
    Vector3 heading;
    float progress, bank;
  };
  // The maximum of 20 is scaled by twice the progress, capped at 1, so 0.25 gives 10 and 0.5
  // already 20. It is also linear in the heading's angle: halfway between left and up gives 10,
  // where a sine would give about 14. Left is positive, right negative.
  for (Case c : {Case{{-1, 0, 0}, 0, 0}, Case{{-1, 0, 0}, 0.25f, 10}, Case{{-1, 0, 0}, 0.5f, 20}, Case{{-1, 0, 0}, 0.9f, 20},
                 Case{{1, 0, 0}, 0.5f, -20}, Case{{0, 1, 0}, 0.5f, 0}, Case{{0, -1, 0}, 0.7f, 0},
                 Case{{-1, 1, 0}, 0.5f, 10}})
    EXPECT_NEAR(AirplaneRotationController::Bank(c.heading, c.progress, 20), c.bank, 1e-3)
        << c.heading.x << "," << c.heading.y << " at " << c.progress;
}
