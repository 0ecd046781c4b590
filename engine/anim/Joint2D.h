// Joints between this object's Rigidbody2D and a connected one (or a fixed point of the world
// when there is none): a hinge that lets them turn about a shared point, optionally within
// angle limits, and a rod (or rope) that keeps two points at a distance.
//
//   { "type": "HingeJoint2D", "connectedBody": "../Link2", "anchor": [0, 0.19],
//     "useLimits": true, "limits": { "min": -30, "max": 30 } }
//
// `anchor` is in this object's local space. With autoConfigureConnectedAnchor (the hinge's
// default) the connected point is wherever the anchor is when the joint is made, and `connectedAnchor`
// is filled in (in the connected body's local space, or in world space without one).
// A joint is made when the component is enabled and remade when its settings change; it goes
// when the component is disabled or destroyed. When a body it holds is destroyed the joint
// breaks and stays broken until its settings change.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/core/Object.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

namespace detail {
class PhysicsWorld;
}

class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  Vector2 anchor;
  Vector2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;  // between the two bodies

  ~Joint2D() override;

  // The rigid body on this object, which the joint holds.
  Rigidbody2D* attachedRigidbody() const;
  // A Box2D joint exists now.
  bool IsConnected() const;
  // Force the joint applied over the last step.
  Vector2 reactionForce() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // `a` is the connected body (or the world's ground), `b` this one; the points are in world space.
  virtual b2Joint* Make(b2World& world, b2Body* a, b2Body* b, Vector2 connectedPoint, Vector2 anchorPoint) = 0;
  virtual void AppendKey(std::vector<float>& key) const = 0;
  b2Joint* joint_ = nullptr;

 private:
  friend class detail::PhysicsWorld;
  void Refresh();
  void Release();
  std::vector<float> Key() const;

  bool broken_ = false;
  bool warned_ = false;
  Rigidbody2D* appliedSelf_ = nullptr;
  Ref<Rigidbody2D> appliedOther_;
  bool appliedHadOther_ = false;
  std::vector<float> appliedKey_;
  std::weak_ptr<detail::PhysicsWorld> world_;
};

struct JointAngleLimits2D {
  float min = 0, max = 0;  // degrees
  template <class V>
  void Fields(V& v) {
    v("min", min);
    v("max", max);
  }
};

// The limits bound this body's turn relative to the connected body (counter-clockwise
// positive, 0 where the joint was made).
class HingeJoint2D : public Joint2D {
 public:
  bool useLimits = false;
  JointAngleLimits2D limits;

  template <class V>
  void Fields(V& v) {
    v("connectedBody", connectedBody);
    v("anchor", anchor);
    v("connectedAnchor", connectedAnchor);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v("enableCollision", enableCollision);
    v("useLimits", useLimits);
    v("limits", limits);
  }

  // Degrees; 0 while not connected.
  float jointAngle() const;
  // Degrees per second.
  float jointSpeed() const;

 protected:
  b2Joint* Make(b2World& world, b2Body* a, b2Body* b, Vector2 connectedPoint, Vector2 anchorPoint) override;
  void AppendKey(std::vector<float>& key) const override;
};

// A rod of `distance`, or with maxDistanceOnly a rope that only stops them moving apart.
// With autoConfigureDistance the distance is the anchors' when the joint is made.
// Its connected anchor is not configured by default: it joins the anchor to the connected
// body's origin (plus connectedAnchor), or to the world point connectedAnchor.
class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() { autoConfigureConnectedAnchor = false; }

  float distance = 1;
  bool autoConfigureDistance = true;
  bool maxDistanceOnly = false;

  template <class V>
  void Fields(V& v) {
    v("connectedBody", connectedBody);
    v("anchor", anchor);
    v("connectedAnchor", connectedAnchor);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v("enableCollision", enableCollision);
    v("distance", distance);
    v("autoConfigureDistance", autoConfigureDistance);
    v("maxDistanceOnly", maxDistanceOnly);
  }

 protected:
  b2Joint* Make(b2World& world, b2Body* a, b2Body* b, Vector2 connectedPoint, Vector2 anchorPoint) override;
  void AppendKey(std::vector<float>& key) const override;
};

}  // namespace engine
