// Flying interface items.
#include <cmath>

#include "engine/anim/Particles.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "shell/UIFlyItem.h"
#include "ShellFixture.h"

namespace {

// Follows interface items from their start to a target and checks when they count as arrived. Init
// with a target transform makes an item pop out first and fly later, while Init with a fixed point
// starts the flight at once; Step then moves it on frame by frame. CountingItem records each
// FlyDone call and stays alive, so repeated arrivals can be seen. FlyController is tried
// separately: it moves an object, calls back and switches the object off.
struct CountingItem : UIFLyItem {
  int arrivals = 0;
  void FlyDone() override { ++arrivals; }
};

class FlyItemsTest : public ShellTest {
 protected:
  engine::GameObject* Canvas() {
    engine::GameObject* c = engine::GameObject::Create("Canvas");
    c->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    return c;
  }
  CountingItem* MakeItem(engine::Transform* parent) {
    engine::GameObject* g = engine::GameObject::Create("Item", parent);
    g->AddComponent<engine::RectTransform>();
    return g->AddComponent<CountingItem>();
  }
  // The position is set after parenting, and the flight tests compare it with the item's
  // position() directly.
  engine::RectTransform* MakeTarget(engine::Transform* parent, engine::Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create("Target", parent);
    auto* r = g->AddComponent<engine::RectTransform>();
    g->transform()->SetPosition(at);
    return r;
  }
  // Leaves z out: from {0, 0, 0} to {3, 4, 7} is 5.
  static float Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
  }
};

TEST_F(FlyItemsTest, ItemsPopOutInDifferentDirectionsWithinTheSpread) {
  engine::GameObject* canvas = Canvas();
  auto* target = MakeTarget(canvas->transform(), {0, 800, 0});
  CountingItem* a = MakeItem(canvas->transform());
  CountingItem* b = MakeItem(canvas->transform());
  a->Init(target, {0, 0, 0});
  b->Init(target, {0, 0, 0});
  engine::Vector2 pa = a->StartAnchoredPosition(), pb = b->StartAnchoredPosition();
  for (engine::Vector2 p : {pa, pb}) {
    float d = std::hypot(p.x, p.y);
    // The pop-out point lies 10 to 20 units from the start, which is the origin here. The slack
    // only covers float rounding.
    EXPECT_GE(d, 10 - 1e-3f);
    EXPECT_LE(d, 20 + 1e-3f);
  }
  EXPECT_GT(std::hypot(pa.x - pb.x, pa.y - pb.y), 1e-3f);
  EXPECT_EQ(a->transform()->localScale.x, 0);

  // Before take-off it grows toward full scale and drifts to its pop-out point.
  Step(20);
  EXPECT_FALSE(a->Flying());
  EXPECT_GT(a->transform()->localScale.x, 0.9f);
  engine::Vector2 now = a->GetComponent<engine::RectTransform>()->anchoredPosition();
  // The item set out from the origin, so its first distance to the point was the length of pa. A
  // smaller one now shows it drifting the right way.
  EXPECT_LT(std::hypot(now.x - pa.x, now.y - pa.y), std::hypot(pa.x, pa.y));
  // Not flying after 20 frames but flying after 31, so take-off falls between about 0.33 and 0.52
  // s.
  Step(11);
  EXPECT_TRUE(a->Flying());
}

TEST_F(FlyItemsTest, ItemFollowsAMovingTargetAndArrivesEveryFrameAfter) {
  engine::GameObject* canvas = Canvas();
  auto* target = MakeTarget(canvas->transform(), {0, 800, 0});
  CountingItem* item = MakeItem(canvas->transform());
  item->Init(target, {0, -800, 0}, 3, 40);
  EXPECT_EQ(item->RewardId(), 3);
  EXPECT_EQ(item->RewardAmount(), 40);
  Step(60);
  target->transform()->SetPosition({400, 600, 0});  // the counter moved mid-flight
  // No arrival by frame 85 and at least one by frame 95, although the target moved at frame 60. An
  // item heading for the old place would fail the distance check.
  Step(25);
  EXPECT_EQ(item->arrivals, 0);
  Step(10);
  // At least one and not exactly one, since FlyDone repeats on each frame at the target: arriving
  // on frame 90 would give 6 calls by frame 95.
  EXPECT_GE(item->arrivals, 1);
  EXPECT_LT(Distance(item->transform()->position(), {400, 600, 0}), 1.0f);
  int first = item->arrivals;
  Step(3);
  EXPECT_EQ(item->arrivals, first + 3);  // until the subclass removes it
}

