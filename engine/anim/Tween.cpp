#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Running.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace engine {
namespace detail {

namespace {
// Steps of 1/60 s add up with rounding; a tween counts as at its end within this much.
constexpr double kEps = 1e-5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A callback slot that may be replaced or cleared from inside its own call.
struct Callback {
  std::function<void()> fn;
  uint32_t version = 0;
  void Set(std::function<void()> f) {
    fn = std::move(f);
    ++version;
  }
};

// Calls a callback so that it may replace or clear itself, or kill its tween, while it runs.
// An exception is logged and the tween goes on. `who` is the component the tween belongs to:
// tweens made inside the callback belong to it too.
void FireIn(Callback& cb, Component* who) {
  if (!cb.fn) return;
  std::function<void()> running;
  running.swap(cb.fn);
  uint32_t version = cb.version;
  {
    RunningScope scope(who ? who : RunningComponent());
    try {
      running();
    } catch (...) {
      Log("Exception in a tween callback: " + DescribeCurrentException());
    }
  }
  if (cb.version == version) cb.fn.swap(running);
}

// Runs a value setter or custom step; an exception is logged and the tween goes on.
template <class F, class V>
void CallSetter(F& f, const V& v) {
  try {
    f(v);
  } catch (...) {
    Log("Exception in a tween's value setter: " + DescribeCurrentException());
  }
}
}  // namespace

class SequenceCore;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  uint32_t slot = 0;
  uint64_t createdFrame = 0;
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: until killed
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::unique_ptr<AnimationCurve> curve;
  bool ignoreTimeScale = false;
  Ref<Object> target;
  Ref<Object> link;
  // The component whose code made a value or custom tween: the setter usually writes into it.
  Ref<Component> owner;
  bool hasTarget = false;
  bool hasLink = false;
  bool hasOwner = false;
  bool ownTarget = false;  // the target is what the tween changes
  Callback onStart, onUpdate, onComplete, onKill;

  double clock = 0;  // seconds stepped, delay included (top level)
  double pos = 0;    // seconds played after the delay, over all loops
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  SequenceCore* parent = nullptr;
  // Inside a sequence: OnStart / OnComplete already fired in the current pass.
  bool passStarted = false;
  bool passCompleted = false;

  virtual bool IsSequence() const { return false; }
  // Reads the start value from the target.
  virtual void Capture() {}
  // Sets the value at eased progress e.
  virtual void Apply(float /*e*/) {}
  virtual void Render(double p, bool final) { Apply(EasedAt(p, final)); }
  // Back to the start value, for a sequence that restarts.
  virtual void Rewind() {
    if (started && pos != 0) {
      pos = 0;
      Render(0, false);
    }
    ResetPass();
  }
  virtual void ResetPass() { passStarted = passCompleted = false; }
  virtual void KillNested(bool /*callbacks*/) {}

  int LoopCount() const {
    if (duration <= 0) return 1;
    if (parent && loops < 0) return 1;
    return loops;
  }
  double Total() const {
    int l = LoopCount();
    return l < 0 ? kInfinity : static_cast<double>(duration) * l;
  }
  // Linear progress in the current loop (backwards on odd Yoyo loops).
  float LinearAt(double p, bool final) const {
    int l = LoopCount();
    if (final) return (loopType == LoopType::Yoyo && l > 0 && l % 2 == 0) ? 0.0f : 1.0f;
    if (duration <= 0) return 1.0f;
    double q = p / duration;
    double k = std::floor(q);
    float s = static_cast<float>(q - k);
    if (loopType == LoopType::Yoyo && (static_cast<int64_t>(k) & 1)) s = 1.0f - s;
    return Mathf::Clamp01(s);
  }
  float EasedAt(double p, bool final) const {
    float s = LinearAt(p, final);
    return curve ? curve->Evaluate(s) : Evaluate(ease, s);
  }
  bool TargetsAlive() const {
    return (!hasTarget || target.Get()) && (!hasLink || link.Get()) && (!hasOwner || owner.Get());
  }
  // Callbacks run on behalf of the owner, else of a target that is a component.
  Component* ScopeOf() const {
    if (Component* c = owner.Get()) return c;
    return dynamic_cast<Component*>(target.Get());
  }
  void Fire(Callback& cb) {
    if (cb.fn) FireIn(cb, ScopeOf());
  }
  // True once killed, or (killing it silently) once a target went away, e.g. inside a callback.
  bool Gone() {
    if (killed) return true;
    if (TargetsAlive()) return false;
    KillNow(false);
    return true;
  }
  bool Matches(const Object* o) const {
    for (const Ref<Object>* r : {&target, &link}) {
      Object* x = r->Get();
      if (!x) continue;
      if (x == o) return true;
      if (auto* c = dynamic_cast<Component*>(x); c && c->gameObject() == o) return true;
    }
    return false;
  }
  int CompletedLoops() const {
    if (!started) return 0;
    int l = LoopCount();
    if (duration <= 0) return completed ? 1 : 0;
    int k = static_cast<int>(std::floor((pos + kEps) / duration));
    return l < 0 ? k : std::min(k, l);
  }
  double LocalElapsed() const {
    if (duration <= 0) return 0;
    if (started && pos >= Total() - kEps) return duration;
    return pos - std::floor(pos / duration) * duration;
  }

