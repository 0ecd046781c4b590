/*
 * Checks the particle system by stepping the engine frame by frame and comparing counts, states,
 * colours and draw calls with values worked out by hand. The expected numbers rest on frames of
 * 1/60 s, so 0.5 s is frame 30. A test usually takes a silenced system from the fixture, sets the
 * fields it needs, then either calls Play and steps, or calls Emit and looks at the particles at
 * once. Rendering is checked through a surface that records draw calls, with pixel positions
 * derived from the camera's size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Particles.h"
#include "engine/anim/Physics2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticlesTest : public EngineTest {
 protected:
  // A system that does nothing until told, with long-lived particles.
  static ParticleSystem* MakeSystem(const std::string& name = "Sparks", Vector3 at = {}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->localPosition = at;
    auto* p = g->AddComponent<ParticleSystem>();
    // Adding the component already starts it, because playOnAwake is on by default, so it is
    // stopped and cleared before the settings change. With the rate at 0 and a life of 5 s, the
    // particles in a test come from what that test sets or emits.
    p->Stop(true);
    p->rateOverTime = 0;
    p->startLifetime = 5;
    return p;
  }
  // Steps one frame at a time and notes the count after each.
  std::vector<int> Counts(ParticleSystem* p, int frames) {
    std::vector<int> out;
    // out[i] holds the count after frame i + 1, so an index in the tests is one below its frame
    // number.
    for (int i = 0; i < frames; ++i) {
      Step();
      out.push_back(p->particleCount());
    }
    return out;
  }
};

TEST_F(ParticlesTest, RateOverTimeEmitsOnScheduleWithFractionsCarried) {
  ParticleSystem* p = MakeSystem();
  p->rateOverTime = 10;
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_TRUE(p->isEmitting());
  // 10 per second is 1/6 of a particle per frame, so the fraction has to carry over between frames
  // or none would be born. With a life of 5 s nothing dies in these 2 s, and the count equals the
  // total born.
  std::vector<int> counts = Counts(p, 120);
  EXPECT_EQ(counts[4], 0);  // 5 frames: 0.83 due
  EXPECT_EQ(counts[5], 1);  // 6 frames: the first
  EXPECT_EQ(counts[59], 10);
  EXPECT_EQ(counts[119], 20);
  EXPECT_NEAR(p->time(), 2.0f, 1e-4f);
}

TEST_F(ParticlesTest, BurstsFireAtTheirTimesInEveryCycle) {
  ParticleSystem* p = MakeSystem();
  p->duration = 1;
  p->loop = true;
  p->startLifetime = 0.2f;  // 12 frames
  p->bursts = {{0, 5}, {0.5f, 3}};
  p->Play();
  // The 5 from frame 1 are gone at frame 13 and the 3 from frame 30 at frame 42, so each burst
  // shows up on an empty system and its count stands alone.
  std::vector<int> c = Counts(p, 100);
  EXPECT_EQ(c[0], 5);   // frame 1
  EXPECT_EQ(c[11], 5);  // frame 12: still alive
  EXPECT_EQ(c[12], 0);  // frame 13: 0.2 s old
  EXPECT_EQ(c[28], 0);
  EXPECT_EQ(c[29], 3);  // frame 30: t = 0.5
  EXPECT_EQ(c[58], 0);
  EXPECT_EQ(c[59], 5);  // frame 60: t = 1, the next cycle's first burst
  EXPECT_EQ(c[89], 3);  // frame 90: its second
  EXPECT_TRUE(p->isEmitting());
}

TEST_F(ParticlesTest, NonLoopingSystemStopsEmittingAfterItsDurationThenStopsPlaying) {
  ParticleSystem* p = MakeSystem();
  p->duration = 0.5f;
  p->loop = false;
  p->rateOverTime = 20;
  p->startLifetime = 0.25f;
  p->Play();
  // 20 per second is one particle every 3 frames, the last at frame 30. Each lives 15 frames, so
  // frame 30 still has those born at frames 18, 21, 24, 27 and 30, which makes 5.
  Step(29);
  EXPECT_TRUE(p->isEmitting());
  Step(1);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());  // its particles live on
  EXPECT_EQ(p->particleCount(), 5);
  Step(14);
  EXPECT_TRUE(p->isPlaying());
  Step(1);  // the last one, born at 0.5 s, is 0.25 s old
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isStopped());
  Step(60);
  EXPECT_EQ(p->particleCount(), 0);

  // Play runs a new cycle.
  p->Play();
  // The same 5 after the same 30 frames show that the new cycle starts at time zero, not at the
  // spent end of the old one.
  Step(30);
  EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticlesTest, StopLetsLiveParticlesDieAndClearRemovesThemAtOnce) {
  ParticleSystem* p = MakeSystem();
  p->rateOverTime = 30;
  p->startLifetime = 1;
  p->Play();
  Step(30);
  ASSERT_EQ(p->particleCount(), 15);
  p->Stop();
  // Stop leaves a state between playing and stopped: emission has ended, but isStopped turns true
  // only when the last particle is gone. This differs from a system whose duration runs out, which
  // still counts as playing while its particles live.
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
  EXPECT_FALSE(p->isStopped());
  // Born every other frame from frame 2 to 30; each lives 60 frames.
  Step(31);
  EXPECT_EQ(p->particleCount(), 15);
  Step(1);
  EXPECT_EQ(p->particleCount(), 14);
  // This reaches frame 89. The particles born at frames 2 to 28 died at frames 62 to 88, so the
  // one from frame 30 has a single frame left.
  Step(27);
  EXPECT_EQ(p->particleCount(), 1);
  Step(1);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isStopped());

  p->Play();
  Step(30);
  EXPECT_EQ(p->particleCount(), 15);
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);
  Step(10);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticlesTest, SeededRunsRepeatExactlyAndDrawsStayInTheirRanges) {
  auto run = [&](uint64_t seed) {
    // The seed is set before the system is made, so any draw made from creation onwards repeats
    // too.
    Random::Seed(seed);
    ParticleSystem* p = MakeSystem("Run", {1, 2, 0});
    p->startLifetime = {0.5f, 1.0f};
    p->startSpeed = {1, 3};
    p->startSize = {0.1f, 0.2f};
    p->shapeRadius = 0.5f;
    p->bursts = {{0, 40}};
    p->Play();
    Step(1);
    // The particles are copied out before the system is destroyed. Destroying it keeps it from
    // being stepped along with the next run's system.
    std::vector<Particle> out = p->particles();
    Destroy(p->gameObject());
    return out;
  };
  std::vector<Particle> a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 40u);
  ASSERT_EQ(b.size(), 40u);
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    EXPECT_GE(a[i].lifetime, 0.5f);
    EXPECT_LE(a[i].lifetime, 1.0f);
    EXPECT_GE(a[i].size, 0.1f);
    EXPECT_LE(a[i].size, 0.2f);
    // Speed is recomputed from the velocity's components and so gets a small tolerance, while
    // lifetime and size are compared with their exact limits.
    float speed = a[i].velocity.Magnitude();
    EXPECT_GE(speed, 1 - 1e-4f);
    EXPECT_LE(speed, 3 + 1e-4f);
    // Born within the radius; it has not moved yet in its first frame.
    EXPECT_LE(Vector2::Distance(a[i].position.xy(), {1, 2}), 0.5f + 1e-4f);
    differs = differs || !(a[i].position == c[i].position);
  }
  EXPECT_TRUE(differs);
}

TEST_F(ParticlesTest, SpreadAndDirectionAimTheParticlesAndGravityPullsThem) {
  Physics2D::gravity = {0, -10};
  ParticleSystem* up = MakeSystem("Up");
  up->direction = 90;
  up->spread = 0;
  up->startSpeed = 2;
  // Emit creates its particles at once, so their starting velocities can be read without a step.
  // Direction is in degrees from the x axis, which makes 90 straight up.
  up->Emit(3);
  for (const Particle& q : up->particles()) {
    EXPECT_NEAR(q.velocity.x, 0, 1e-5f);
    EXPECT_NEAR(q.velocity.y, 2, 1e-5f);
  }
  ParticleSystem* cone = MakeSystem("Cone");
  cone->direction = 0;
  // The spread is the full angle of the cone: 60 allows 30 degrees to either side of the
  // direction.
  cone->spread = 60;
  cone->Emit(50);
  for (const Particle& q : cone->particles())
    EXPECT_LE(std::fabs(std::atan2(q.velocity.y, q.velocity.x) * Mathf::Rad2Deg), 30.0f + 1e-3f);

  ParticleSystem* drop = MakeSystem("Drop");
  drop->startSpeed = 0;
  drop->gravityModifier = 0.5f;
  drop->Emit(1);
  Step(60);
  float dt = 1.0f / 60;
  // Half of gravity 10 gives 5. Velocity is updated before position, so frame k moves the particle
  // by 5 * dt * dt * k, and the sum over 60 frames is 5 * 1830 / 3600, about 2.54 rather than the
  // 2.5 of continuous motion.
  EXPECT_NEAR(drop->particles()[0].position.y, -5 * dt * dt * 60 * 61 / 2, 1e-3f);
}

TEST_F(ParticlesTest, EmissionSwitchAndEmitAndTheParticleCap) {
  ParticleSystem* p = MakeSystem();
  p->rateOverTime = 60;
  p->bursts = {{0, 10}};
  p->emissionEnabled = false;
  p->Play();
  // Time runs on while emission is off, so the burst at time 0 passes unused, and the skipped
  // particles are not made up for later.
  Step(30);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isEmitting());  // still inside its emission time
  p->Emit(4);  // works with emission off
  EXPECT_EQ(p->particleCount(), 4);
  p->emissionEnabled = true;
  Step(30);
  EXPECT_EQ(p->particleCount(), 4 + 30);  // the burst's moment has passed

  p->maxParticles = 40;
  // 34 are alive, so just 6 of the 100 fit under the cap. The 10 that the rate would add in the
  // next 10 frames are held back too.
  p->Emit(100);
  EXPECT_EQ(p->particleCount(), 40);
  Step(10);
  EXPECT_EQ(p->particleCount(), 40);
}

TEST_F(ParticlesTest, ColourFollowsTheGradientOverEachLife) {
  ParticleSystem* p = MakeSystem();
  p->startColor = Color(1, 0.5f, 1, 1);
  EXPECT_EQ(p->ColorAt(0.3f), p->startColor);
  p->colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {0.5f, Color(1, 0, 1, 1)}, {1, Color(1, 0, 1, 0)}};
  Color mid = p->ColorAt(0.25f);
  // The gradient multiplies the start colour: a quarter through life its green is halfway from 1
  // to 0, and 0.5 times the start's 0.5 gives 0.25.
  EXPECT_NEAR(mid.g, 0.5f * 0.5f, 1e-5f);
  EXPECT_NEAR(mid.a, 1, 1e-5f);
  Color late = p->ColorAt(0.75f);
  EXPECT_NEAR(late.g, 0, 1e-5f);
  EXPECT_NEAR(late.a, 0.5f, 1e-5f);
  // Ages outside 0 to 1 take the colour of the nearest end key.
  EXPECT_NEAR(p->ColorAt(2).a, 0, 1e-5f);
  EXPECT_NEAR(p->ColorAt(-1).g, 0.5f, 1e-5f);
}

TEST_F(ParticlesTest, DisablingClearsAndEnablingPlaysAgainAndChildrenFollow) {
  GameObject* root = GameObject::Create("Effect");
  auto* parent = root->AddComponent<ParticleSystem>();
  GameObject* child = GameObject::Create("Trail", root->transform());
  auto* sub = child->AddComponent<ParticleSystem>();
  EXPECT_TRUE(parent->isPlaying());  // playOnAwake
  EXPECT_TRUE(sub->isPlaying());
  Step(30);
  EXPECT_EQ(parent->particleCount(), 5);

  // Stop, Play and the clearing flag reach systems on child objects as well.
  parent->Stop(true);
  EXPECT_FALSE(sub->isPlaying());
  EXPECT_EQ(sub->particleCount(), 0);
  parent->Play();
  EXPECT_TRUE(sub->isPlaying());
  Step(30);

  root->SetActive(false);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_FALSE(sub->isPlaying());
  Step(10);
  root->SetActive(true);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(sub->isPlaying());
  // Activating the object again restarts the system from zero; it does not resume where it was.
  EXPECT_EQ(parent->time(), 0);

  parent->playOnAwake = false;
  parent->SetEnabled(false);
  parent->SetEnabled(true);
  EXPECT_FALSE(parent->isPlaying());
  Destroy(root);
  Step(2);
}

// Takes the place of a real drawing surface and keeps the calls in the order they came, which is
// how the test sees the sorting.
class RecordingSurface final : public IDrawSurface {
 public:
  struct Call {
    std::string sprite;
    Vector2 at, size;
    Color tint;
  };
  int Width() const override { return 1080; }
  int Height() const override { return 1920; }
  void Clear(Color) override {}
  // The corners are turned into centre and size, so rectangles and sprites can be checked in the
  // same form.
  void FillRect(Vector2 min, Vector2 max, Color c) override { calls.push_back({"", (min + max) * 0.5f, max - min, c}); }
  void DrawSprite(std::string_view sprite, Vector2 at, Vector2 sizePx, float, bool, bool, Color tint) override {
    calls.push_back({std::string(sprite), at, sizePx, tint});
  }
  void* NativeRenderer() override { return nullptr; }
  std::vector<Call> calls;
};

TEST_F(ParticlesTest, ParticlesAreDrawnAsTintedSpritesThroughTheMainCamera) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 192 px per unit on 1080x1920

  ParticleSystem* sparks = MakeSystem("Sparks", {1, 0, 0});
  sparks->sprite = "Spark";
  sparks->startSpeed = 0;
  sparks->startSize = 0.5f;
  sparks->startColor = Color(1, 0, 0, 0.5f);
  sparks->Emit(1);
  ParticleSystem* dust = MakeSystem("Dust", {0, -1, 0});
  dust->startSpeed = 0;
  dust->startSize = 0.25f;
  dust->sortingOrder = -1;  // drawn before the sparks
  dust->Emit(1);
  ParticleSystem* faded = MakeSystem("Faded");
  faded->startColor = Color(1, 1, 1, 0);
  faded->Emit(1);

  RecordingSurface surface;
  Graphics::RenderFrame(surface);
  // Three systems have a particle but two calls arrive: the one with zero alpha is skipped. The
  // dust comes first through its sorting order, although it was made after the sparks.
  ASSERT_EQ(surface.calls.size(), 2u);
  EXPECT_EQ(surface.calls[0].sprite, "");  // no sprite: a plain square
  // One unit is 1920 / (2 * 5) = 192 px. The dust lies one unit below the centre and its y is
  // smaller than 960, so y grows upwards on the surface.
  EXPECT_NEAR(surface.calls[0].at.y, 960 - 192, 1e-2f);
  EXPECT_NEAR(surface.calls[0].size.x, 48, 1e-2f);
  EXPECT_EQ(surface.calls[1].sprite, "Spark");
  EXPECT_NEAR(surface.calls[1].at.x, 540 + 192, 1e-2f);
  EXPECT_NEAR(surface.calls[1].at.y, 960, 1e-2f);
  EXPECT_NEAR(surface.calls[1].size.y, 96, 1e-2f);
  EXPECT_EQ(surface.calls[1].tint, Color(1, 0, 0, 0.5f));
}

TEST_F(ParticlesTest, TemplatesSetEveryField) {
  auto t = Template::FromText(R"({ "name": "Confetti", "components": [
      { "type": "ParticleSystem", "sprite": "Confetti", "duration": 1, "loop": false, "playOnAwake": false,
        "rateOverTime": 0, "bursts": [ { "time": 0.25, "count": 12 } ], "startLifetime": [0.4, 0.6],
        "startSpeed": 3, "startSize": 0.15, "gravityModifier": 1, "spread": 90, "maxParticles": 50,
        "colorOverLifetime": [ { "time": 0, "color": "#FFFFFFFF" }, { "time": 1, "color": "#FFFFFF00" } ] } ] })",
                              "confetti.json");
  // A pair in the template becomes a range, and a lone number a range of that one value, as with
  // startSpeed.
  GameObject* g = Instantiate(*t);
  auto* p = g->GetComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->startLifetime, ParticleRange(0.4f, 0.6f));
  EXPECT_EQ(p->startSpeed, ParticleRange(3));
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_EQ(p->bursts[0].count, 12);
  ASSERT_EQ(p->colorOverLifetime.size(), 2u);
  EXPECT_FLOAT_EQ(p->colorOverLifetime[1].color.a, 0);
  p->Play();
  // The burst at 0.25 s falls on frame 15, and the shortest life of 0.4 s keeps all 12 alive.
  Step(15);
  EXPECT_EQ(p->particleCount(), 12);

  auto bad = Template::FromText(R"({ "name": "Bad", "components": [ { "type": "ParticleSystem", "startSpeed": [1] } ] })",
                                "bad.json");
  // The text itself parses; the one-element range is rejected when the template is instantiated.
  EXPECT_THROW(Instantiate(*bad), TemplateError);
}

}  // namespace
