/*
 * Mirrors a component's settings and Transform into a Box2D body that is made on first use. The
 * applied values record what Box2D was last given and the written pose what the Transform last
 * held, so Sync() sends only differences and does not take a step's result for a move by code.
 * Sync() carries changes in, WriteTransform() carries the simulated pose out. Calls that push the
 * body or set its velocity run Body() and then Sync(), so settings changed just before them count.
 * Angles are degrees here and radians in Box2D.
 */
#include "engine/anim/Rigidbody2D.h"

#include <cmath>

#include "engine/anim/Collider2D.h"
#include "engine/anim/PhysicsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(Rigidbody2D, "Rigidbody2D");

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {
b2BodyType BodyTypeOf(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { Release(); }

// The world owns the memory behind body_, so the pointer dangles once the world is gone; the
// expired weak pointer makes it read as null instead.
b2Body* Rigidbody2D::LiveBody() const { return world_.expired() ? nullptr : body_; }

b2Body* Rigidbody2D::Body() {
  if (b2Body* b = LiveBody()) return b;
  if (!IsAlive() || !gameObject()) return nullptr;
  auto w = PhysicsWorld::Get();
  world_ = w;
  Transform* t = transform();
  b2BodyDef def;
  def.type = BodyTypeOf(bodyType);
  def.position = ToB2(t->position().xy());
  def.angle = t->rotation().AngleAboutZ() * Mathf::Deg2Rad;
  def.linearDamping = drag;
  def.angularDamping = angularDrag;
  def.gravityScale = gravityScale;
  def.fixedRotation = freezeRotation;
  def.enabled = simulated && isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w->world.CreateBody(&def);
  w->Add(this);
  appliedType_ = bodyType;
  appliedMass_ = mass;
  appliedGravityScale_ = gravityScale;
  appliedDrag_ = drag;
  appliedAngularDrag_ = angularDrag;
  appliedFreeze_ = freezeRotation;
  writtenPos_ = t->position().xy();
  writtenAngle_ = t->rotation().AngleAboutZ();
  ApplyMass();
  // Colliders made before this body (on their own static bodies) move onto it.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
    if (c->attachedRigidbody() == this) c->Refresh();
  return body_;
}

// Scales the inertia of the shapes to the chosen mass. Box2D gives and takes inertia about the
// body origin, so the share of the centre's offset is removed, the rest scaled, and the share for
// the new mass added. With shape mass 4, centre (1, 0), inertia 10 and `mass` 2: 10 - 4 = 6 about
// the centre, halved to 3, plus 2 gives 5.
void Rigidbody2D::ApplyMass() {
  b2Body* b = LiveBody();
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // centre and inertia from the shapes at density 1
  b2MassData md;
  b->GetMassData(&md);
  // Box2D turns a mass of zero or less into 1, so such values become 0.0001 here.
  float m = std::max(mass, 1e-4f);
  float c2 = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    float centreInertia = md.I - md.mass * c2;
    md.I = centreInertia * (m / md.mass) + m * c2;
  } else {
    md.center.SetZero();
    md.I = m / 6.0f;  // a unit square's
  }
  md.mass = m;
  b->SetMassData(&md);
}

void Rigidbody2D::Sync() {
  b2Body* b = LiveBody();
  if (!b) return;
  bool massDirty = false;
  if (appliedType_ != bodyType) {
    b->SetType(BodyTypeOf(bodyType));
    appliedType_ = bodyType;
    // SetType and SetFixedRotation make Box2D recompute the mass from the shapes, which would lose
    // `mass`; the flag puts it back once, after both.
    massDirty = true;
  }
  if (appliedMass_ != mass) {
    appliedMass_ = mass;
    massDirty = true;
  }
  if (appliedGravityScale_ != gravityScale) b->SetGravityScale(appliedGravityScale_ = gravityScale);
  if (appliedDrag_ != drag) b->SetLinearDamping(appliedDrag_ = drag);
  if (appliedAngularDrag_ != angularDrag) b->SetAngularDamping(appliedAngularDrag_ = angularDrag);
  if (appliedFreeze_ != freezeRotation) {
    b->SetFixedRotation(appliedFreeze_ = freezeRotation);
    massDirty = true;
  }
  if (massDirty) ApplyMass();
  bool want = simulated && isActiveAndEnabled();
  if (b->IsEnabled() != want) b->SetEnabled(want);

  // Code moved the Transform since the last step: the body jumps there.
  Transform* t = transform();
  Vector2 p = t->position().xy();
  float a = t->rotation().AngleAboutZ();
  if ((p - writtenPos_).SqrMagnitude() > 1e-10f || std::fabs(Mathf::DeltaAngle(writtenAngle_, a)) > 1e-3f) {
    b->SetTransform(ToB2(p), a * Mathf::Deg2Rad);
    b->SetAwake(true);
    // SetTransform does not wake the neighbours: without this a sleeping box would hang in the air
    // after its support moved away.
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    writtenPos_ = p;
    writtenAngle_ = a;
  }
}

void Rigidbody2D::WriteTransform() {
  b2Body* b = LiveBody();
  // For static and disabled bodies the Transform leads, so nothing is written back.
  if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) return;
  Transform* t = transform();
  Vector2 p = FromB2(b->GetPosition());
  t->SetPosition({p.x, p.y, t->position().z});
  t->SetRotation(Quaternion::AngleZ(b->GetAngle() * Mathf::Rad2Deg));
  // Read back what the Transform holds, so rounding there is not taken for a move.
  writtenPos_ = t->position().xy();
  writtenAngle_ = t->rotation().AngleAboutZ();
}

