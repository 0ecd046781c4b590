// Particle emitters: small tinted sprites thrown out of a point, living a while and fading
// through a colour gradient. Purely visual, but deterministic: they advance in the Tweens phase
// with the scaled frame time and draw their randomness from the shared random source, so counts
// and timing repeat exactly for a seed.
//
//   { "type": "ParticleSystem", "sprite": "Spark", "duration": 1, "loop": false,
//     "rateOverTime": 0, "bursts": [ { "time": 0, "count": 12 } ],
//     "startLifetime": [0.4, 0.6], "startSpeed": 3, "startSize": 0.15, "gravityModifier": 1,
//     "colorOverLifetime": [ { "time": 0, "color": "#FFFFFFFF" }, { "time": 1, "color": "#FFFFFF00" } ] }
//
// Each frame, while the component is enabled on an active object: live particles age by the
// frame time and those at their lifetime die; the rest fall by gravity x gravityModifier and
// move. Then, while emitting, rateOverTime x frame time particles are due (fractions carry
// over) and every burst whose time has come in this cycle fires; they start at age 0 at the
// object's position. After `duration` a looping system starts a new cycle (bursts again); a
// non-looping one stops emitting and stops playing once its last particle dies.
//
// Particles live in world space (moving the object does not move them) and are drawn after the
// world sprites through the main camera, above every sprite and below the UI.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/io/Json.h"

namespace engine {

// A value picked per particle in [min, max]; a single number in templates is both.
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a plain number is a fixed value
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  constexpr bool operator==(const ParticleRange&) const = default;
  // Draws from the shared random source only when min != max.
  float Pick() const;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 1;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("count", count);
  }
};

struct ParticleColorKey {
  float time = 0;  // 0 at birth, 1 at death
  Color color;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("color", color);
  }
};

struct Particle {
  Vector3 position;
  Vector2 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;
};

class ParticleSystem : public Component {
 public:
  // Drawn after every sprite of every camera, before passes of higher order (the UI).
  static constexpr int kDrawPassOrder = -1000;

  std::string sprite;  // "" draws plain squares
  float duration = 5;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  bool emissionEnabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleRange startLifetime{1};
  ParticleRange startSpeed{5};
  ParticleRange startSize{0.1f};  // world units
  Color startColor = Color::white();
  float gravityModifier = 0;  // times Physics2D::gravity
  float direction = 90;       // degrees, counter-clockwise from +x, turned with the object
  float spread = 360;         // degrees around `direction` that particles may leave at
  float shapeRadius = 0;      // particles start within this distance of the object
  int maxParticles = 1000;
  // Multiplies startColor over each particle's life; empty keeps startColor.
  std::vector<ParticleColorKey> colorOverLifetime;
  std::string sortingLayerName = "Default";  // among particle systems only
  int sortingOrder = 0;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("emissionEnabled", emissionEnabled);
    v("rateOverTime", rateOverTime);
    v("bursts", bursts);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("direction", direction);
    v("spread", spread);
    v("shapeRadius", shapeRadius);
    v("maxParticles", maxParticles);
    v("colorOverLifetime", colorOverLifetime);
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
  }

  // Starts a cycle from time 0 (does nothing while playing). With children: every particle
  // system below on an active object too.
  void Play(bool withChildren = true);
  // Stops emitting; live particles play out unless `clear`, which removes them at once.
  void Stop(bool clear = false, bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Removes every live particle.
  void Clear(bool withChildren = true);

  // Between Play and Stop (or the last particle's death after a non-looping cycle).
  bool isPlaying() const { return playing_; }
  // Playing and inside the emission time (a stopped or finished system is not).
  bool isEmitting() const { return playing_ && emitting_; }
  // Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }
  // startColor times the gradient at `t` (0 birth, 1 death).
  Color ColorAt(float t) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // One frame of `dt` scaled seconds (the particle system step calls it).
  void Simulate(float dt);

 private:
  void EmitNow(int count);
  void StartCycle();

  std::vector<Particle> particles_;
  std::vector<bool> burstFired_;
  double time_ = 0;
  double rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

namespace detail {
// The particle service of the running Engine: steps and draws every particle system.
void AddParticleService(ServiceSet& set);
class ParticleSystemRunner {
 public:
  // Throws when no Engine runs.
  static void Ensure();
  static void Register(ParticleSystem* p);
};
}  // namespace detail

}  // namespace engine

namespace engine::json {
template <>
struct Codec<ParticleRange> {
  static void Read(const Json& j, ParticleRange& out) {
    if (j.is_number()) {
      out = ParticleRange(j.get<float>());
      return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Expected("a number or [min, max]", j);
    out = ParticleRange(j[0].get<float>(), j[1].get<float>());
  }
  static Json Write(const ParticleRange& r) {
    if (r.min == r.max) return ToJson(r.min);
    return Json::array({ToJson(r.min), ToJson(r.max)});
  }
};
}  // namespace engine::json