  // One frame of a top-level tween.
  void Advance(double dt) {
    clock += dt;
    double p = clock - delay;
    if (p < -kEps) return;
    Goto(std::max(p, 0.0));
  }

  // Plays to p seconds after the delay: start, value, OnUpdate, and the end when reached.
  void Goto(double p) {
    if (Gone()) return;
    if (!started) {
      started = true;
      Capture();
      Fire(onStart);
      if (Gone()) return;
    }
    double total = Total();
    bool final = p >= total - kEps;
    pos = final ? total : p;
    Render(pos, final);
    if (Gone()) return;
    Fire(onUpdate);
    if (Gone()) return;
    if (final) {
      completed = true;
      Fire(onComplete);
      if (Gone()) return;
      KillNow(true);
    }
  }

  void KillNow(bool callbacks) {
    if (killed) return;
    killed = true;
    KillNested(callbacks);
    if (callbacks) Fire(onKill);
  }

  // Kill(true) and Complete().
  void CompleteNow() {
    if (killed || completed) return;
    if (!TargetsAlive()) {
      KillNow(false);
      return;
    }
    if (LoopCount() < 0) loops = (started ? static_cast<int>(std::floor(pos / duration)) : 0) + 1;
    Goto(Total());
  }

  // Inside a sequence, forwards: t seconds after this tween's own delay.
  void NestedForward(double t) {
    if (Gone()) return;
    if (!started) {
      started = true;
      Capture();
    }
    if (!passStarted) {
      passStarted = true;
      Fire(onStart);
      if (Gone()) return;
    }
    double total = Total();
    bool final = t >= total - kEps;
    pos = final ? total : std::max(t, 0.0);
    Render(pos, final);
    if (Gone()) return;
    Fire(onUpdate);
    if (Gone()) return;
    if (final) {
      passCompleted = true;
      completed = true;
      Fire(onComplete);
    }
  }

  // Inside a sequence, backwards (or silently): values only.
  void NestedRender(double t) {
    if (!started || Gone()) return;
    double total = Total();
    t = std::clamp(t, 0.0, total);
    if (t == pos) return;
    pos = t;
    Render(t, t >= total - kEps);
    if (killed) return;
    Fire(onUpdate);
  }
};

// ---- sequences ----

class SequenceCore final : public TweenCore {
 public:
  struct Entry {
    double start = 0;
    TweenCore* tween = nullptr;  // owned through the slot table, freed with the sequence
    Callback callback;
    bool fired = false;
  };
  std::vector<Entry> entries;  // by start time; ties in the order added
  double lastStart = 0;
  double playhead = 0;
  double lastP = 0;
  int64_t curLoop = 0;
  uint64_t moveEpoch = 0;
  bool locked = false;

  bool IsSequence() const override { return true; }

  void Add(double start, TweenCore* tween, std::function<void()> callback) {
    auto it = std::upper_bound(entries.begin(), entries.end(), start,
                               [](double s, const Entry& e) { return s < e.start; });
    Entry e;
    e.start = start;
    e.tween = tween;
    e.callback.fn = std::move(callback);
    entries.insert(it, std::move(e));
    lastStart = start;
    double end = start + (tween ? tween->delay + tween->Total() : 0.0);
    duration = static_cast<float>(std::max<double>(duration, end));
  }