// Runs from both OnDestroy and the destructor; the second run finds body_ null and does nothing.
void Rigidbody2D::Release() {
  if (b2Body* b = LiveBody()) {
    auto w = world_.lock();
    w->world.DestroyBody(b);  // its joints and shapes say goodbye to their components
  }
  body_ = nullptr;
}

// An impulse changes the velocity at once, a force acts over the next step. Box2D ignores both
// unless the body is dynamic.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  b2Body* b = Body();
  if (!b) return;
  Sync();
  if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else b->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
  b2Body* b = Body();
  if (!b) return;
  Sync();
  if (mode == ForceMode2D::Impulse) b->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  else b->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = Body();
  if (!b) return;
  Sync();
  if (mode == ForceMode2D::Impulse) b->ApplyAngularImpulse(torque, true);
  else b->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::velocity() const {
  b2Body* b = LiveBody();
  return b ? FromB2(b->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (b2Body* b = Body()) {
    Sync();
    b->SetLinearVelocity(ToB2(v));
  }
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = LiveBody();
  return b ? b->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = Body()) {
    Sync();
    b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
  }
}

// Reads the body when there is one, so a Transform moved by code shows here only after the next
// Sync().
Vector2 Rigidbody2D::position() const {
  b2Body* b = LiveBody();
  if (b) return FromB2(b->GetPosition());
  return gameObject() ? transform()->position().xy() : Vector2{};
}

float Rigidbody2D::rotation() const {
  b2Body* b = LiveBody();
  if (b) return b->GetAngle() * Mathf::Rad2Deg;
  return gameObject() ? transform()->rotation().AngleAboutZ() : 0.0f;
}

bool Rigidbody2D::IsSleeping() const {
  b2Body* b = LiveBody();
  return b && !b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = LiveBody()) b->SetAwake(true);
}

bool Rigidbody2D::HasBody() const { return LiveBody() != nullptr; }

void Rigidbody2D::Awake() { Body(); }

void Rigidbody2D::OnEnable() {
  if (Body()) Sync();
}

// The body is kept, with its velocity; the Sync() in OnEnable switches it back on.
void Rigidbody2D::OnDisable() {
  if (b2Body* b = LiveBody()) b->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { Release(); }

}  // namespace engine
