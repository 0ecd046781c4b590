/*
 * Keeps one Box2D fixture in step with a collider's settings, its Transform and the Rigidbody2D it
 * moves with. Refresh does the work: it gathers the values that shape the fixture into a key,
 * keeps the fixture while key and body are unchanged, and otherwise releases it and rebuilds
 * through the subclass's AddShape, which ends in CreateFixture. A collider without a rigid body
 * owns a static body, which is moved rather than rebuilt. The world is held weakly, so the raw
 * Box2D pointers count only while it lives.
 */
#include "engine/anim/Collider2D.h"

#include <cmath>

#include "engine/anim/PhysicsWorld.h"
#include "engine/anim/Rigidbody2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider2D, "BoxCollider2D");
ENGINE_COMPONENT(CircleCollider2D, "CircleCollider2D");

using detail::PhysicsWorld;
using detail::ToB2;

namespace {
// Box2D needs shapes of some size; smaller ones are this.
constexpr float kMinExtent = 0.005f;

Vector2 Rotate(Vector2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The other key is the one last built, not last seen, so slow drift adds up and triggers a rebuild
// once an entry is off by more than 1e-4.
bool KeysNear(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > 1e-4f) return false;
  return true;
}
}  // namespace

Collider2D::~Collider2D() { Release(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::HasShape() const { return !world_.expired() && fixture_ != nullptr; }

Collider2D::Frame Collider2D::FrameIn(Rigidbody2D* rb) const {
  Transform* self = transform();
  Transform* frame = rb ? rb->transform() : self;
  Vector3 s = self->lossyScale();
  Frame f;
  f.scale = {std::fabs(s.x), std::fabs(s.y)};
  if (frame == self) {
    // The offset keeps the scale's sign while the extents use its absolute value: offset 0.5 at
    // scale -2 puts the center at -1.
    f.center = {offset.x * s.x, offset.y * s.y};
    return f;
  }
  Vector2 world = self->TransformPoint(Vector3(offset)).xy();
  float frameTurn = frame->rotation().AngleAboutZ();
  // Undoes the body's position and turn but not its scale, as Box2D bodies have none. With the
  // body at (1, 0) turned 90 degrees, the world point (1, 2) becomes (2, 0).
  f.center = Rotate(world - frame->position().xy(), -frameTurn * Mathf::Deg2Rad);
  f.angle = Mathf::DeltaAngle(frameTurn, self->rotation().AngleAboutZ()) * Mathf::Deg2Rad;
  return f;
}

std::vector<float> Collider2D::Key(Rigidbody2D* rb) const {
  Frame f = FrameIn(rb);
  std::vector<float> key{f.center.x, f.center.y, f.angle, f.scale.x, f.scale.y, friction, bounciness};
  AppendKey(key);
  return key;
}

void Collider2D::CreateFixture(b2Body* body, const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;  // the rigid body sets its own mass over these
  def.friction = friction;
  def.restitution = bounciness;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = body->CreateFixture(&def);
}

void Collider2D::Refresh() {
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
  Rigidbody2D* rb = attachedRigidbody();
  b2Body* target = rb ? rb->Body() : nullptr;
  // Until the rigid body has its Box2D body there is nothing to attach to; a later Refresh must do
  // it.
  if (rb && !target) return;
  std::vector<float> key = Key(rb);
  if (fixture_ && appliedRb_ == rb && KeysNear(key, appliedKey_)) {
    // Without a rigid body the key holds neither position nor turn, so a moved Transform shows up
    // only here.
    if (ownBody_) {
      Vector2 p = transform()->position().xy();
      float a = transform()->rotation().AngleAboutZ() * Mathf::Deg2Rad;
      b2Vec2 q = ownBody_->GetPosition();
      if (std::fabs(q.x - p.x) > 1e-5f || std::fabs(q.y - p.y) > 1e-5f || std::fabs(ownBody_->GetAngle() - a) > 1e-5f) {
        ownBody_->SetTransform(ToB2(p), a);
        // Bodies resting on it would sleep on in the air.
        for (b2ContactEdge* e = ownBody_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
      }
    }
    return;
  }
  Release();
  if (!rb) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(transform()->position().xy());
    def.angle = transform()->rotation().AngleAboutZ() * Mathf::Deg2Rad;
    ownBody_ = w->world.CreateBody(&def);
    target = ownBody_;
  }
  AddShape(target, FrameIn(rb));
  appliedRb_ = rb;
  appliedKey_ = std::move(key);
  // Adding a fixture with density makes Box2D recompute the body's mass, so the rigid body sets
  // its own again afterwards.
  if (rb) rb->ApplyMass();
}

// Can be called repeatedly, as disabling, destruction and the destructor do. With the world gone,
// the pointers are just dropped, since its bodies and fixtures went with it.
void Collider2D::Release() {
  auto w = world_.lock();
  if (w) {
    if (fixture_) {
      b2Body* body = fixture_->GetBody();
      auto* rb = body == ownBody_ ? nullptr : reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
      body->DestroyFixture(fixture_);
      fixture_ = nullptr;
      if (rb) rb->ApplyMass();
    }
    if (ownBody_) w->world.DestroyBody(ownBody_);
  }
  fixture_ = nullptr;
  ownBody_ = nullptr;
  appliedRb_ = nullptr;
}

void Collider2D::OnEnable() { Refresh(); }
void Collider2D::OnDisable() { Release(); }
void Collider2D::OnDestroy() { Release(); }

void BoxCollider2D::AddShape(b2Body* body, const Frame& f) {
  b2PolygonShape shape;
  float hx = std::max(std::fabs(size.x) * f.scale.x * 0.5f, kMinExtent);
  float hy = std::max(std::fabs(size.y) * f.scale.y * 0.5f, kMinExtent);
  shape.SetAsBox(hx, hy, ToB2(f.center), f.angle);
  CreateFixture(body, shape);
}

void BoxCollider2D::AppendKey(std::vector<float>& key) const {
  key.push_back(size.x);
  key.push_back(size.y);
}

void CircleCollider2D::AddShape(b2Body* body, const Frame& f) {
  b2CircleShape shape;
  shape.m_p = ToB2(f.center);
  // A Box2D circle cannot become an ellipse, so the larger axis wins: radius 0.5 at scale (2, 1)
  // gives 1.
  shape.m_radius = std::max(std::fabs(radius) * std::max(f.scale.x, f.scale.y), kMinExtent);
  CreateFixture(body, shape);
}

void CircleCollider2D::AppendKey(std::vector<float>& key) const { key.push_back(radius); }

}  // namespace engine