TEST_F(FlyItemsTest, FixedPointFlightStartsAtOnceAndDisablingCountsAsArrival) {
  engine::GameObject* canvas = Canvas();
  CountingItem* item = MakeItem(canvas->transform());
  item->Init(engine::Vector3{500, 500, 0}, {0, 0, 0}, 1, 1);
  EXPECT_TRUE(item->Flying());
  EXPECT_EQ(item->transform()->localScale.x, 1);
  Step(10);
  item->gameObject()->SetActive(false);  // the screen closed mid-flight
  EXPECT_EQ(item->arrivals, 1);

  // Not with destroyOnDisable off, and not before it was set off.
  CountingItem* kept = MakeItem(canvas->transform());
  kept->destroyOnDisable = false;
  kept->Init(engine::Vector3{500, 500, 0}, {0, 0, 0}, 1, 1);
  kept->gameObject()->SetActive(false);
  // This item was never given a flight, so disabling it is no arrival. Counts can't be negative,
  // so a sum of 0 clears both items.
  CountingItem* idle = MakeItem(canvas->transform());
  idle->gameObject()->SetActive(false);
  EXPECT_EQ(kept->arrivals + idle->arrivals, 0);

  // An item that removes itself on arrival, switched off with its screen.
  struct SelfRemoving : UIFLyItem {
    // The counter lives outside the item, because the item is gone by the time the test reads it.
    int* arrivals = nullptr;
    void FlyDone() override {
      ++*arrivals;
      // The removal runs inside the arrival that the disabling set off. It must not lead to a
      // second FlyDone, hence the expected count of exactly 1.
      RemoveEffect();
    }
  };
  int arrivals = 0;
  engine::GameObject* screen = engine::GameObject::Create("Screen", canvas->transform());
  engine::GameObject* g = engine::GameObject::Create("Item", screen->transform());
  g->AddComponent<engine::RectTransform>();
  auto* removing = g->AddComponent<SelfRemoving>();
  removing->arrivals = &arrivals;
  // A Ref turns null once its object is destroyed, so it can be tested where the raw pointer could
  // not.
  engine::Ref<engine::GameObject> ref(g);
  removing->Init(engine::Vector3{500, 500, 0}, {0, 0, 0}, 1, 1);
  Step(5);
  screen->SetActive(false);
  Step(2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(ref.Get());
}

TEST_F(FlyItemsTest, RemoveEffectLeavesTheTrailForThreeSeconds) {
  engine::GameObject* canvas = Canvas();
  CountingItem* item = MakeItem(canvas->transform());
  engine::GameObject* trail = engine::GameObject::Create("Trail", item->transform());
  item->particles = trail->AddComponent<engine::ParticleSystem>();
  engine::Ref<engine::GameObject> trailRef(trail), itemRef(item->gameObject());
  item->Init(engine::Vector3{500, 500, 0}, {0, 0, 0}, 1, 1);
  // The item goes at once, with no frame run. Its trail is a child and would go with it, so it has
  // to be moved to the item's parent first.
  item->RemoveEffect();
  EXPECT_FALSE(itemRef.Get());
  ASSERT_TRUE(trailRef.Get());
  EXPECT_EQ(trail->transform()->parent(), canvas->transform());
  // At 60 frames a second, 179 frames are just under three seconds and 181 just over.
  Step(179);
  EXPECT_TRUE(trailRef.Get());
  Step(2);
  EXPECT_FALSE(trailRef.Get());
}

TEST_F(FlyItemsTest, ControllerKeepsAGivenScaleOrFollowsItsCurveAndSwitchesOff) {
  auto* fly = engine::GameObject::Create("Coin")->AddComponent<FlyController>();
  fly->scaleCurve = engine::AnimationCurve::Linear(0, 0.5f, 1, 2);
  int done = 0;
  // A scale other than zero is kept for the whole flight, and the curve, 1.25 at its middle, is
  // ignored.
  fly->Fly({0, 0, 0}, {100, 200, 0}, {1, 1, 1}, [&] { ++done; });
  Step(30);
  EXPECT_EQ(fly->transform()->localScale.x, 1);
  Step(30);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fly->gameObject()->activeSelf());
  EXPECT_LT(Distance(fly->transform()->position(), {100, 200, 0}), 1e-3f);

  // A zero scale hands the size to the curve, which ends at 2. Fly also has to switch the object
  // back on and cope with having no callback.
  fly->Fly({0, 0, 0}, {100, 200, 0}, {0, 0, 0}, nullptr);  // reused
  EXPECT_TRUE(fly->gameObject()->activeSelf());
  Step(60);
  EXPECT_NEAR(fly->transform()->localScale.x, 2, 1e-4f);
  EXPECT_FALSE(fly->gameObject()->activeSelf());
}

}  // namespace
