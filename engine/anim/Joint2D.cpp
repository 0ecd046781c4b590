/*
 * Keeps one Box2D joint matched to a component's settings. Refresh runs on enable and again from
 * the physics world's Frame; it compares the bodies and the Key() values with those last applied,
 * and on a difference releases the old joint and lets the subclass's Make build a new one. The
 * world is held weakly, so joint_ may be dereferenced only while that world lives. When Box2D
 * removes the joint along with a body, the world's SayGoodbye clears joint_ and sets broken_.
 */
#include "engine/anim/Joint2D.h"

#include <cmath>

#include "engine/anim/PhysicsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"

namespace engine {

ENGINE_COMPONENT(HingeJoint2D, "HingeJoint2D");
ENGINE_COMPONENT(DistanceJoint2D, "DistanceJoint2D");

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {
// Lengths differ when an option adds or drops values, which counts as a change. The tolerance
// ignores float noise: 0.5 against 0.500005 is equal, 0.5 against 0.501 is not.
bool KeysNear(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-5f) return false;
  return true;
}
}  // namespace

Joint2D::~Joint2D() { Release(); }

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

bool Joint2D::IsConnected() const { return !world_.expired() && joint_ != nullptr; }

Vector2 Joint2D::reactionForce() const {
  if (!IsConnected()) return {};
  return FromB2(joint_->GetReactionForce(1.0f / Physics2D::kTimeStep));
}

std::vector<float> Joint2D::Key() const {
  std::vector<float> key{anchor.x, anchor.y, autoConfigureConnectedAnchor ? 1.0f : 0.0f, enableCollision ? 1.0f : 0.0f};
  // In automatic mode connectedAnchor is a result of Refresh, so it stays out of the key and
  // writing to it causes no rebuild.
  if (!autoConfigureConnectedAnchor) {
    key.push_back(connectedAnchor.x);
    key.push_back(connectedAnchor.y);
  }
  AppendKey(key);
  return key;
}

void Joint2D::Refresh() {
  if (!IsAlive() || !isActiveAndEnabled()) {
    Release();
    return;
  }
  auto w = world_.lock();
  if (!w) {
    w = PhysicsWorld::Get();
    world_ = w;
    w->Add(this);
  }
  Rigidbody2D* self = attachedRigidbody();
  Rigidbody2D* other = connectedBody.Get();
  std::vector<float> key = Key();
  bool unchanged = appliedSelf_ == self && appliedOther_.Get() == other && KeysNear(key, appliedKey_);
  // With neither a joint nor a break, as when a body was missing, each refresh tries again;
  // warned_ keeps the log to one line.
  if (unchanged && (joint_ || broken_)) return;  // a broken joint waits for new settings
  Release();
  broken_ = false;
  appliedSelf_ = self;
  appliedOther_ = other;
  appliedKey_ = key;
  if (!self) {
    if (!warned_) Log("A joint on '" + name() + "' needs a Rigidbody2D on the same object");
    warned_ = true;
    return;
  }
  if (other == self) {
    if (!warned_) Log("A joint on '" + name() + "' is connected to its own body");
    warned_ = true;
    return;
  }
  b2Body* b = self->Body();
  b2Body* a = other ? other->Body() : w->ground;
  if (!a || !b) return;
  // The bodies must stand where their Transforms are for the anchors to mean the same.
  self->Sync();
  if (other) other->Sync();
  Vector2 anchorPoint = transform()->TransformPoint(Vector3(anchor)).xy();
  Vector2 connectedPoint;
  if (autoConfigureConnectedAnchor) {
    connectedPoint = anchorPoint;
    connectedAnchor = other ? other->transform()->InverseTransformPoint(Vector3(anchorPoint)).xy() : anchorPoint;
  } else {
    connectedPoint = other ? other->transform()->TransformPoint(Vector3(connectedAnchor)).xy() : connectedAnchor;
  }
  joint_ = Make(w->world, a, b, connectedPoint, anchorPoint);
  // SayGoodbye casts this back to Joint2D*, so the pointer must be stored as that type.
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  appliedKey_ = Key();  // auto-configured values are part of what was built
}

// An explicit DestroyJoint does not call SayGoodbye, so broken_ stays as it was. If the world is
// gone its joints went with it, and only the pointer is cleared.
void Joint2D::Release() {
  if (auto w = world_.lock())
    if (joint_) w->world.DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint2D::OnEnable() {
  broken_ = false;
  appliedSelf_ = nullptr;  // always build afresh
  Refresh();
}
void Joint2D::OnDisable() { Release(); }
void Joint2D::OnDestroy() { Release(); }

b2Joint* HingeJoint2D::Make(b2World& world, b2Body* a, b2Body* b, Vector2 connectedPoint, Vector2 anchorPoint) {
  b2RevoluteJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(ToB2(connectedPoint));
  def.localAnchorB = b->GetLocalPoint(ToB2(anchorPoint));
  // Takes the present relative turn as zero: with b at 30 degrees and a at 10, the reference is 20
  // and jointAngle starts at 0.
  def.referenceAngle = b->GetAngle() - a->GetAngle();
  def.collideConnected = enableCollision;
  def.enableLimit = useLimits;
  def.lowerAngle = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
  def.upperAngle = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
  return world.CreateJoint(&def);
}

void HingeJoint2D::AppendKey(std::vector<float>& key) const {
  key.push_back(useLimits ? 1.0f : 0.0f);
  key.push_back(limits.min);
  key.push_back(limits.max);
}

float HingeJoint2D::jointAngle() const {
  if (!IsConnected()) return 0;
  return static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg;
}

float HingeJoint2D::jointSpeed() const {
  if (!IsConnected()) return 0;
  return static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * Mathf::Rad2Deg;
}

b2Joint* DistanceJoint2D::Make(b2World& world, b2Body* a, b2Body* b, Vector2 connectedPoint, Vector2 anchorPoint) {
  if (autoConfigureDistance) distance = Vector2::Distance(connectedPoint, anchorPoint);
  // Keeps the length above zero when the two anchors coincide.
  float length = std::max(distance, b2_linearSlop);
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(ToB2(connectedPoint));
  def.localAnchorB = b->GetLocalPoint(ToB2(anchorPoint));
  def.collideConnected = enableCollision;
  def.length = length;
  def.maxLength = length;
  def.minLength = maxDistanceOnly ? 0.0f : length;  // equal limits make a rigid rod
  // Zero stiffness means no spring: a rope of length 2 is slack anywhere from 0 to 2 and pulls
  // only at 2.
  def.stiffness = 0;
  def.damping = 0;
  return world.CreateJoint(&def);
}

void DistanceJoint2D::AppendKey(std::vector<float>& key) const {
  key.push_back(autoConfigureDistance ? 1.0f : 0.0f);
  // Make overwrites distance in automatic mode, so it is a setting only otherwise.
  if (!autoConfigureDistance) key.push_back(distance);
  key.push_back(maxDistanceOnly ? 1.0f : 0.0f);
}

}  // namespace engine