  void Render(double p, bool final) override {
    locked = true;
    double d = duration;
    int l = LoopCount();
    bool yoyo = loopType == LoopType::Yoyo;
    int64_t k = 0;
    double local = 0;
    if (d > 0) {
      if (final) {
        k = l > 0 ? l - 1 : 0;
        local = (yoyo && k % 2 == 1) ? 0 : d;
      } else {
        k = static_cast<int64_t>(std::floor(p / d));
        local = p - static_cast<double>(k) * d;
        if (yoyo && k % 2 == 1) local = d - local;
      }
    }
    bool backwardsInTime = p < lastP;  // only when a parent plays this sequence backwards
    lastP = p;
    if (k != curLoop) {
      if (backwardsInTime) {
        curLoop = k;
        playhead = (yoyo && k % 2 == 1) ? 0 : d;
      } else {
        bool wasBackwards = yoyo && curLoop % 2 == 1;
        if (!MovePlayhead(wasBackwards ? 0 : d, true)) return;
        curLoop = k;
        if (!(yoyo && k % 2 == 1)) {
          if (!yoyo)
            for (size_t i = entries.size(); i-- > 0;)
              if (entries[i].tween && !entries[i].tween->killed) entries[i].tween->Rewind();
          ResetEntries();
          playhead = 0;
        }
      }
    }
    if (d > 0 && (curve || ease != Ease::Linear)) {
      float s = static_cast<float>(local / d);
      float e = curve ? curve->Evaluate(s) : Evaluate(ease, s);
      local = std::clamp(static_cast<double>(e) * d, 0.0, d);
    }
    MovePlayhead(local, !backwardsInTime);
  }

  void ResetEntries() {
    for (auto& e : entries) {
      e.fired = false;
      if (e.tween) e.tween->ResetPass();
    }
  }

  void ResetPass() override {
    TweenCore::ResetPass();
    ResetEntries();
  }

  void Rewind() override {
    for (size_t i = entries.size(); i-- > 0;)
      if (entries[i].tween && !entries[i].tween->killed) entries[i].tween->Rewind();
    ResetPass();
    pos = 0;
    playhead = 0;
    lastP = 0;
    curLoop = 0;
  }

  void KillNested(bool callbacks) override {
    for (auto& e : entries)
      if (e.tween) e.tween->KillNow(callbacks);
  }

  // Moves the timeline of the current pass to `to`. Forwards with callbacks: every entry reached
  // plays (callbacks once). Otherwise values only. False when a callback killed this sequence or
  // moved its timeline itself.
  bool MovePlayhead(double to, bool callbacks) {
    uint64_t epoch = ++moveEpoch;
    double from = playhead;
    playhead = to;
    auto aborted = [&] { return killed || moveEpoch != epoch || !TargetsAlive(); };
    if (callbacks && to >= from) {
      for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.start > to + kEps) break;
        if (e.tween) {
          TweenCore* n = e.tween;
          if (n->killed || n->passCompleted) continue;
          double t = to - e.start - n->delay;
          if (t < -kEps) continue;
          n->NestedForward(t);
        } else {
          if (e.fired) continue;
          e.fired = true;
          Fire(e.callback);
        }
        if (aborted()) return false;
      }
      return true;
    }
    auto visit = [&](Entry& e) {
      if (e.tween) e.tween->NestedRender(to - e.start - e.tween->delay);
    };
    if (to < from) {
      for (size_t i = entries.size(); i-- > 0;) {
        visit(entries[i]);
        if (aborted()) return false;
      }
    } else {
      for (size_t i = 0; i < entries.size(); ++i) {
        visit(entries[i]);
        if (aborted()) return false;
      }
    }
    return true;
  }
};

// ---- the tween kinds ----

