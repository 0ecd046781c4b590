/*
 * Simulates and draws particle emitters. A system registers itself with ParticleService in Awake,
 * and the first registration also adds the draw pass. In the Tweens phase the service calls
 * Simulate on each enabled system, which ages and moves the live particles and then works out how
 * many new ones are due for EmitNow to create. The draw pass later reads the same particle lists,
 * sorts the systems and paints them through the main camera. Play and Stop only set the state that
 * the next Simulate acts on, apart from the optional clearing.
 */
#include "engine/anim/Particles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Physics2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem, "ParticleSystem");

namespace {
// 60 frames of 1/60 s must reach a 1 s mark, in float or double.
constexpr double kSlack = 1e-6;
}  // namespace

// Bounds given in reverse still work: (0.6, 0.4) draws between 0.4 and 0.6.
float ParticleRange::Pick() const {
  if (min == max) return min;
  return Random::EffectRange(std::min(min, max), std::max(min, max));
}

// Expects the keys in ascending time. With white at 0 and transparent white at 1, t = 0.25 gives
// alpha 0.75, which then multiplies startColor.
Color ParticleSystem::ColorAt(float t) const {
  const auto& keys = colorOverLifetime;
  if (keys.empty()) return startColor;
  Color g = keys.front().color;
  if (t >= keys.back().time) {
    g = keys.back().color;
  } else {
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t < keys[i].time) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        // Before the first key its colour holds. Otherwise a.time < t < b.time, so the divisor is
        // never zero, even when two keys share a time to make a hard step.
        g = t <= a.time ? a.color : Color::Lerp(a.color, b.color, (t - a.time) / (b.time - a.time));
        break;
      }
    }
  }
  return startColor * g;
}

// Leaves particles_ alone, so survivors of an earlier run play out alongside the new cycle.
void ParticleSystem::StartCycle() {
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::Play(bool withChildren) {
  if (!playing_) StartCycle();
  // The search already covers the whole subtree, so each system found is told not to search again.
  if (withChildren)
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
      if (p != this) p->Play(false);
}

void ParticleSystem::Stop(bool clear, bool withChildren) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
  if (withChildren)
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
      if (p != this) p->Stop(clear, false);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
      if (p != this) p->Clear(false);
}

void ParticleSystem::Emit(int count) { EmitNow(count); }

void ParticleSystem::EmitNow(int count) {
  if (count <= 0 || !gameObject()) return;
  Transform* t = transform();
  Vector3 origin = t->position();
  float turn = t->rotation().AngleAboutZ();
  // Particles over the cap are dropped, not postponed: with 990 alive and a maxParticles of 1000,
  // a count of 20 creates 10.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The order of the random draws (lifetime, speed, size, angle, start point) is part of what a
    // seed reproduces; reordering them changes the effect.
    p.lifetime = startLifetime.Pick();
    float speed = startSpeed.Pick();
    p.size = startSize.Pick();
    float angle = direction + turn;
    if (spread >= 360) angle += Random::EffectRange(0.0f, 360.0f);
    else if (spread > 0) angle += Random::EffectRange(-spread * 0.5f, spread * 0.5f);
    float rad = angle * Mathf::Deg2Rad;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    p.velocity = dir * speed;
    p.position = origin;
    if (shapeRadius > 0) {
      float a = Random::EffectRange(0.0f, 2 * Mathf::PI);
      // The square root spreads the points evenly over the disc: a draw of 0.25 lands at half the
      // radius, which encloses a quarter of the area.
      float r = shapeRadius * std::sqrt(Random::EffectRange(0.0f, 1.0f));
      p.position += Vector3{std::cos(a) * r, std::sin(a) * r, 0};
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Ageing and moving come before emission, so a new particle stays at age 0 and at its start
  // point until the next call.
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - static_cast<float>(kSlack); });
  Vector2 g = Physics2D::gravity * gravityModifier;
  for (Particle& p : particles_) {
    p.velocity += g * dt;
    p.position += Vector3(p.velocity * dt);
  }

  if (playing_ && emitting_) {
    // The burst list may change size during play; added entries count as not yet fired.
    if (burstFired_.size() != bursts.size()) burstFired_.resize(bursts.size(), false);
    const double dur = std::max(0.0f, duration);
    double t0 = time_, t1 = time_ + dt;
    // Each pass handles the part of the frame inside one cycle. With duration 1, time_ 0.9 and dt
    // 0.3, the first pass covers 0.9 to 1 and the second 0 to 0.2. The cap bounds the work when dt
    // spans very many cycles.
    for (int cycles = 0; cycles < 1000; ++cycles) {
      double segEnd = std::min(t1, dur);
      int due = 0;
      if (emissionEnabled) {
        rateCarry_ += std::max(0.0f, rateOverTime) * std::max(0.0, segEnd - t0);
        // At 10 per second and 1/60 s frames the carry grows by about 0.167, so one particle is
        // due every sixth frame. The slack can round up early, hence the clamp at zero below.
        int n = static_cast<int>(std::floor(rateCarry_ + kSlack));
        rateCarry_ = std::max(0.0, rateCarry_ - n);
        due += n;
      }
      for (size_t i = 0; i < bursts.size(); ++i)
        if (!burstFired_[i] && bursts[i].time <= segEnd + kSlack) {
          // Marked even while emission is disabled, so enabling it later in the cycle does not
          // release bursts already passed.
          burstFired_[i] = true;
          if (emissionEnabled) due += std::max(0, bursts[i].count);
        }
      EmitNow(due);
      if (t1 < dur - kSlack) {
        time_ = t1;
        break;
      }
      // A zero duration ends after one pass even when looping, since such a cycle would never use
      // up any time.
      if (!loop || dur <= 0) {
        time_ = dur;
        emitting_ = false;
        break;
      }
      t1 = std::max(0.0, t1 - dur);
      t0 = 0;
      std::fill(burstFired_.begin(), burstFired_.end(), false);
    }
  }
  // A finished one-shot counts as playing until its last particle dies.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() { detail::ParticleSystemRunner::Register(this); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(true, false); }

