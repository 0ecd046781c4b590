// The Box2D world of the running Engine and the components that live in it (engine only).
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"

namespace engine {

class Rigidbody2D;
class Collider2D;
class Joint2D;

namespace detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// The physics service of the running Engine: owns the world and steps it.
void AddPhysicsService(ServiceSet& set);

class PhysicsWorld final : public b2DestructionListener {
 public:
  // The running Engine's world; throws without an Engine.
  static std::shared_ptr<PhysicsWorld> Get();
  // The running Engine's world if it has one.
  static std::shared_ptr<PhysicsWorld> Find();

  PhysicsWorld();
  ~PhysicsWorld() override;

  void Add(Rigidbody2D* r);
  void Add(Collider2D* c);
  void Add(Joint2D* j);

  // One frame: settings in, fixed steps, positions out.
  void Frame(float scaledDelta);
  // Nothing lives in the world yet: the frame has nothing to step.
  bool Empty() const { return bodies_.empty() && colliders_.empty() && joints_.empty(); }

  b2World world;
  b2Body* ground = nullptr;  // fixed point of joints without a connected body
  uint64_t steps = 0;

 private:
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  double accumulator_ = 0;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Ref<Joint2D>> joints_;
};

}  // namespace detail
}  // namespace engine