namespace {

Vector3 Lerp3(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

enum class TransformProperty { Position, LocalPosition, Scale, RotateZ, LocalRotateZ, Euler, LocalEuler };

float TurnEnd(float from, float to, RotateMode mode) {
  return mode == RotateMode::Fast ? from + Mathf::DeltaAngle(from, to) : to;
}

class TransformTween final : public TweenCore {
 public:
  Ref<Transform> tr;
  TransformProperty prop = TransformProperty::Position;
  RotateMode mode = RotateMode::Fast;
  Vector3 to, from, end;

  void Capture() override {
    Transform* t = tr.Get();
    if (!t) return;
    end = to;
    switch (prop) {
      case TransformProperty::Position: from = t->position(); break;
      case TransformProperty::LocalPosition: from = t->localPosition; break;
      case TransformProperty::Scale: from = t->localScale; break;
      case TransformProperty::RotateZ:
      case TransformProperty::LocalRotateZ: {
        Quaternion q = prop == TransformProperty::RotateZ ? t->rotation() : t->localRotation;
        from = {0, 0, q.AngleAboutZ()};
        end = {0, 0, TurnEnd(from.z, to.z, mode)};
        break;
      }
      case TransformProperty::Euler:
      case TransformProperty::LocalEuler:
        from = prop == TransformProperty::Euler ? t->eulerAngles() : t->localEulerAngles();
        end = {TurnEnd(from.x, to.x, mode), TurnEnd(from.y, to.y, mode), TurnEnd(from.z, to.z, mode)};
        break;
    }
  }

  void Apply(float e) override {
    Transform* t = tr.Get();
    if (!t) return;
    Vector3 v = Lerp3(from, end, e);
    switch (prop) {
      case TransformProperty::Position: t->SetPosition(v); break;
      case TransformProperty::LocalPosition: t->localPosition = v; break;
      case TransformProperty::Scale: t->localScale = v; break;
      case TransformProperty::RotateZ: t->SetRotation(Quaternion::AngleZ(v.z)); break;
      case TransformProperty::LocalRotateZ: t->localRotation = Quaternion::AngleZ(v.z); break;
      case TransformProperty::Euler: t->SetEulerAngles(v); break;
      case TransformProperty::LocalEuler: t->SetLocalEulerAngles(v); break;
    }
  }
};

class ColorTween final : public TweenCore {
 public:
  IColorTarget* colorTarget = nullptr;  // checked through `target` when it is an Object
  bool alphaOnly = false;
  Color to, from;

  void Capture() override {
    if (hasTarget && !target.Get()) return;
    from = colorTarget->GetColor();
  }
  void Apply(float e) override {
    if (hasTarget && !target.Get()) return;
    if (alphaOnly) {
      Color c = colorTarget->GetColor();
      c.a = from.a + (to.a - from.a) * e;
      colorTarget->SetColor(c);
    } else {
      colorTarget->SetColor(LerpColor(from, to, e));
    }
  }
};

template <class T>
class ValueTween final : public TweenCore {
 public:
  T from{}, to{};
  std::function<void(T)> set;
  void Apply(float e) override {
    if (!set) return;
    if constexpr (std::is_same_v<T, Color>) CallSetter(set, LerpColor(from, to, e));
    else CallSetter(set, T(from + (to - from) * e));
  }
};

class CustomTween final : public TweenCore {
 public:
  std::function<void(float)> step;
  void Apply(float e) override {
    if (step) CallSetter(step, e);
  }
};

class ShakeTween final : public TweenCore {
 public:
  Ref<Transform> tr;
  ShakeKind kind = ShakeKind::Position;
  Vector3 strength;
  int vibrato = 10;
  uint32_t seed = 1;
  Vector3 base;
  std::vector<Vector3> offsets;  // fading random offsets, 0 at both ends

  void Capture() override {
    Transform* t = tr.Get();
    if (!t) return;
    switch (kind) {
      case ShakeKind::Position: base = t->position(); break;
      case ShakeKind::Rotation: base = t->localEulerAngles(); break;
      case ShakeKind::Scale: base = t->localScale; break;
    }
    int n = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(duration, 0.0f))));
    offsets.assign(static_cast<size_t>(n) + 1, Vector3{});
    uint32_t s = seed ? seed : 1;
    auto next = [&s] {  // xorshift: private, so shaking never moves the shared random source
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
    };
    for (int i = 1; i < n; ++i) {
      float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
      float x = next(), y = next(), z = next();
      offsets[static_cast<size_t>(i)] = Vector3{x * strength.x, y * strength.y, z * strength.z} * fade;
    }
  }

  void Apply(float e) override {
    Transform* t = tr.Get();
    if (!t || offsets.size() < 2) return;
    float x = Mathf::Clamp01(e) * static_cast<float>(offsets.size() - 1);
    size_t i = std::min(static_cast<size_t>(x), offsets.size() - 2);
    Vector3 v = base + Lerp3(offsets[i], offsets[i + 1], x - static_cast<float>(i));
    switch (kind) {
      case ShakeKind::Position: t->SetPosition(v); break;
      case ShakeKind::Rotation: t->SetLocalEulerAngles(v); break;
      case ShakeKind::Scale: t->localScale = v; break;
    }
  }
};

