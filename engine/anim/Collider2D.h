// Shapes of physics bodies: a box or a circle in the object's local space (offset, size and
// radius are scaled by the object's scale). A collider moves with the Rigidbody2D on its
// object or nearest parent; without one it is a static obstacle that follows its Transform.
// These are for physics only; picking uses the hit areas of engine/render.
//
//   { "type": "BoxCollider2D", "size": [0.4, 0.2], "friction": 0.4, "bounciness": 0.2 }
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

class Collider2D : public Component {
 public:
  Vector2 offset;  // local units from the object's origin
  float friction = 0.4f;
  float bounciness = 0;

  ~Collider2D() override;

  // The rigid body this collider moves with, or nullptr (static).
  Rigidbody2D* attachedRigidbody() const;
  // Whether its Box2D shape exists now.
  bool HasShape() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  struct Frame {
    Vector2 center;   // in the body's frame
    float angle = 0;  // radians, relative to the body
    Vector2 scale;    // the object's world scale, absolute
  };
  virtual void AddShape(b2Body* body, const Frame& f) = 0;
  virtual void AppendKey(std::vector<float>& key) const = 0;
  void CreateFixture(b2Body* body, const b2Shape& shape);
  b2Fixture* fixture_ = nullptr;

 private:
  friend class detail::PhysicsWorld;
  friend class Rigidbody2D;
  // Builds, moves or rebuilds the shape as the settings and the body now ask.
  void Refresh();
  void Release();
  std::vector<float> Key(Rigidbody2D* rb) const;
  Frame FrameIn(Rigidbody2D* rb) const;

  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
  Rigidbody2D* appliedRb_ = nullptr;
  std::vector<float> appliedKey_;
  std::weak_ptr<detail::PhysicsWorld> world_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("offset", offset);
    v("friction", friction);
    v("bounciness", bounciness);
  }

 protected:
  void AddShape(b2Body* body, const Frame& f) override;
  void AppendKey(std::vector<float>& key) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  template <class V>
  void Fields(V& v) {
    v("radius", radius);
    v("offset", offset);
    v("friction", friction);
    v("bounciness", bounciness);
  }

 protected:
  void AddShape(b2Body* body, const Frame& f) override;
  void AppendKey(std::vector<float>& key) const override;
};

}  // namespace engine
