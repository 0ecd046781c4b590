#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Tween.h"
#include "engine/core/ColorTarget.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

// A colour target that is a component, as sprites are.
class Tint : public Component, public IColorTarget {
 public:
  Color c{1, 0.5f, 0.25f, 1};
  Color GetColor() const override { return c; }
  void SetColor(Color v) override { c = v; }
};

class Tweening : public EngineTest {
 protected:
  std::vector<std::string> log;
  // Logs every callback of `t` with the frame it fired in.
  template <class H>
  H& Watch(H& t, const std::string& name) {
    t.OnStart([this, name] { Note(name + ".start"); })
        .OnComplete([this, name] { Note(name + ".complete"); })
        .OnKill([this, name] { Note(name + ".kill"); });
    return t;
  }
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::FrameCount())); }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  Transform* NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

TEST_F(Tweening, FirstStepIsTheFrameAfterCreationAndTheEndComesExactlyOnce) {
  Transform* t = NewTransform();
  t->localPosition = {2, 0, 0};
  Tween tw = Tweens::LocalMove(t, {4, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Watch(tw, "move");
  int updates = 0;
  tw.OnUpdate([&] { ++updates; });
  // On creation nothing is touched.
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(tw.HasStarted());
  EXPECT_FLOAT_EQ(t->localPosition.x, 2);

  Step();  // frame 1: elapsed 1/60, start value read now
  EXPECT_TRUE(tw.HasStarted());
  EXPECT_NEAR(t->localPosition.x, 2 + 2.0f / 30, 1e-5);
  EXPECT_NEAR(tw.Elapsed(), 1.0f / 60, 1e-6);
  Step(28);  // frame 29
  EXPECT_NEAR(t->localPosition.x, 2 + 2.0f * 29 / 30, 1e-4);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_NEAR(tw.ElapsedPercentage(), 29.0f / 30, 1e-4);
  Step();  // frame 30: 0.5 s
  EXPECT_EQ(t->localPosition.x, 4.0f);  // exactly the end value
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(updates, 30);
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"move.start@1", "move.complete@30", "move.kill@30"}));
}

TEST_F(Tweening, ATweenMadeDuringAFrameWaitsForTheNextOne) {
  float value = -1;
  Tween tw;
  // Made in the Tweens phase of frame 3, after the tween kit ran: e.g. from another tween's callback.
  Tween maker = Tweens::Custom(3.0f / 60, nullptr).SetEase(Ease::Linear).OnComplete([&] {
    tw = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
  });
  Step(3);
  EXPECT_FALSE(maker.IsActive());
  ASSERT_TRUE(tw.IsActive());
  EXPECT_EQ(value, -1);  // untouched in frame 3
  Step();
  EXPECT_NEAR(value, 1.0f / 60, 1e-6);  // first step in frame 4 with that frame's delta
  Step(59);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(Tweening, DelayCountsBeforeTheStartAndTheWholeRunIsDelayPlusDuration) {
  float value = -1;
  Tween tw = Tweens::To(10.0f, 20.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.1f);
  Watch(tw, "d");
  Step(5);
  EXPECT_EQ(value, -1);
  EXPECT_FALSE(tw.HasStarted());
  EXPECT_NEAR(tw.ElapsedDelay(), 5.0f / 60, 1e-6);
  Step();  // frame 6: the delay is over, the start value is applied
  EXPECT_FLOAT_EQ(value, 10);
  Step(30);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"d.start@6", "d.complete@36", "d.kill@36"}));
}