// ---- the slot table behind handles ----

struct Slot {
  std::unique_ptr<TweenCore> core;
  uint32_t gen = 1;
};

struct Manager {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: a default handle is never live
  std::vector<uint32_t> freeSlots;
  std::vector<TweenCore*> running;  // top level, in creation order
  std::vector<TweenCore*> scratch;
  Ease defaultEase = Ease::OutQuad;
  uint32_t shakeSerial = 0;
};
Manager& M() {
  static Manager m;
  return m;
}

void Free(TweenCore* c) {
  std::vector<TweenCore*> kids;
  if (c->IsSequence())
    for (auto& e : static_cast<SequenceCore*>(c)->entries)
      if (e.tween) kids.push_back(e.tween);
  Manager& m = M();
  uint32_t idx = c->slot;
  std::unique_ptr<TweenCore> dead = std::move(m.slots[idx].core);
  ++m.slots[idx].gen;
  m.freeSlots.push_back(idx);
  dead.reset();
  for (TweenCore* k : kids) Free(k);
}

template <class T>
T* Make() {
  AnimationSystem::Ensure();
  Manager& m = M();
  auto core = std::make_unique<T>();
  T* raw = core.get();
  uint32_t idx;
  if (!m.freeSlots.empty()) {
    idx = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    idx = static_cast<uint32_t>(m.slots.size());
    m.slots.emplace_back();
  }
  m.slots[idx].core = std::move(core);
  raw->slot = idx;
  raw->createdFrame = Time::FrameCount();
  raw->ease = m.defaultEase;
  m.running.push_back(raw);
  return raw;
}

}  // namespace

void StepTweens() {
  Manager& m = M();
  uint64_t frame = Time::FrameCount();
  double dt = Time::DeltaTime();
  double udt = Time::UnscaledDeltaTime();
  for (size_t i = 0; i < m.running.size(); ++i) {
    TweenCore* c = m.running[i];
    if (c->killed || c->parent || c->paused || c->createdFrame >= frame) continue;
    if (c->Gone()) continue;
    c->Advance(c->ignoreTimeScale ? udt : dt);
  }
  // Drop nested and killed tweens from the run list first, then free: a sequence frees its
  // nested tweens, which may sit later in the list.
  auto& dead = m.scratch;
  dead.clear();
  size_t w = 0;
  for (TweenCore* c : m.running) {
    if (c->parent) continue;
    if (c->killed) {
      dead.push_back(c);
      continue;
    }
    m.running[w++] = c;
  }
  m.running.resize(w);
  for (size_t i = 0; i < dead.size(); ++i) Free(dead[i]);
  dead.clear();
}

void ResetTweens() {
  Manager& m = M();
  std::vector<std::unique_ptr<TweenCore>> all;
  for (uint32_t i = 1; i < m.slots.size(); ++i)
    if (m.slots[i].core) {
      all.push_back(std::move(m.slots[i].core));
      ++m.slots[i].gen;
      m.freeSlots.push_back(i);
    }
  m.running.clear();
  m.defaultEase = Ease::OutQuad;
  all.clear();
}


struct TweenAccess {
  template <class H>
  static H HandleOf(const TweenCore* c) {
    H h;
    h.slot_ = c->slot;
    h.gen_ = M().slots[c->slot].gen;
    return h;
  }
};

}  // namespace detail

using detail::M;
using detail::SequenceCore;
using detail::TweenAccess;
using detail::TweenCore;

// ---- handles ----

TweenCore* TweenHandle::Core() const {
  auto& slots = M().slots;
  if (slot_ == 0 || slot_ >= slots.size() || slots[slot_].gen != gen_) return nullptr;
  return slots[slot_].core.get();
}

