/*
 * Checks the 2D physics layer, from bodies and colliders to joints, by building small scenes,
 * stepping the engine and comparing positions and velocities with simple mechanics. Components
 * hold the settings, and a step brings the physics world in line with them, moves the bodies and
 * writes the result back to the transforms. That is why many tests step once after changing a
 * setting before they measure. The numbers rest on a fixed step of 1/60 s, one per normal frame.
 * Gravity is a shared static, so tests with exact expectations set it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Collider2D.h"
#include "engine/anim/Joint2D.h"
#include "engine/anim/Physics2D.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PhysicsTest : public EngineTest {
 protected:
  // The object is placed before the body is added, so the body starts at that position. The mass
  // is set afterwards, as a plain setting on the component.
  static Rigidbody2D* MakeBody(const std::string& name, Vector2 at, float mass = 1) {
    GameObject* g = GameObject::Create(name);
    g->transform()->localPosition = Vector3(at);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    return rb;
  }
  // Where semi-implicit Euler puts a body falling from rest after n steps.
  static float FallAfter(int n, float g) {
    // Each step raises the velocity before it moves the body, so step k covers g * dt * dt * k,
    // and the steps add up to n * (n + 1) / 2 of these. For n = 60 and g = 10 that is 5.083, not
    // the 5 of continuous motion. The result is a positive distance, to be subtracted from the
    // starting height.
    float dt = Physics2D::kTimeStep;
    return g * dt * dt * n * (n + 1) / 2.0f;
  }
};

TEST_F(PhysicsTest, BodyFallsUnderGravityAndItsTransformFollows) {
  Physics2D::gravity = {0, -10};
  Rigidbody2D* rb = MakeBody("Debris", {2, 5});
  // The simulation is flat, so a depth other than zero shows whether writing the body's position
  // back overwrites z.
  rb->transform()->localPosition.z = -1;
  Rigidbody2D* light = MakeBody("Half", {-2, 5});
  light->gravityScale = 0.5f;

  Step(60);
  EXPECT_EQ(Physics2D::StepCount(), 60u);
  Vector3 p = rb->transform()->position();
  EXPECT_NEAR(p.y, 5 - FallAfter(60, 10), 1e-3f);
  EXPECT_NEAR(p.x, 2, 1e-5f);
  EXPECT_FLOAT_EQ(p.z, -1);  // depth is left alone
  EXPECT_NEAR(rb->velocity().y, -10, 1e-3f);
  EXPECT_NEAR(rb->position().y, p.y, 1e-5f);
  EXPECT_NEAR(light->transform()->position().y, 5 - FallAfter(60, 5), 1e-3f);
}

TEST_F(PhysicsTest, StepsAreFixedAndFollowTheScaledFrameTime) {
  Rigidbody2D* rb = MakeBody("Debris", {0, 0});
  Step(1);
  EXPECT_EQ(Physics2D::StepCount(), 1u);
  // With the time scale at 0 frames still run, but no physics time builds up and the step count
  // stands still.
  Time::SetTimeScale(0);
  Step(10);
  EXPECT_EQ(Physics2D::StepCount(), 1u);
  float y = rb->transform()->position().y;
  Time::SetTimeScale(0.5f);
  // Each frame brings half a step's worth of time, so the remainder must be kept between frames: 4
  // frames make 2 steps, and the count goes from 1 to 3.
  Step(4);  // two steps' worth
  EXPECT_EQ(Physics2D::StepCount(), 3u);
  Time::SetTimeScale(1);
  Eng().Step(1.0 / 30);  // a long frame runs two steps
  EXPECT_EQ(Physics2D::StepCount(), 5u);
  // One second would be 60 steps. The cap bounds the work of a single frame, at the price of the
  // simulation falling behind.
  Eng().Step(1.0);  // a very slow one runs no more than the cap
  EXPECT_EQ(Physics2D::StepCount(), 5u + Physics2D::kMaxStepsPerFrame);
  EXPECT_LT(rb->transform()->position().y, y);
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocity) {
  Physics2D::gravity = {0, 0};
  Rigidbody2D* a = MakeBody("A", {0, 0}, 2);
  a->AddForce({2, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(a->velocity().x, 1, 1e-5f);  // at once: impulse / mass
  Step(60);
  EXPECT_NEAR(a->transform()->position().x, 1, 1e-3f);

  Rigidbody2D* b = MakeBody("B", {0, 3}, 0.5f);
  b->AddForce({0, 3});  // over the next step only
  // The force adds 3 / 0.5 / 60 = 0.1 to the velocity in this step. It is used up by it, so the
  // second step leaves the velocity unchanged.
  Step(1);
  EXPECT_NEAR(b->velocity().y, 3 / 0.5f * Physics2D::kTimeStep, 1e-4f);
  Step(1);
  EXPECT_NEAR(b->velocity().y, 3 / 0.5f * Physics2D::kTimeStep, 1e-4f);

  Rigidbody2D* c = MakeBody("C", {5, 0});
  c->gameObject()->AddComponent<BoxCollider2D>();
  c->angularDrag = 0;
  c->AddTorque(1, ForceMode2D::Impulse);
  EXPECT_GT(c->angularVelocity(), 0);
  Rigidbody2D* d = MakeBody("D", {8, 0});
  d->gameObject()->AddComponent<BoxCollider2D>();
  // The point lies 0.5 to the right of the centre, so an upward push turns the body
  // counterclockwise, which is the positive direction. The linear part is the full impulse / mass,
  // here 1.
  d->AddForceAtPosition({0, 1}, {8.5f, 0}, ForceMode2D::Impulse);  // off centre: it turns too
  EXPECT_NEAR(d->velocity().y, 1, 1e-4f);
  EXPECT_GT(d->angularVelocity(), 0);

  d->SetVelocity({0, 0});
  // Angular velocity is in degrees per second: 90 turns the body by 1.5 degrees in one step. The
  // transform has to show the same angle as the body.
  d->SetAngularVelocity(90);
  Step(1);
  EXPECT_NEAR(d->rotation(), 90 * Physics2D::kTimeStep, 0.05f);
  EXPECT_NEAR(d->transform()->rotation().AngleAboutZ(), d->rotation(), 1e-3f);
}

TEST_F(PhysicsTest, MassIsTheSettingWhateverTheColliders) {
  Physics2D::gravity = {0, 0};
  Rigidbody2D* big = MakeBody("Big", {0, 0}, 2);
  // The box has an area of 16 and the circle below about 0.03. If mass came from the shapes, the
  // same impulse would give very different velocities instead of 4 / 2 = 2 for both.
  big->gameObject()->AddComponent<BoxCollider2D>()->size = {4, 4};
  Rigidbody2D* small = MakeBody("Small", {10, 0}, 2);
  small->gameObject()->AddComponent<CircleCollider2D>()->radius = 0.1f;
  Step(1);  // the new sizes are built
  big->AddForce({4, 0}, ForceMode2D::Impulse);
  small->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(big->velocity().x, 2, 1e-4f);
  EXPECT_NEAR(small->velocity().x, 2, 1e-4f);
  big->mass = 4;
  // The changed mass is stepped in before the next impulse, which then gives 4 / 4 = 1.
  Step(1);
  big->SetVelocity({0, 0});
  big->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(big->velocity().x, 1, 1e-4f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  Physics2D::gravity = {0, 0};
  Rigidbody2D* rb = MakeBody("Piece", {0, 0});
  rb->SetVelocity({1, 0});
  Step(30);
  // A transform moved from outside wins over the body's own position at the next step. The
  // velocity is kept and not derived from the jump, so the body ends one step's travel, 1/60,
  // beyond x = 10.
  rb->transform()->SetPosition({10, 10, 0});
  Step(1);
  EXPECT_NEAR(rb->position().x, 10 + Physics2D::kTimeStep, 1e-4f);
  EXPECT_NEAR(rb->position().y, 10, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesIgnoreGravityAndDynamicOnesLandOnColliders) {
  Physics2D::gravity = {0, -10};
  Rigidbody2D* kin = MakeBody("Kinematic", {0, 0});
  kin->bodyType = RigidbodyType2D::Kinematic;
  // A kinematic body ignores gravity but follows its own velocity: 120 steps at 1 unit per second
  // make 2 units.
  kin->SetVelocity({0, 1});
  Rigidbody2D* fixed = MakeBody("Static", {5, 0});
  fixed->bodyType = RigidbodyType2D::Static;

  // A floor without a rigid body is a static obstacle.
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->localPosition = {20, 0, 0};
  floor->AddComponent<BoxCollider2D>()->size = {10, 1};
  Rigidbody2D* box = MakeBody("Box", {20, 3});
  box->gameObject()->AddComponent<BoxCollider2D>();

  Step(120);
  EXPECT_NEAR(kin->transform()->position().y, 2, 1e-3f);
  EXPECT_NEAR(fixed->transform()->position().y, 0, 1e-6f);
  // Resting on the floor: centre half a unit above its top.
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->velocity().y, 0, 0.05f);

  // Move the floor away and the box falls again.
  floor->transform()->localPosition = {20, -10, 0};
  // The box has come to rest by now, so this also shows that a resting body starts moving again
  // when its support is gone. A collider without a rigid body follows its transform as well.
  Step(30);
  EXPECT_LT(box->transform()->position().y, 0.5f);
}

TEST_F(PhysicsTest, HingeKeepsItsAnchorDistanceAndLimits) {
  Physics2D::gravity = {0, -10};
  // A pendulum one unit from a fixed point in the world, let go horizontally.
  Rigidbody2D* bob = MakeBody("Bob", {1, 0});
  bob->angularDrag = 0;
  auto* hinge = bob->gameObject()->AddComponent<HingeJoint2D>();
  // The anchor is in the body's own space: with the body at (1, 0) it lies on the world's origin,
  // which is why connectedAnchor is filled in with 0.
  hinge->anchor = {-1, 0};
  Step(1);
  EXPECT_TRUE(hinge->IsConnected());
  EXPECT_NEAR(hinge->connectedAnchor.x, 0, 1e-5f);  // filled in, world space without a body
  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    Vector3 p = bob->transform()->position();
    // The joint is solved step by step and may give a little, so the distance is checked in every
    // frame with a tolerance of 2 percent.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 1.0f, 0.02f) << "frame " << i;
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(lowest, -0.95f);  // it swung through the bottom

  // The same with limits: it may turn at most 30 degrees each way.
  Rigidbody2D* limited = MakeBody("Limited", {11, 0});
  auto* h2 = limited->gameObject()->AddComponent<HingeJoint2D>();
  // This puts the pivot at (10, 0), well away from the first pendulum.
  h2->anchor = {-1, 0};
  h2->useLimits = true;
  h2->limits = {-30, 30};
  for (int i = 0; i < 120; ++i) {
    Step();
    // Limits and joint angle are in degrees. The solver may overshoot a limit slightly, hence the
    // 1.5 degrees of slack.
    EXPECT_GE(h2->jointAngle(), -31.5f) << "frame " << i;
    EXPECT_LE(h2->jointAngle(), 31.5f) << "frame " << i;
  }
  EXPECT_NEAR(h2->jointAngle(), -30, 2);  // hanging against the lower limit
  Vector3 p = limited->transform()->position();
  // Gravity turns the body clockwise, so it stops at -30 degrees: cos 30 = 0.866 to the right of
  // the pivot and sin 30 = 0.5 below it.
  EXPECT_NEAR(p.x, 10 + std::cos(30 * Mathf::Deg2Rad), 0.03f);
  EXPECT_NEAR(p.y, -std::sin(30 * Mathf::Deg2Rad), 0.03f);
}

TEST_F(PhysicsTest, ChainOfHingedLinksHangsBelowItsAnchor) {
  Physics2D::gravity = {0, -9.81f};
  constexpr int kLinks = 6;
  constexpr float kLength = 0.375f;
  Rigidbody2D* top = MakeBody("Container", {0, 0});
  top->bodyType = RigidbodyType2D::Kinematic;
  // Laid out sideways: gravity has to swing them down.
  Rigidbody2D* previous = top;
  std::vector<Rigidbody2D*> links;
  for (int i = 0; i < kLinks; ++i) {
    // The links lie end to end: the first is centred at 0.1875, the second at 0.5625. Each anchor
    // is the link's left end, which meets the right end of the link before it, or the centre of
    // the top body for the first.
    Rigidbody2D* link = MakeBody("Link" + std::to_string(i), {(i + 0.5f) * kLength, 0}, 0.1f);
    link->drag = 0.8f;
    link->angularDrag = 0.8f;
    link->gameObject()->AddComponent<BoxCollider2D>()->size = {kLength, 0.05f};
    auto* hinge = link->gameObject()->AddComponent<HingeJoint2D>();
    hinge->connectedBody = previous;
    hinge->anchor = {-kLength / 2, 0};
    previous = link;
    links.push_back(link);
  }
  // The drag on the links takes the energy out of the swing, and 15 seconds give the chain time to
  // come to rest.
  Step(60 * 15);
  EXPECT_EQ(Physics2D::JointCount(), kLinks);
  for (int i = 0; i < kLinks; ++i) {
    Vector3 p = links[i]->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.05f) << "link " << i;
    EXPECT_NEAR(p.y, -(i + 0.5f) * kLength, 0.05f) << "link " << i;
    // A hanging link may have turned either way, so the shortest angle from 0 is taken without its
    // sign. The last link's centre hangs 5.5 * 0.375 = 2.0625 below the top.
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(0, links[i]->rotation())), 90, 3) << "link " << i;
  }
}

TEST_F(PhysicsTest, DistanceJointKeepsTheDistanceOrActsAsARope) {
  Physics2D::gravity = {0, -10};
  Rigidbody2D* anchor = MakeBody("Anchor", {0, 0});
  anchor->bodyType = RigidbodyType2D::Static;
  Rigidbody2D* rod = MakeBody("Rod", {2, 0});
  auto* dj = rod->gameObject()->AddComponent<DistanceJoint2D>();
  dj->connectedBody = anchor;
  Rigidbody2D* rope = MakeBody("Rope", {-0.5f, 0});
  auto* rj = rope->gameObject()->AddComponent<DistanceJoint2D>();
  rj->connectedBody = anchor;
  // With automatic distance on, the length would come from the starting gap, as it does for the
  // rod. The rope needs to be longer than its gap of 0.5 to have slack.
  rj->autoConfigureDistance = false;
  rj->distance = 1.5f;
  rj->maxDistanceOnly = true;
  for (int i = 0; i < 90; ++i) {
    Step();
    EXPECT_NEAR(Vector2::Distance(rod->position(), {0, 0}), 2, 0.03f) << "frame " << i;
    // The rod is held at 2 in both directions, whereas the rope has just an upper bound and may
    // come closer.
    EXPECT_LE(Vector2::Distance(rope->position(), {0, 0}), 1.53f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(dj->distance, 2);  // filled in from where it was made
  // The rope let it fall free, then caught it and swings it in.
  EXPECT_NEAR(Vector2::Distance(rope->position(), {0, 0}), 1.5f, 0.03f);
  EXPECT_GT(rope->position().x, -0.45f);
}

TEST_F(PhysicsTest, DestroyingObjectsRemovesTheirBodiesAndBreaksJoints) {
  Rigidbody2D* a = MakeBody("A", {0, 0});
  a->bodyType = RigidbodyType2D::Kinematic;
  Rigidbody2D* b = MakeBody("B", {1, 0});
  b->gameObject()->AddComponent<CircleCollider2D>();
  auto* hinge = b->gameObject()->AddComponent<HingeJoint2D>();
  hinge->connectedBody = a;
  Rigidbody2D* c = MakeBody("C", {2, 0});
  auto* hc = c->gameObject()->AddComponent<HingeJoint2D>();
  hc->connectedBody = b;
  Step(5);
  EXPECT_EQ(Physics2D::BodyCount(), 3);
  EXPECT_EQ(Physics2D::JointCount(), 2);

  // Both joints touch B, one as its own and one as C's connected body, so both go with it. The
  // counts drop at once, without a step.
  Destroy(b->gameObject());
  EXPECT_EQ(Physics2D::BodyCount(), 2);
  EXPECT_EQ(Physics2D::JointCount(), 0);
  EXPECT_FALSE(hc->IsConnected());
  float y = c->transform()->position().y;
  Step(30);  // C falls free and stays broken
  EXPECT_FALSE(hc->IsConnected());
  EXPECT_LT(c->transform()->position().y, y - 0.5f);

  // Connecting it to something alive makes the joint again.
  hc->connectedBody = a;
  // A new connected body is picked up at the next step, so the joint is not there right after the
  // assignment.
  Step(1);
  EXPECT_TRUE(hc->IsConnected());

  // Removing only the rigid body leaves its collider as a static obstacle.
  Rigidbody2D* d = MakeBody("D", {20, 0});
  auto* box = d->gameObject()->AddComponent<BoxCollider2D>();
  Step(1);
  EXPECT_EQ(box->attachedRigidbody(), d);
  Destroy(d);
  // The shape goes together with the body it was attached to. The next step builds it again on a
  // static body, so for a moment the collider has no shape.
  EXPECT_FALSE(box->HasShape());
  Step(1);
  EXPECT_TRUE(box->HasShape());
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::BodyCount(), 3);  // A, C and the box's own static body
}

TEST_F(PhysicsTest, InactiveOrUnsimulatedBodiesHoldStill) {
  Rigidbody2D* rb = MakeBody("Held", {0, 0});
  // The body keeps its place without being simulated, and falls once simulation is switched on.
  rb->simulated = false;
  Step(10);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, 0);
  rb->simulated = true;
  Step(10);
  float y = rb->transform()->position().y;
  EXPECT_LT(y, 0);
  rb->gameObject()->SetActive(false);
  Step(10);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, y);
  // The body continues from where it was held, so one step is enough to take it below y.
  rb->gameObject()->SetActive(true);
  Step(1);
  EXPECT_LT(rb->transform()->position().y, y);
}

TEST_F(PhysicsTest, TemplatesBuildBodiesCollidersAndJoints) {
  auto t = Template::FromText(R"({ "name": "Plaid", "children": [
      { "name": "Top", "transform": { "position": [0, 0] },
        "components": [ { "type": "Rigidbody2D", "bodyType": "Static" } ] },
      { "name": "Link", "transform": { "position": [0, -0.5] },
        "components": [ { "type": "Rigidbody2D", "mass": 0.2, "angularDrag": 1 },
                        { "type": "BoxCollider2D", "size": [0.1, 0.5] },
                        { "type": "HingeJoint2D", "connectedBody": "Top", "anchor": [0, 0.25],
                          "useLimits": true, "limits": { "min": -20, "max": 20 } } ] },
      { "name": "Badge", "transform": { "position": [0, -1] },
        "components": [ { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.25 },
                        { "type": "DistanceJoint2D", "connectedBody": "Link" } ] } ] })",
                              "plaid.json");
  // The joints name their connected bodies, and these names are resolved to the other children of
  // the same template. Both joints exist as soon as this returns, before any step.
  GameObject* root = Instantiate(*t);
  auto* link = root->transform()->Find("Link")->gameObject()->GetComponent<Rigidbody2D>();
  auto* hinge = link->GetComponent<HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->connectedBody.Get(), root->transform()->Find("Top")->gameObject()->GetComponent<Rigidbody2D>());
  EXPECT_TRUE(hinge->IsConnected());
  EXPECT_FLOAT_EQ(hinge->limits.max, 20);
  EXPECT_EQ(link->mass, 0.2f);
  EXPECT_EQ(Physics2D::BodyCount(), 3);
  EXPECT_EQ(Physics2D::JointCount(), 2);
  Step(60);
  // It hangs straight below the top.
  EXPECT_NEAR(link->transform()->position().x, 0, 1e-3f);
  // The anchor puts the pivot at -0.5 + 0.25 = -0.25, right above the link's centre, so the link
  // is already at rest and should stay near its starting height.
  EXPECT_NEAR(link->transform()->position().y, -0.5f, 0.02f);

  auto bad = Template::FromText(R"({ "name": "Bad", "components": [ { "type": "Rigidbody2D", "bodyType": "Floating" } ] })",
                                "bad.json");
  // The unknown body type gets through the parsing and is rejected when the template is
  // instantiated.
  EXPECT_THROW(Instantiate(*bad), TemplateError);
}

TEST_F(PhysicsTest, JointWithoutARigidBodySaysSo) {
  // The capture starts before the joint is made, so it catches the message whether it comes on
  // creation or during a step.
  LogCapture log(false);
  GameObject* g = GameObject::Create("Loose");
  auto* hinge = g->AddComponent<HingeJoint2D>();
  Step(2);
  EXPECT_FALSE(hinge->IsConnected());
  EXPECT_TRUE(log.Contains("needs a Rigidbody2D"));
}

// This test makes its own engines and so does not use the fixture. Repeating the round shows that
// nothing carries over: each new engine starts with no bodies and counts its steps from zero.
TEST(PhysicsEngineTest, EachEngineHasItsOwnWorldAndGravityIsResetWhenItGoes) {
  for (int round = 0; round < 3; ++round) {
    Engine e;
    SceneManager::CreateScene("World");
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    Physics2D::gravity = {0, -1};
    GameObject* g = GameObject::Create("Body");
    auto* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>();
    auto* other = GameObject::Create("Other")->AddComponent<Rigidbody2D>();
    // The hinge ties two live bodies together, so the engine has to take down a world whose
    // joints, shapes and bodies still refer to each other.
    g->AddComponent<HingeJoint2D>()->connectedBody = other;
    e.StepFrames(3);
    EXPECT_EQ(Physics2D::StepCount(), 3u);
    EXPECT_TRUE(rb->HasBody());
    // The Engine goes with live bodies, shapes and joints.
  }
  // Gravity was -1 in each round and is static, so it would outlive the engine if the teardown did
  // not restore the default.
  EXPECT_EQ(Physics2D::gravity, Physics2D::kDefaultGravity);
}

}  // namespace