TEST_F(Tweening, RestartAndYoyoLoops) {
  std::vector<float> values;
  Tween restart = Tweens::To(0.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); })
                      .SetEase(Ease::Linear)
                      .SetLoops(3, LoopType::Restart);
  Watch(restart, "r");
  Step(15);
  EXPECT_EQ(restart.CompletedLoops(), 1);
  EXPECT_NEAR(values.back(), 0.0f, 1e-5);  // the start of loop 2
  Step(14);
  EXPECT_NEAR(values.back(), 14.0f / 15, 1e-4);
  Step(16);
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(values.size(), 45u);
  EXPECT_EQ(log, (std::vector<std::string>{"r.start@1", "r.complete@45", "r.kill@45"}));

  float y = -1;
  Tween yoyo = Tweens::To(0.0f, 1.0f, 0.25f, [&](float v) { y = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Step(15);
  EXPECT_NEAR(y, 1.0f, 1e-5);
  Step(5);
  EXPECT_NEAR(y, 10.0f / 15, 1e-4);  // on its way back
  Step(10);
  EXPECT_EQ(y, 0.0f);  // an even number of yoyo loops ends at the start
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(Tweening, InfiniteLoopsRunUntilKilledOrCompleted) {
  float value = 0;
  Tween forever = Tweens::To(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(-1);
  Watch(forever, "f");
  Step(600);
  EXPECT_TRUE(forever.IsActive());
  EXPECT_TRUE(std::isinf(forever.Duration()));
  EXPECT_EQ(forever.CompletedLoops(), 100);
  forever.Kill();
  EXPECT_FALSE(forever.IsActive());
  EXPECT_EQ(log, (std::vector<std::string>{"f.start@1", "f.kill@600"}));

  log.clear();
  Tween other = Tweens::To(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(-1);
  Watch(other, "o");
  Step(63);  // in loop 11
  other.Complete();  // ends with the loop under way
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"o.start@601", "o.complete@663", "o.kill@663"}));
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEndFiringEachCallbackOnce) {
  Transform* t = NewTransform();
  Tween tw = Tweens::Scale(t, 3.0f, 1.0f).SetDelay(1.0f);
  Watch(tw, "k");
  tw.OnUpdate([this] { Note("k.update"); });
  Step(10);  // still in the delay
  tw.Kill(true);
  EXPECT_EQ(t->localScale, Vector3(3, 3, 3));
  EXPECT_FALSE(tw.IsActive());
  tw.Kill(true);
  tw.Complete();
  Step(100);
  EXPECT_EQ(log, (std::vector<std::string>{"k.start@10", "k.update@10", "k.complete@10", "k.kill@10"}));
}

TEST_F(Tweening, CompleteAndKillTrueFireOnCompleteInsideTheCallEvenWhenTheTargetGoesRightAfter) {
  for (bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "Kill(true)" : "Complete()");
    log.clear();
    Transform* t = NewTransform();
    Tween tw = Tweens::LocalMove(t, {4, 0, 0}, 1.0f);
    Watch(tw, "c");
    Step(3);
    bool inside = false;
    tw.OnComplete([&] { inside = true; });
    kill ? tw.Kill(true) : tw.Complete();
    EXPECT_TRUE(inside);  // before the call returns, not in a later tween phase
    EXPECT_EQ(t->localPosition, Vector3(4, 0, 0));
    Destroy(t->gameObject());
    inside = false;
    Step(70);
    EXPECT_FALSE(inside);  // exactly once
  }
}

TEST_F(Tweening, KillingATweenInsideItsOwnCallbacksIsSafe) {
  Tween a, b, c;
  int aUpdates = 0;
  a = Tweens::Custom(1.0f, nullptr);
  Watch(a, "a");
  a.OnUpdate([&] {
    if (++aUpdates == 5) a.Kill();
  });
  b = Tweens::Custom(1.0f, nullptr);
  Watch(b, "b");
  b.OnUpdate([&] { b.Kill(true); });  // completes from inside its first step
  c = Tweens::Custom(0.1f, nullptr);
  Watch(c, "c");
  c.OnComplete([&] {
    Note("c.complete");
    c.Kill();  // already finishing: OnKill still fires once
  });
  Step(120);
  EXPECT_EQ(aUpdates, 5);
  EXPECT_EQ(Count("a.complete"), 0);
  EXPECT_EQ(Count("a.kill"), 1);
  EXPECT_EQ(Count("b.complete"), 1);
  EXPECT_EQ(Count("b.kill"), 1);
  EXPECT_EQ(Count("c.complete"), 1);
  EXPECT_EQ(Count("c.kill"), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, ACallbackMayReplaceOrClearItselfWhileItRuns) {
  int first = 0, second = 0;
  Tween t = Tweens::Custom(1.0f, nullptr);
  t.OnUpdate([&] {
    ++first;
    t.OnUpdate([&] {
      if (++second == 3) t.OnUpdate(nullptr);
    });
  });
  Step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
}

TEST_F(Tweening, ATweenOfADestroyedTargetStopsWithoutCallbacks) {
  GameObject* go = GameObject::Create("chip");
  Tween move = Tweens::Move(go->transform(), {5, 0, 0}, 1.0f);
  Watch(move, "move");
  int updates = 0;
  move.OnUpdate([&] { ++updates; });
  auto* tint = go->AddComponent<Tint>();
  Tween fade = Tweens::Fade(tint, 0, 1.0f);
  Watch(fade, "fade");
  // A value tween bound to the object, and one linked to it.
  Tween bound = Tweens::Custom(1.0f, nullptr).SetTarget(go);
  Watch(bound, "bound");
  GameObject* other = GameObject::Create("other");
  Tween linked = Tweens::Move(other->transform(), {1, 1, 0}, 1.0f).SetLink(go);
  Watch(linked, "linked");

  Step(10);
  int before = updates;
  Destroy(go);
  EXPECT_FALSE(move.IsActive());  // at once
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(bound.IsActive());
  EXPECT_FALSE(linked.IsActive());
  move.Kill(true);  // nothing to do any more
  Step(100);
  EXPECT_EQ(updates, before);
  for (const char* n : {"move", "fade", "bound", "linked"}) {
    EXPECT_EQ(Count(std::string(n) + ".complete"), 0) << n;
    EXPECT_EQ(Count(std::string(n) + ".kill"), 0) << n;
  }
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, DestroyingTheTargetInsideACallbackStopsTheRest) {
  GameObject* go = GameObject::Create("chip");
  Tween t = Tweens::LocalMove(go->transform(), {1, 0, 0}, 1.0f / 60);
  Watch(t, "t");
  t.OnUpdate([&] { Destroy(go); });
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"t.start@1"}));
}