TweenCore* TweenHandle::Live() const {
  TweenCore* c = Core();
  return c && !c->killed && c->TargetsAlive() ? c : nullptr;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }
bool TweenHandle::IsPlaying() const {
  TweenCore* c = Live();
  return c && !c->paused;
}
bool TweenHandle::HasStarted() const {
  TweenCore* c = Live();
  return c && c->started;
}
float TweenHandle::Duration(bool includeLoops) const {
  TweenCore* c = Live();
  if (!c) return 0;
  return includeLoops ? static_cast<float>(c->Total()) : c->duration;
}
float TweenHandle::Elapsed(bool includeLoops) const {
  TweenCore* c = Live();
  if (!c || !c->started) return 0;
  return static_cast<float>(includeLoops ? c->pos : c->LocalElapsed());
}
float TweenHandle::ElapsedPercentage(bool includeLoops) const {
  TweenCore* c = Live();
  if (!c || !c->started) return 0;
  if (c->duration <= 0) return 1;
  double total = c->Total();
  if (includeLoops && std::isfinite(total)) return static_cast<float>(std::min(1.0, c->pos / total));
  return static_cast<float>(c->LocalElapsed() / c->duration);
}
float TweenHandle::ElapsedDelay() const {
  TweenCore* c = Live();
  return c ? static_cast<float>(std::min<double>(c->clock, c->delay)) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
  TweenCore* c = Live();
  return c ? c->CompletedLoops() : 0;
}

void TweenHandle::Kill(bool complete) {
  TweenCore* c = Live();
  if (!c) return;
  if (complete) {
    if (c->parent) Log("Kill(true) on a tween inside a sequence only kills it; complete the sequence instead");
    else c->CompleteNow();
  }
  c->KillNow(true);
}

void TweenHandle::Complete() {
  TweenCore* c = Live();
  if (!c) return;
  if (c->parent) {
    Log("Complete() on a tween inside a sequence does nothing; complete the sequence instead");
    return;
  }
  c->CompleteNow();
}

void TweenHandle::Pause() {
  if (TweenCore* c = Live()) c->paused = true;
}
void TweenHandle::Play() {
  if (TweenCore* c = Live()) c->paused = false;
}

namespace {
bool Configurable(TweenCore* c, const char* what) {
  if (!c) return false;
  if (c->parent) {
    Log(std::string(what) + " on a tween inside a sequence is ignored; set a tween up before adding it");
    return false;
  }
  return true;
}
}  // namespace

void TweenHandle::DoSetDelay(float seconds) {
  TweenCore* c = Live();
  if (!Configurable(c, "SetDelay")) return;
  if (c->started) {
    Log("SetDelay on a tween that has started is ignored");
    return;
  }
  c->delay = std::max(0.0f, seconds);
}

void TweenHandle::DoSetEase(Ease ease) {
  if (TweenCore* c = Live()) {
    c->ease = ease;
    c->curve.reset();
  }
}

void TweenHandle::DoSetEase(AnimationCurve curve) {
  if (TweenCore* c = Live()) c->curve = std::make_unique<AnimationCurve>(std::move(curve));
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
  TweenCore* c = Live();
  if (!Configurable(c, "SetLoops")) return;
  c->loops = loops < 0 ? -1 : std::max(1, loops);
  c->loopType = type;
}

void TweenHandle::DoSetIgnoreTimeScale(bool ignore) {
  if (TweenCore* c = Live()) c->ignoreTimeScale = ignore;
}

void TweenHandle::DoSetTarget(Object* target) {
  TweenCore* c = Live();
  if (!c) return;
  if (c->ownTarget) {
    Log("SetTarget is ignored on a tween of a transform or colour target; use SetLink to bind it to another object");
    return;
  }
  c->target.Reset(target);
  c->hasTarget = target != nullptr;
}

void TweenHandle::DoSetLink(Object* link) {
  TweenCore* c = Live();
  if (!c) return;
  c->link.Reset(link);
  c->hasLink = link != nullptr;
}

