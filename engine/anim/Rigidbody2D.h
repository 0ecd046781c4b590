// A body that physics moves: dynamic (forces and gravity), kinematic (moved by its velocity
// only) or static. It takes its colliders from its own object and from children without a rigid
// body of their own; its mass is `mass` whatever their sizes (they set the centre and the
// inertia). A body without colliders still falls and swings on joints.
//
//   { "type": "Rigidbody2D", "mass": 0.5, "gravityScale": 1, "angularDrag": 0.5 }
//
//   rb->AddForce({0, 3}, engine::ForceMode2D::Impulse);
//
// Disabling the component or its object, or clearing `simulated`, takes the body out of the
// world until it comes back; destroying it removes the body, its joints break and its
// colliders become static.
#pragma once

#include <memory>

#include "engine/anim/Physics2D.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"

class b2Body;

namespace engine {

namespace detail {
class PhysicsWorld;
}

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;  // linear damping, per second
  float angularDrag = 0.05f;
  bool simulated = true;
  bool freezeRotation = false;

  template <class V>
  void Fields(V& v) {
    v("bodyType", bodyType);
    v("mass", mass);
    v("gravityScale", gravityScale);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("simulated", simulated);
    v("freezeRotation", freezeRotation);
  }

  ~Rigidbody2D() override;

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // At a world point, which also turns the body.
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The body's world position and turn in degrees (its Transform's after each step).
  Vector2 position() const;
  float rotation() const;
  bool IsSleeping() const;
  void WakeUp();
  // Whether a Box2D body exists now (it is made on Awake or first use, removed on destroy).
  bool HasBody() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;

  // The body, made on first use.
  b2Body* Body();
  b2Body* LiveBody() const;
  // Settings and a moved Transform reach the body.
  void Sync();
  void WriteTransform();
  void ApplyMass();
  void Release();

  b2Body* body_ = nullptr;
  std::weak_ptr<detail::PhysicsWorld> world_;
  RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
  float appliedMass_ = 0;
  float appliedGravityScale_ = 0;
  float appliedDrag_ = 0;
  float appliedAngularDrag_ = 0;
  bool appliedFreeze_ = false;
  Vector2 writtenPos_;
  float writtenAngle_ = 0;
};

}  // namespace engine