TEST_F(Tweening, TimeScaleAndUnscaledTime) {
  Time::SetTimeScale(0.5f);
  Tween scaled = Tweens::Custom(0.5f, nullptr);
  Tween unscaled = Tweens::Custom(0.5f, nullptr).SetIgnoreTimeScale();
  Step(30);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(unscaled.IsActive());
  Step(30);
  EXPECT_FALSE(scaled.IsActive());
}

TEST_F(Tweening, PauseHoldsATween) {
  float v = 0;
  Tween t = Tweens::To(0.0f, 1.0f, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear);
  Step(10);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step(100);
  EXPECT_NEAR(v, 1.0f / 3, 1e-4);
  t.Play();
  Step(20);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(Tweening, TransformTweens) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->localPosition = {10, 0, 0};
  Transform* t = GameObject::Create("child", parent->transform())->transform();

  Tweens::Move(t, {12, 2, 0}, 0.5f);  // world space under a moved parent
  Tweens::Scale(t, Vector3(2, 3, 1), 0.5f);
  Step(30);
  EXPECT_NEAR(t->localPosition.x, 2, 1e-5);
  EXPECT_NEAR(t->localPosition.y, 2, 1e-5);
  EXPECT_EQ(t->localScale, Vector3(2, 3, 1));

  // The short way from 170 to -170 degrees passes 180.
  t->localRotation = Quaternion::AngleZ(170);
  Tweens::LocalRotateZ(t, -170, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(std::fabs(t->localRotation.AngleAboutZ()), 180, 1e-2);
  Step(15);
  EXPECT_NEAR(t->localRotation.AngleAboutZ(), -170, 1e-3);

  // Beyond 360: two full turns, halfway is one turn.
  t->localRotation = Quaternion::AngleZ(0);
  Tweens::LocalRotateZ(t, 720, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(t->localRotation.AngleAboutZ(), 180, 1e-2);  // a quarter: 180 degrees
  Step(45);
  EXPECT_NEAR(t->localRotation.AngleAboutZ(), 0, 1e-2);

  t->localRotation = Quaternion::identity();
  Tweens::LocalRotate(t, {0, 0, 90}, 0.5f);
  Step(30);
  EXPECT_NEAR(t->localEulerAngles().z, 90, 1e-3);
}

// A transform tween steps on its own quick path between its ends; a value tween of 0 to 1 takes
// the general one. Frame by frame, across loop ends that fall on or near frames, they agree.
TEST_F(Tweening, TransformTweensMatchTheGeneralStepAcrossLoopEnds) {
  struct Case {
    float duration;
    LoopType loop;
  };
  const Case cases[] = {{0.25f, LoopType::Restart}, {0.25f, LoopType::Yoyo}, {0.1f, LoopType::Restart},
                        {0.1f, LoopType::Yoyo},     {1.0f / 3, LoopType::Yoyo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << (c.loop == LoopType::Yoyo ? " yoyo" : " restart"));
    Transform* t = GameObject::Create("mover")->transform();
    float e = -1;
    Tween move = Tweens::LocalMove(t, {5, 0, 0}, c.duration).SetLoops(-1, c.loop);
    Tween general = Tweens::To(0.0f, 1.0f, c.duration, [&](float v) { e = v; }).SetLoops(-1, c.loop);
    for (int frame = 0; frame < 200; ++frame) {
      Step();
      ASSERT_EQ(t->localPosition.x, 5 * e) << "frame " << frame;
    }
    move.Kill();
    general.Kill();
    Destroy(t->gameObject());
  }
}

// Plain transform tweens (no OnUpdate) take a faster step than those with one; two copies of the
// same scene, one plain and one with an empty OnUpdate on every tween, must agree exactly each
// frame: through delays, loop ends, time scale, parents that move (by a tween before or after
// the child's, plain or not), re-parenting, and pause, ease change, kill, complete and a
// destroyed target from the test or from another tween's callback.
TEST_F(Tweening, PlainTweensStepExactlyAsTweensWithCallbacks) {
  struct World {
    std::vector<Ref<Transform>> ts;  // some are destroyed on the way
    std::vector<Tween> tw;
  };
  auto build = [](bool callbacks) {
    World w;
    auto add = [&w](const char* name, Transform* parent = nullptr) {
      Transform* t = GameObject::Create(name, parent)->transform();
      w.ts.push_back(t);
      return t;
    };
    auto keep = [&](Tween t) {
      if (callbacks) t.OnUpdate([] {});
      w.tw.push_back(t);
      return t;
    };
    Transform* root = add("root");
    Transform* moved = add("moved");
    moved->localPosition = {3, 1, 0};
    moved->localScale = {2, 2, 1};
    moved->localRotation = Quaternion::AngleZ(30);
    Transform* a = add("a", root);
    Transform* b = add("b", root);
    Transform* c = add("c", moved);
    Transform* deep = add("deep", add("mid", root));
    Transform* d = add("d");
    Transform* e = add("e", root);
    Transform* f = add("f", root);
    Transform* g = add("g", root);
    Transform* h = add("h", root);
    Transform* i = add("i", root);
    Transform* j = add("j", root);
    Transform* k = add("k", root);
    keep(Tweens::Move(a, {4, 2, 0}, 0.25f).SetLoops(-1, LoopType::Yoyo));                // 0
    keep(Tweens::LocalMove(root, {1, 2, 0}, 0.5f).SetDelay(0.1f).SetEase(Ease::InOutQuad));  // 1: moves a's parent
    keep(Tweens::Move(b, {-3, 1, 0}, 0.3f).SetLoops(3).SetEase(Ease::InOutCubic));      // 2
    keep(Tweens::Move(c, {0, 5, 0}, 0.2f).SetLoops(-1).SetIgnoreTimeScale());           // 3
    keep(Tweens::Scale(a, 2.0f, 0.4f).SetLoops(2, LoopType::Yoyo));                     // 4
    keep(Tweens::RotateZ(b, 90, 0.35f).SetEase(Ease::OutSine));                         // 5
    keep(Tweens::LocalMove(d, {7, 0, 0}, 1.0f).SetEase(Ease::Linear));                  // 6
    keep(Tweens::Move(e, {1, 1, 0}, 0.8f));                                             // 7
    keep(Tweens::Move(f, {2, 3, 0}, 0.9f).SetEase(Ease::InBack));                       // 8
    keep(Tweens::Move(g, {5, 5, 0}, 0.7f));                                             // 9
    keep(Tweens::Move(h, {-1, -1, 0}, 0.6f));                                           // 10
    keep(Tweens::Move(i, {6, 0, 0}, 0.9f).SetEase(Ease::OutCubic));                     // 11
    keep(Tweens::Move(deep, {2, -2, 0}, 0.45f).SetLoops(-1, LoopType::Yoyo));           // 12
    // 13: its end changes two tweens made after it, in the same frame.
    Tween ender = keep(Tweens::LocalMove(j, {0, 1, 0}, 0.3f));
    keep(Tweens::Move(k, {3, 3, 0}, 0.9f));                                             // 14
    Tween second = keep(Tweens::LocalRotate(j, {0, 0, 45}, 0.9f));                      // 15
    Tween third = keep(Tweens::Move(j, {1, 0, 0}, 2.0f).SetLoops(-1));                  // 16
    ender.OnComplete([second, third, k]() mutable {
      second.SetEase(Ease::InCubic);
      third.Kill();
      Destroy(k->gameObject());
    });
    return w;
  };
  World plain = build(false);
  World withCallbacks = build(true);
  auto both = [&](auto&& f) {
    f(plain);
    f(withCallbacks);
  };
  for (int frame = 1; frame <= 150; ++frame) {
    if (frame == 10) both([](World& w) { w.tw[7].Pause(); });
    if (frame == 12) both([](World& w) { w.tw[8].SetEase(Ease::Linear); });
    if (frame == 15) both([](World& w) { Destroy(w.ts[10]->gameObject()); });  // g
    if (frame == 18) both([](World& w) { w.tw[10].Complete(); });
    if (frame == 20) both([](World& w) { w.tw[6].Kill(); });
    if (frame == 22) both([](World& w) { w.ts[12]->SetParent(w.ts[1].Get()); });  // i under "moved"
    if (frame == 25) both([](World& w) { w.tw[7].Play(); });
    if (frame == 30) Time::SetTimeScale(0.5f);
    if (frame == 40) Time::SetTimeScale(1);
    if (frame == 45) both([](World& w) { w.ts[0]->localPosition = {0.5f, 0, 0}; });  // root moved by hand
    if (frame == 50) both([](World& w) { Tweens::Kill(w.ts[8].Get()); });              // e
    if (frame == 60) both([](World& w) { Tweens::Kill(w.ts[2]->gameObject(), true); });  // a: two tweens
    if (frame == 140) Tweens::KillAll(true);
    Step();
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    for (size_t n = 0; n < plain.ts.size(); ++n) {
      Transform* a = plain.ts[n].Get();
      Transform* b = withCallbacks.ts[n].Get();
      ASSERT_EQ(a == nullptr, b == nullptr) << "transform " << n;
      if (!a) continue;
      ASSERT_EQ(a->localPosition, b->localPosition) << a->gameObject()->name;
      ASSERT_EQ(a->localScale, b->localScale) << a->gameObject()->name;
      ASSERT_EQ(a->localRotation, b->localRotation) << a->gameObject()->name;
    }
    for (size_t n = 0; n < plain.tw.size(); ++n) {
      ASSERT_EQ(plain.tw[n].IsActive(), withCallbacks.tw[n].IsActive()) << "tween " << n;
      ASSERT_EQ(plain.tw[n].IsPlaying(), withCallbacks.tw[n].IsPlaying()) << "tween " << n;
      ASSERT_EQ(plain.tw[n].Elapsed(), withCallbacks.tw[n].Elapsed()) << "tween " << n;
      ASSERT_EQ(plain.tw[n].Elapsed(false), withCallbacks.tw[n].Elapsed(false)) << "tween " << n;
      ASSERT_EQ(plain.tw[n].CompletedLoops(), withCallbacks.tw[n].CompletedLoops()) << "tween " << n;
    }
  }
  EXPECT_FALSE(plain.tw[16].IsActive());  // killed from the callback
  EXPECT_FALSE(plain.ts[14].Get());  // destroyed from the callback
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, AMoveFollowsItsTargetToANewParent) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform()->localPosition = {100, 0, 0};
  b->transform()->localScale = {2, 2, 1};
  Transform* t = GameObject::Create("child", a->transform())->transform();
  Tweens::Move(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(t->position().x, 5, 1e-4);
  t->SetParent(b->transform());  // mid-run: the world position it is given now goes through b
  Step();
  EXPECT_NEAR(t->position().x, 16.0f / 30 * 10, 1e-4);
  EXPECT_NEAR(t->localPosition.x, (16.0f / 30 * 10 - 100) / 2, 1e-4);
  Step(14);
  EXPECT_NEAR(t->position().x, 10, 1e-4);
}

TEST_F(Tweening, ColourTweensOnAColourTarget) {
  auto* tint = GameObject::Create("sprite")->AddComponent<Tint>();
  Tweens::Fade(tint, 0.0f, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(tint->c.a, 0.5f, 1e-4);
  EXPECT_EQ(tint->c.g, 0.5f);  // a fade leaves the colour alone
  Step(15);
  EXPECT_EQ(tint->c.a, 0.0f);

  Tweens::ColorTo(tint, Color(0, 1, 0, 1), 0.5f);
  Step(30);
  EXPECT_EQ(tint->c, Color(0, 1, 0, 1));
}

TEST_F(Tweening, ValueAndCustomTweens) {
  Vector2 v2;
  Vector3 v3;
  Color col;
  Tweens::To(Vector2(0, 0), Vector2(2, 4), 0.5f, [&](Vector2 v) { v2 = v; }).SetEase(Ease::Linear);
  Tweens::To(Vector3(1, 1, 1), Vector3(3, 3, 3), 0.5f, [&](Vector3 v) { v3 = v; }).SetEase(Ease::InQuad);
  Tweens::To(Color::black(), Color::white(), 0.5f, [&](Color c) { col = c; }).SetEase(Ease::Linear);
  std::vector<float> eased;
  Tweens::Custom(0.5f, [&](float e) { eased.push_back(e); }).SetEase(AnimationCurve::Linear(0, 0, 1, 10));
  Step(15);
  EXPECT_NEAR(v2.x, 1, 1e-4);
  EXPECT_NEAR(v2.y, 2, 1e-4);
  EXPECT_NEAR(v3.x, 1.5f, 1e-4);  // InQuad at one half: a quarter of the way
  EXPECT_NEAR(col.r, 0.5f, 1e-4);
  EXPECT_NEAR(eased.back(), 5, 1e-3);  // the curve maps progress to eased progress
  Step(15);
  EXPECT_EQ(v2, Vector2(2, 4));
  EXPECT_EQ(eased.back(), 10);
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(Tweening, ShakeEndsOnItsStartAndLeavesTheSharedRandomAlone) {
  Random::Seed(7);
  float expected = Random::Value();
  Random::Seed(7);

  Transform* t = NewTransform();
  t->localPosition = {1, 2, 0};
  float maxOffset = 0;
  Tween s = Tweens::Shake(t, 0.5f, {0.3f, 0.3f, 0}).OnUpdate([&] {
    maxOffset = std::max(maxOffset, (t->localPosition - Vector3(1, 2, 0)).Magnitude());
  });
  Step(15);
  EXPECT_GT(maxOffset, 0.0f);
  EXPECT_LE(maxOffset, 0.3f * std::sqrt(2.0f) + 1e-4f);
  Step(15);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(t->localPosition, Vector3(1, 2, 0));
  EXPECT_EQ(Random::Value(), expected);
}

TEST_F(Tweening, KillByObjectAndQueries) {
  GameObject* go = GameObject::Create("chip");
  Tween a = Tweens::LocalMove(go->transform(), {1, 0, 0}, 1.0f);
  Tween b = Tweens::Custom(1.0f, nullptr).SetTarget(go);
  Tween c = Tweens::Custom(1.0f, nullptr);
  Watch(a, "a");
  EXPECT_TRUE(Tweens::IsTweening(go));
  EXPECT_TRUE(Tweens::IsTweening(go->transform()));
  EXPECT_EQ(Tweens::ActiveCount(), 3);
  Step(2);
  EXPECT_EQ(Tweens::Kill(go, true), 2);  // its transform's tween and the one bound to it
  EXPECT_EQ(go->transform()->localPosition.x, 1.0f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(go));
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a.start@1", "a.complete@2", "a.kill@2"}));
}

TEST_F(Tweening, HandlesNeverDangle) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
  none.SetDelay(1).OnComplete([] { FAIL(); });
  EXPECT_EQ(none.Elapsed(), 0);

  Tween first = Tweens::Custom(0.0f, nullptr);
  Step();
  EXPECT_FALSE(first.IsActive());
  Tween second = Tweens::Custom(1.0f, nullptr);  // may reuse the first one's slot
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(first == second);

  LogCapture capture(false);
  EXPECT_FALSE(Tweens::Move(nullptr, {}, 1).IsActive());
  EXPECT_TRUE(capture.Contains("Tweens::Move"));
}

TEST(TweensAcrossEngines, TweensDieWithTheirEngine) {
  auto owned = std::make_shared<int>(0);
  Tween t;
  {
    Engine engine;
    bool called = false;
    t = Tweens::Custom(10.0f, nullptr).OnComplete([owned, &called] { called = true; });
    engine.StepFrames(3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(owned.use_count(), 2);
  }
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(owned.use_count(), 1);  // the callback was dropped, not run
  {
    Engine engine;
    float v = 0;
    Tween fresh = Tweens::To(0.0f, 1.0f, 0.5f, [&](float x) { v = x; });
    EXPECT_FALSE(t.IsActive());
    engine.StepFrames(30);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(fresh.IsActive());
  }
  EXPECT_THROW(Tweens::Custom(1, nullptr), std::logic_error);  // no engine: no tween
}


// Receives the value of a tween that some other code starts.
struct Gauge : Component {
  float value = 0;
  int* writes = nullptr;  // counted outside, readable after the gauge is freed
};

struct Poke {
  int n;
};

// Posts a Poke from its Update: the bus handler runs while this component's hook runs.
struct Poster : Component {
  bool posted = false;
  void Update() override {
    if (!posted) EventBus<Poke>::Post({1});
    posted = true;
  }
};

TEST_F(Tweening, AValueTweenIsBoundToTheObjectItWritesIntoNeverToTheComponentThatRuns) {
  struct Case {
    const char* where;
    bool viaBus;  // made in a bus handler while the poster's Update runs; else outside any hook
    bool custom;
  };
  const Case cases[] = {{"outside any hook, as in a click listener", false, false},
                        {"in a bus handler of another component", true, false},
                        {"a custom tween in a bus handler", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    int writes = 0;
    auto* gauge = GameObject::Create("Gauge")->AddComponent<Gauge>();
    gauge->writes = &writes;
    Poster* poster = GameObject::Create("Poster")->AddComponent<Poster>();
    Tween made;
    auto start = [&] {
      auto set = [gauge](float v) {
        gauge->value = v;
        ++*gauge->writes;
      };
      made = c.custom ? Tweens::Custom(gauge, 1.0f, set) : Tweens::To(gauge, 0.0f, 1.0f, 1.0f, set);
    };
    EventBus<Poke>::Clear();
    if (c.viaBus) EventBus<Poke>::Subscribe([&](const Poke&) { start(); });
    else start();
    Step(3);
    ASSERT_TRUE(made.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(gauge->gameObject()));
    // The poster going does not stop it: it writes into the gauge, not into the poster.
    Destroy(poster->gameObject());
    Step(2);
    EXPECT_TRUE(made.IsActive());
    int before = writes;
    EXPECT_GT(before, 0);
    // The gauge going does: nothing writes into its memory or calls anything any more.
    bool called = false;
    made.OnKill([&] { called = true; }).OnComplete([&] { called = true; });
    Destroy(gauge->gameObject());
    Step(80);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(called);
    EXPECT_FALSE(made.IsActive());
    EventBus<Poke>::Clear();
  }
  // A gone target gives no tween; one with no target is bound to nothing.
  auto* gone = GameObject::Create("Gone")->AddComponent<Gauge>();
  Destroy(gone->gameObject());
  LogCapture capture(false);
  EXPECT_FALSE(Tweens::To(gone, 0.0f, 1.0f, 1.0f, [](float) {}).IsActive());
  EXPECT_TRUE(capture.Contains("the target is destroyed"));
  float v = 0;
  Tweens::To(0.0f, 1.0f, 0.1f, [&](float x) { v = x; });
  Step(10);
  EXPECT_EQ(v, 1.0f);
  Step();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Starts a value tween in its first Update, writing into a variable outside it.
class UpdateTweener : public Component {
 public:
  float* out = nullptr;
  bool begun = false;
  void Update() override {
    if (begun) return;
    begun = true;
    Tweens::To(0.0f, 1.0f, 0.5f, [o = out](float v) { *o = v; });
  }
};

TEST_F(Tweening, ATweenMadeInAnUpdateDoesNotDieWithTheComponentThatMadeIt) {
  float out = 0;
  auto* maker = GameObject::Create("A")->AddComponent<UpdateTweener>();
  maker->out = &out;
  Step(2);
  ASSERT_EQ(Tweens::ActiveCount(), 1);
  Destroy(maker->gameObject());
  Step(40);
  EXPECT_EQ(out, 1.0f);
}

}  // namespace