void TweenHandle::DoOnStart(std::function<void()> fn) {
  if (TweenCore* c = Live()) c->onStart.Set(std::move(fn));
}
void TweenHandle::DoOnUpdate(std::function<void()> fn) {
  if (TweenCore* c = Live()) c->onUpdate.Set(std::move(fn));
}
void TweenHandle::DoOnComplete(std::function<void()> fn) {
  if (TweenCore* c = Live()) c->onComplete.Set(std::move(fn));
}
void TweenHandle::DoOnKill(std::function<void()> fn) {
  if (TweenCore* c = Live()) c->onKill.Set(std::move(fn));
}

// ---- sequences ----

namespace {
SequenceCore* Editable(const TweenHandle& h, TweenCore* c) {
  (void)h;
  if (!c) return nullptr;
  auto* s = static_cast<SequenceCore*>(c);
  if (s->locked || s->started) {
    Log("A sequence can't be changed once it has started");
    return nullptr;
  }
  return s;
}
}  // namespace

namespace detail {
// Checks that `t` may be placed in `s`, and takes it out of the run list's care.
bool Adopt(SequenceCore* s, TweenCore* t) {
  if (!t) {
    Log("A tween that is no longer active can't be added to a sequence");
    return false;
  }
  if (t == s || t->parent || t->started || t->clock > 0) {
    Log("A tween that has started or already belongs to a sequence can't be added to a sequence");
    return false;
  }
  if (t->loops < 0) Log("Infinite loops inside a sequence count as one loop");
  t->parent = s;
  return true;
}
}  // namespace detail

Sequence& Sequence::Append(const TweenHandle& tween) {
  SequenceCore* s = Editable(*this, Live());
  TweenCore* t = tween.Live();
  if (s && detail::Adopt(s, t)) s->Add(s->duration, t, nullptr);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  SequenceCore* s = Editable(*this, Live());
  TweenCore* t = tween.Live();
  if (s && detail::Adopt(s, t)) s->Add(s->lastStart, t, nullptr);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  SequenceCore* s = Editable(*this, Live());
  TweenCore* t = tween.Live();
  if (s && detail::Adopt(s, t)) s->Add(std::max(0.0f, atSeconds), t, nullptr);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = Editable(*this, Live())) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (SequenceCore* s = Editable(*this, Live())) s->Add(s->duration, nullptr, fn ? std::move(fn) : [] {});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (SequenceCore* s = Editable(*this, Live())) s->Add(std::max(0.0f, atSeconds), nullptr, fn ? std::move(fn) : [] {});
  return *this;
}

// ---- factories ----

namespace {

using detail::Make;

Tween TransformTweenOf(const char* what, Transform* t, detail::TransformProperty prop, Vector3 to, float duration,
                       RotateMode mode = RotateMode::Fast) {
  if (!t || !t->IsAlive()) {
    Log(std::string("Tweens::") + what + ": the transform is missing or destroyed");
    return {};
  }
  auto* c = Make<detail::TransformTween>();
  c->tr = t;
  c->target.Reset(t);
  c->hasTarget = c->ownTarget = true;
  c->prop = prop;
  c->to = to;
  c->mode = mode;
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

Tween ColorTweenOf(const char* what, IColorTarget* target, Color to, bool alphaOnly, float duration) {
  if (!target) {
    Log(std::string("Tweens::") + what + ": no colour target");
    return {};
  }
  auto* obj = dynamic_cast<Object*>(target);
  if (obj && !obj->IsAlive()) {
    Log(std::string("Tweens::") + what + ": the colour target is destroyed");
    return {};
  }
  auto* c = Make<detail::ColorTween>();
  c->colorTarget = target;
  if (obj) {
    c->target.Reset(obj);
    c->hasTarget = true;
  }
  c->ownTarget = true;
  c->alphaOnly = alphaOnly;
  c->to = to;
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

// A value or custom tween made while a component's code runs dies with that component: its
// setter almost always writes into it.
void BindToCreator(TweenCore* c) {
  if (Component* creator = detail::RunningComponent(); creator && creator->IsAlive()) {
    c->owner.Reset(creator);
    c->hasOwner = true;
  }
}

template <class T>
Tween ValueTweenOf(T from, T to, float duration, std::function<void(T)> set) {
  auto* c = Make<detail::ValueTween<T>>();
  BindToCreator(c);
  c->from = from;
  c->to = to;
  c->set = std::move(set);
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

}  // namespace

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
  return TransformTweenOf("Move", t, detail::TransformProperty::Position, to, duration);
}
Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
  return TransformTweenOf("LocalMove", t, detail::TransformProperty::LocalPosition, to, duration);
}
Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
  return TransformTweenOf("Scale", t, detail::TransformProperty::Scale, to, duration);
}
Tween Tweens::Scale(Transform* t, float to, float duration) {
  return TransformTweenOf("Scale", t, detail::TransformProperty::Scale, {to, to, to}, duration);
}
Tween Tweens::RotateZ(Transform* t, float angle, float duration, RotateMode mode) {
  return TransformTweenOf("RotateZ", t, detail::TransformProperty::RotateZ, {0, 0, angle}, duration, mode);
}
Tween Tweens::LocalRotateZ(Transform* t, float angle, float duration, RotateMode mode) {
  return TransformTweenOf("LocalRotateZ", t, detail::TransformProperty::LocalRotateZ, {0, 0, angle}, duration, mode);
}
Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return TransformTweenOf("Rotate", t, detail::TransformProperty::Euler, euler, duration, mode);
}
Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
  return TransformTweenOf("LocalRotate", t, detail::TransformProperty::LocalEuler, euler, duration, mode);
}

