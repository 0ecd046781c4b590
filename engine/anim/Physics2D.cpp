/*
 * Runs the Box2D world in fixed steps fed by scaled frame time. PhysicsService owns the world and
 * calls Frame once something has registered through Add. When a step is due, Frame first pushes
 * component settings into Box2D, then steps, then copies the results back to the Transforms. Box2D
 * reports joints and fixtures that die with a body through SayGoodbye, which clears the
 * component's pointer to them.
 */
#include "engine/anim/Physics2D.h"

#include <algorithm>

#include "engine/anim/Collider2D.h"
#include "engine/anim/Joint2D.h"
#include "engine/anim/PhysicsWorld.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

namespace {
// Owns the running Engine's world and steps it in the Tweens phase, after particles.
class PhysicsService final : public EngineService {
 public:
  // Shared so that components can keep weak pointers and notice when the world has gone.
  std::shared_ptr<PhysicsWorld> world = std::make_shared<PhysicsWorld>();
  void Step(Phase phase) override {
    // Time starts to count for the world when its first body, collider or joint arrives.
    if (phase == Phase::Tweens && !world->Empty()) world->Frame(Time::DeltaTime());
  }
};

// The callback may add to the list, so the loop goes by index and erases dead entries only at the
// end.
template <class T, class F>
void ForEachAlive(std::vector<Ref<T>>& list, F&& fn) {
  size_t n = list.size();  // ones added meanwhile wait for the next frame
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    if (T* item = list[i].Get()) fn(*item);
    else dead = true;
  }
  if (dead) std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

void AddPhysicsService(ServiceSet& set) { set.Add(std::make_unique<PhysicsService>(), ServiceSet::Steps::Yes); }

std::shared_ptr<PhysicsWorld> PhysicsWorld::Find() {
  auto* service = Engine::FindService<PhysicsService>();
  return service ? service->world : nullptr;
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::Get() { return Engine::GetService<PhysicsService>().world; }

// The ground body has no fixtures and sits at the origin, so its local points equal world points;
// joints without a connected body attach to it.
PhysicsWorld::PhysicsWorld() : world(ToB2(Physics2D::gravity)) {
  world.SetDestructionListener(this);
  b2BodyDef def;
  def.type = b2_staticBody;
  ground = world.CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
  world.SetDestructionListener(nullptr);
  // Gravity is static and outlives this world, so a changed value would otherwise carry over to
  // the next one.
  Physics2D::gravity = Physics2D::kDefaultGravity;
}

void PhysicsWorld::Add(Rigidbody2D* r) { bodies_.emplace_back(r); }
void PhysicsWorld::Add(Collider2D* c) { colliders_.emplace_back(c); }
void PhysicsWorld::Add(Joint2D* j) { joints_.emplace_back(j); }

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
    j->joint_ = nullptr;
    // Without this flag the next Refresh would build a new joint at once, possibly to the ground.
    j->broken_ = true;
  }
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  if (auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) c->fixture_ = nullptr;
}

void PhysicsWorld::Frame(float scaledDelta) {
  accumulator_ += std::max(0.0f, scaledDelta);
  constexpr double kStep = Physics2D::kTimeStep;
  constexpr double kSlack = 1e-7;  // float frame times must still add up to whole steps
  // Below a full step nothing is synced either: at 1/120 s per frame, every second frame does the
  // work.
  if (accumulator_ < kStep - kSlack) return;

  world.SetGravity(ToB2(Physics2D::gravity));
  ForEachAlive(bodies_, [](Rigidbody2D& r) { r.Sync(); });
  ForEachAlive(colliders_, [](Collider2D& c) { c.Refresh(); });
  // Joints come last because Make measures its anchors from the bodies' current poses.
  ForEachAlive(joints_, [](Joint2D& j) { j.Refresh(); });

  int taken = 0;
  while (accumulator_ >= kStep - kSlack && taken < Physics2D::kMaxStepsPerFrame) {
    world.Step(Physics2D::kTimeStep, std::max(1, Physics2D::velocityIterations), std::max(1, Physics2D::positionIterations));
    accumulator_ -= kStep;
    ++taken;
    ++steps;
  }
  // A 0.2 s frame owes 12 steps, runs 5 and forgets the other 7.
  if (taken == Physics2D::kMaxStepsPerFrame) accumulator_ = 0;  // a slow frame drops its backlog
  // The slack allows a step slightly early, which can leave a tiny negative remainder.
  accumulator_ = std::max(0.0, accumulator_);

  ForEachAlive(bodies_, [](Rigidbody2D& r) { r.WriteTransform(); });
}

}  // namespace detail

uint64_t Physics2D::StepCount() {
  auto w = detail::PhysicsWorld::Find();
  return w ? w->steps : 0;
}

int Physics2D::BodyCount() {
  auto w = detail::PhysicsWorld::Find();
  return w ? w->world.GetBodyCount() - 1 : 0;  // the ground is not counted
}

int Physics2D::JointCount() {
  auto w = detail::PhysicsWorld::Find();
  return w ? w->world.GetJointCount() : 0;
}

}  // namespace engine
