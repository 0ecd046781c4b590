/*
 * Checks the engine's event bus, random source and math types through direct calls, with no engine
 * or scene running. The bus and the random generator are reached through static calls and keep
 * their state between tests. Tests therefore clear the bus before use, seed the generator or put
 * the default source back. The math tests mix exact comparisons, where a result must match to the
 * bit or is clamped, with small tolerances for trigonometric results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EventBus.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

struct Ping {
  int n;
};

TEST(EventBus, ChangesDuringAPostTakeEffectAfterIt) {
  EventBus<Ping>::Clear();
  std::vector<std::string> log;
  // Captured by reference because the first handler is subscribed before this id exists. It reads
  // the value only when a post runs, after the assignment below.
  uint64_t second = 0;
  EventBus<Ping>::Subscribe([&](const Ping&) {
    log.push_back("first");
    EventBus<Ping>::Subscribe([&](const Ping&) { log.push_back("added"); });
    EventBus<Ping>::Unsubscribe(second);
  });
  second = EventBus<Ping>::Subscribe([&](const Ping&) { log.push_back("second"); });
  // During this post the first handler adds one handler and removes "second", yet "second" still
  // runs and "added" does not.
  EventBus<Ping>::Post({1});
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  EventBus<Ping>::Post({2});
  // The first handler adds another each time; the removed one is gone.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
  // The handlers hold references to this test's locals, so none may stay subscribed once the test
  // returns.
  EventBus<Ping>::Clear();
}

TEST(EventBus, OwnerKeyRemovesAllItsHandlers) {
  EventBus<Ping>::Clear();
  int owner = 0, calls = 0;
  // Only the address of owner matters, as the key under which both handlers are removed together.
  EventBus<Ping>::Subscribe([&](const Ping&) { ++calls; }, &owner);
  EventBus<Ping>::Subscribe([&](const Ping&) { ++calls; }, &owner);
  EventBus<Ping>::UnsubscribeOwner(&owner);
  EventBus<Ping>::Post({0});
  EXPECT_EQ(calls, 0);
}

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirBounds) {
  Random::Seed(7);
  std::vector<uint64_t> a;
  for (int i = 0; i < 5; ++i) a.push_back(Random::NextU64());
  Random::Seed(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextU64(), a[i]);

  bool sawMin = false, sawMax = false;
  // Range leaves out its upper bound, while RangeInclusive can return it. With four equally likely
  // values, 2000 draws miss one of them with a chance of about 0.75 to the power 2000, and the
  // fixed seed makes each run the same.
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    int w = Random::RangeInclusive(0, 3);
    sawMin |= w == 0;
    sawMax |= w == 3;
    float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty or reversed range gives its first argument back.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::RangeInclusive(4, 1), 4);
}

TEST(Random, ScriptedSourceReplacesTheGenerator) {
  struct Fixed : IRandomSource {
    uint64_t Next() override { return 0; }
  } fixed;
  // The generator now points at a local object, so the reset to null below must come before the
  // test ends.
  Random::SetSource(&fixed);
  EXPECT_EQ(Random::Range(10, 20), 10);
  EXPECT_EQ(Random::Value(), 0.0f);
  Random::SetSource(nullptr);
}

TEST(Math, NormaliseLeavesZeroAtZeroAndLerpClamps) {
  // A zero vector has no direction, and dividing by its length would give NaN.
  EXPECT_EQ(Vector3{}.Normalized(), Vector3{});
  EXPECT_EQ(Vector2{}.Normalized(), Vector2{});
  EXPECT_NEAR(Vector3(3, 4, 0).Normalized().x, 0.6f, 1e-6f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 5.0f), Vector3(2, 2, 2));
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
  EXPECT_EQ(Vector3::Angle({}, {0, 1, 0}), 0.0f);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
  // Takes the short way round: from 350 to 10 is 20 degrees forward, not 340 back.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
}

TEST(Math, RotationAboutZ) {
  Quaternion q = Quaternion::AngleZ(90);
  Vector3 v = q * Vector3(1, 0, 0);
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 1.0f, 1e-6f);
  EXPECT_NEAR(q.AngleAboutZ(), 90.0f, 1e-4f);
  // Angles about z come back in the signed form, so 270 reads as -90.
  EXPECT_NEAR(Quaternion::Euler(0, 0, 270).AngleAboutZ(), -90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Euler(0, 0, 45).EulerAngles().z, 45.0f, 1e-3f);
  Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::AngleZ(90), 0.5f);
  EXPECT_NEAR(half.AngleAboutZ(), 45.0f, 1e-3f);
  Color c;
  EXPECT_TRUE(Color::FromHex("#FF000080", c));
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
  EXPECT_FALSE(Color::FromHex("red", c));
}

// The board adds the hint's and the explosion waves' turns to an item's every frame: the
// shortcut for turns about z must give exactly what the round trip through Euler angles gives.
TEST(Math, AddingTurnsAboutZMatchesTheEulerRoundTripExactly) {
  auto roundTrip = [](const Quaternion& a, const Quaternion& b) { return Quaternion::Euler(a.EulerAngles() + b.EulerAngles()); };
  // Includes the identity with its sign flipped, which is the same rotation but has different
  // components.
  std::vector<Quaternion> turns{Quaternion::identity(), Quaternion{0, 0, 0, -1}, Quaternion::Euler(0, 0, 0)};
  for (float deg = -725.0f; deg <= 725.0f; deg += 1.37f) turns.push_back(Quaternion::AngleZ(deg));
  for (float deg : {1e-6f, -1e-6f, 0.5f, 90.0f, 180.0f, 270.0f, 359.99995f, -180.0f}) {
    turns.push_back(Quaternion::AngleZ(deg));
    turns.push_back(Quaternion::Euler(0, 0, deg));
  }
  int compared = 0;
  for (size_t i = 0; i < turns.size(); i += 13)
    for (const Quaternion& b : turns) {
      Quaternion want = roundTrip(turns[i], b), got = Quaternion::AddEulerAngles(turns[i], b);
      ASSERT_EQ(got, want) << "turns " << turns[i].EulerAngles().z << " and " << b.EulerAngles().z;
      ++compared;
    }
  // Guards against a loop that compares next to nothing. About 1078 turns, with every 13th as the
  // left side, make some 89,000 pairs.
  EXPECT_GT(compared, 50000);
  // Any other pair takes the round trip itself.
  Quaternion tilted = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(Quaternion::AddEulerAngles(tilted, Quaternion::AngleZ(15)), roundTrip(tilted, Quaternion::AngleZ(15)));
  EXPECT_NEAR(Quaternion::AddEulerAngles(Quaternion::AngleZ(30), Quaternion::AngleZ(45)).AngleAboutZ(), 75.0f, 1e-3f);
}

}  // namespace