Tween Tweens::Fade(IColorTarget* target, float alpha, float duration) {
  return ColorTweenOf("Fade", target, Color(0, 0, 0, alpha), true, duration);
}
Tween Tweens::ColorTo(IColorTarget* target, Color to, float duration) {
  return ColorTweenOf("ColorTo", target, to, false, duration);
}

Tween Tweens::Shake(Transform* t, float duration, Vector3 strength, ShakeKind kind, int vibrato) {
  if (!t || !t->IsAlive()) {
    Log("Tweens::Shake: the transform is missing or destroyed");
    return {};
  }
  auto* c = Make<detail::ShakeTween>();
  c->tr = t;
  c->target.Reset(t);
  c->hasTarget = c->ownTarget = true;
  c->kind = kind;
  c->strength = strength;
  c->vibrato = vibrato;
  c->seed = 0x9E3779B9u * ++M().shakeSerial;
  c->ease = Ease::Linear;
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> set) {
  return ValueTweenOf(from, to, duration, std::move(set));
}
Tween Tweens::To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set) {
  return ValueTweenOf(from, to, duration, std::move(set));
}
Tween Tweens::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set) {
  return ValueTweenOf(from, to, duration, std::move(set));
}
Tween Tweens::To(Color from, Color to, float duration, std::function<void(Color)> set) {
  return ValueTweenOf(from, to, duration, std::move(set));
}

Tween Tweens::Custom(float duration, std::function<void(float)> step) {
  auto* c = Make<detail::CustomTween>();
  BindToCreator(c);
  c->step = std::move(step);
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

Sequence Tweens::CreateSequence() {
  auto* c = Make<SequenceCore>();
  c->ease = Ease::Linear;
  return TweenAccess::HandleOf<Sequence>(c);
}

// ---- all tweens ----

namespace {
template <class F>
int ForRunning(F&& f) {
  auto& running = M().running;
  int count = 0;
  for (size_t i = 0; i < running.size(); ++i) {
    TweenCore* c = running[i];
    if (c->killed || c->parent || !c->TargetsAlive()) continue;
    if (f(c)) ++count;
  }
  return count;
}
void KillCore(TweenCore* c, bool complete) {
  if (complete) c->CompleteNow();
  c->KillNow(true);
}
}  // namespace

int Tweens::Kill(const Object* object, bool complete) {
  if (!object) return 0;
  return ForRunning([&](TweenCore* c) {
    if (!c->Matches(object)) return false;
    KillCore(c, complete);
    return true;
  });
}

int Tweens::KillAll(bool complete) {
  return ForRunning([&](TweenCore* c) {
    KillCore(c, complete);
    return true;
  });
}

bool Tweens::IsTweening(const Object* object) {
  if (!object) return false;
  return ForRunning([&](TweenCore* c) { return c->Matches(object); }) > 0;
}

int Tweens::ActiveCount() {
  return ForRunning([](TweenCore*) { return true; });
}

void Tweens::SetDefaultEase(Ease ease) { M().defaultEase = ease; }
Ease Tweens::DefaultEase() { return M().defaultEase; }

}  // namespace engine