namespace detail {

namespace {

class ParticleService;
ParticleService& Service() { return Engine::GetService<ParticleService>(); }

// Goes by index because a registration during the loop may reallocate the list; dead entries are
// erased only afterwards, so the indexes hold.
void StepAll(std::vector<Ref<ParticleSystem>>& list) {
  float dt = Time::DeltaTime();
  size_t n = list.size();  // ones registered meanwhile start next frame
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    ParticleSystem* p = list[i].Get();
    if (!p) {
      dead = true;
      continue;
    }
    if (p->isActiveAndEnabled()) p->Simulate(dt);
  }
  if (dead) std::erase_if(list, [](const Ref<ParticleSystem>& r) { return !r; });
}

void DrawAll(const std::vector<Ref<ParticleSystem>>& systems, IDrawSurface& surface) {
  if (systems.empty()) return;  // no camera look-up for nothing
  Camera* cam = Graphics::FrameMainCamera();
  if (!cam) return;
  struct Entry {
    ParticleSystem* p;
    int layer, order;
  };
  std::vector<Entry> list;
  int fallback = std::max(0, SortingLayers::IndexOf("Default"));
  for (auto& r : systems) {
    ParticleSystem* p = r.Get();
    if (!p || !p->isActiveAndEnabled() || p->particleCount() == 0) continue;
    int layer = p->gameObject()->layer;
    // The range test comes first because shifting by a negative amount or by 32 is undefined.
    if (layer < 0 || layer >= 32 || (cam->cullingMask & (1u << layer)) == 0) continue;
    int index = SortingLayers::IndexOf(p->sortingLayerName);
    list.push_back({p, index < 0 ? fallback : index, p->sortingOrder});
  }
  // Stable, so systems with equal layer and order keep their registration order from frame to
  // frame.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  const float ppu = cam->PixelsPerUnit();
  const float w = static_cast<float>(surface.Width()), h = static_cast<float>(surface.Height());
  for (const Entry& e : list) {
    ParticleSystem& p = *e.p;
    float aspect = 1;
    if (!p.sprite.empty()) {
      Vector2 s = SpriteLibrary::Get(p.sprite).size();
      if (s.y > 0) aspect = s.x / s.y;
    }
    for (const Particle& q : p.particles()) {
      Color c = p.ColorAt(q.lifetime > 0 ? q.age / q.lifetime : 1);
      if (c.a <= 0) continue;
      // Size is the height: 0.5 units at 100 pixels per unit with a 32x16 sprite gives 100 by 50
      // pixels.
      Vector2 px{std::fabs(q.size) * ppu * aspect, std::fabs(q.size) * ppu};
      if (px.x < 0.01f || px.y < 0.01f) continue;
      Vector2 at = cam->WorldToScreenPoint(q.position).xy();
      // The point is the centre, so testing with the full size instead of half leaves a margin
      // around the screen.
      if (at.x + px.x < 0 || at.x - px.x > w || at.y + px.y < 0 || at.y - px.y > h) continue;
      if (p.sprite.empty()) surface.FillRect(at - px * 0.5f, at + px * 0.5f, c);
      else surface.DrawSprite(p.sprite, at, px, 0, false, false, c);
    }
  }
}

// Steps the particle systems in the Tweens phase and draws them in its own pass.
class ParticleService final : public EngineService {
 public:
  // The pass callback captures this, so it must not outlive the service.
  ~ParticleService() override {
    if (pass_) Graphics::RemovePass(pass_);
  }
  // Every draw pass costs the renderer a surface: the pass comes with the first system.
  void Add(ParticleSystem* p) {
    if (!pass_) pass_ = Graphics::AddPass(ParticleSystem::kDrawPassOrder, [this](IDrawSurface& s) { DrawAll(systems_, s); });
    systems_.emplace_back(p);
  }
  void Step(Phase phase) override {
    if (phase == Phase::Tweens) StepAll(systems_);
  }

 private:
  std::vector<Ref<ParticleSystem>> systems_;
  uint64_t pass_ = 0;
};

}  // namespace

void AddParticleService(ServiceSet& set) { set.Add(std::make_unique<ParticleService>(), ServiceSet::Steps::Yes); }

void ParticleSystemRunner::Ensure() { Service(); }

void ParticleSystemRunner::Register(ParticleSystem* p) { Service().Add(p); }

}  // namespace detail
}  // namespace engine
