// 2D rigid-body physics over Box2D, for debris and hanging chains. Each Engine has its own
// world, made when the first body needs it and gone with the Engine. It steps in fixed steps
// of kTimeStep, accumulated from the scaled frame time, in the Tweens phase: so a headless
// frame of 1/60 s is exactly one step, and a time scale of 0 holds every body.
//
// Each frame that steps: settings changed on components reach Box2D first (a transform moved
// by code teleports its body, colliders and joints whose settings changed are rebuilt), then
// the steps run, then every dynamic and kinematic body writes its position and z turn back into
// its Transform (z and the other axes are left alone).
//
// World units are the game's (a cell is about one unit); forces are in mass units times world
// units per second squared.
//
// The pieces: Rigidbody2D (Rigidbody2D.h), BoxCollider2D and CircleCollider2D (Collider2D.h),
// HingeJoint2D and DistanceJoint2D (Joint2D.h).
#pragma once

#include <cstdint>

#include "engine/anim/EnumJson.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next step. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

class Physics2D {
 public:
  static constexpr float kTimeStep = 1.0f / 60.0f;
  // A slow frame runs at most this many steps; the rest of its time is dropped.
  static constexpr int kMaxStepsPerFrame = 5;
  static constexpr Vector2 kDefaultGravity{0, -9.81f};

  // World units per second squared, read at every step. Back to the default when the Engine
  // that used it goes.
  static inline Vector2 gravity = kDefaultGravity;
  static inline int velocityIterations = 8;
  static inline int positionIterations = 3;

  // Steps taken by the running Engine's world (0 before it has one).
  static uint64_t StepCount();
  // Box2D bodies in that world: one per rigid body, one per collider without a rigid body.
  static int BodyCount();
  static int JointCount();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyType2D, {engine::RigidbodyType2D::Dynamic, "Dynamic"},
                  {engine::RigidbodyType2D::Kinematic, "Kinematic"}, {engine::RigidbodyType2D::Static, "Static"});
ENGINE_ENUM_NAMES(engine::ForceMode2D, {engine::ForceMode2D::Force, "Force"}, {engine::ForceMode2D::Impulse, "Impulse"});

namespace engine::json {
template <>
struct Codec<RigidbodyType2D> : EnumByNameCodec<RigidbodyType2D> {};
template <>
struct Codec<ForceMode2D> : EnumByNameCodec<ForceMode2D> {};
}  // namespace engine::json
