// Internals of the tween kit shared by its source files: the tween record and its stepping
// interface, the sequence record, and the slot table that handles point into.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace detail {

// Steps of 1/60 s add up with rounding; a tween counts as at its end within this much.
constexpr double kEps = 1e-5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The lane entry of a run entry that is not in the plain lane.
constexpr uint32_t kNoLane = 0xFFFFFFFFu;

enum class TransformProperty : uint8_t { Position, LocalPosition, Scale, RotateZ, LocalRotateZ, Euler, LocalEuler };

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
// An exception is logged and the tween goes on. `who` is the tween's target when it is a
// component (named in the log).
void FireIn(Callback& cb, Component* who);

class SequenceCore;

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Read every frame by the step: kept together at the front, so a running tween spans as few
  // cache lines as it can.
  double clock = 0;  // seconds stepped, delay included (top level)
  double pos = 0;    // seconds played after the delay, over all loops
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: until killed
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  uint32_t slot = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool ignoreTimeScale = false;
  bool hasTarget = false;
  bool hasLink = false;
  bool ownTarget = false;  // the target is what the tween changes
  // Inside a sequence: OnStart / OnComplete already fired in the current pass.
  bool passStarted = false;
  bool passCompleted = false;
  uint64_t createdFrame = 0;
  // In the plain lane (see LaneStep), and where its run entry was last seen (run entries only
  // move towards the front).
  bool inLane = false;
  uint32_t runHint = 0;
  SequenceCore* parent = nullptr;
  // A kind's step for a frame in the middle of a plain run, with none of Advance's checks for
  // callbacks; false when Advance must take the frame. Null: always Advance.
  bool (*stepMiddle)(TweenCore*, double dt) = nullptr;
  Ref<Object> target;
  // Rarely set: kept behind pointers.
  std::unique_ptr<AnimationCurve> curve;
  struct Handlers {
    Callback start, update, complete, kill;
  };
  std::unique_ptr<Handlers> handlers;  // made when the first one is set
  struct Bindings {
    Ref<Object> link;
  };
  std::unique_ptr<Bindings> bindings;  // made when the first one is set (hasLink)

  Handlers& EnsureHandlers() {
    if (!handlers) handlers = std::make_unique<Handlers>();
    return *handlers;
  }
  Bindings& EnsureBindings() {
    if (!bindings) bindings = std::make_unique<Bindings>();
    return *bindings;
  }
  // The transform of a tween made on one (its target never changes).
  Transform* TargetTransform() const { return static_cast<Transform*>(target.Get()); }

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
    // Truncation is the floor for the usual range, and far cheaper than std::floor.
    int64_t k = q >= 0 && q < 9e18 ? static_cast<int64_t>(q) : static_cast<int64_t>(std::floor(q));
    float s = static_cast<float>(q - static_cast<double>(k));
    if (loopType == LoopType::Yoyo && (k & 1)) s = 1.0f - s;
    return Mathf::Clamp01(s);
  }
  float EasedAt(double p, bool final) const {
    float s = LinearAt(p, final);
    return curve ? curve->Evaluate(s) : Evaluate(ease, s);
  }
  bool TargetsAlive() const {
    return (!hasTarget || target.Get()) && (!hasLink || bindings->link.Get());
  }
  // Callbacks run on behalf of a target that is a component.
  Component* ScopeOf() const { return dynamic_cast<Component*>(target.Get()); }
  // The box stays alive while the callback runs: a killed tween is freed after the step.
  void Fire(Callback Handlers::*which) {
    if (handlers) Fire((*handlers).*which);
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
    auto is = [o](const Ref<Object>& r) {
      Object* x = r.Get();
      if (!x) return false;
      if (x == o) return true;
      auto* c = dynamic_cast<Component*>(x);
      return c && c->gameObject() == o;
    };
    return is(target) || (bindings && is(bindings->link));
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
  void Advance(double dt);

  // For stepMiddle: p, the position Advance(dt) would play to, when that frame needs nothing but
  // the value (started, not at the end, no OnUpdate, no curve, nothing but the target to watch).
  bool MiddleOfRun(double dt, double& p) const {
    if (!started || curve || hasLink || (handlers && handlers->update.fn)) return false;
    p = clock + dt - delay;
    return p >= 0 && p < Total() - kEps;
  }

  // Plays to p seconds after the delay: start, value, OnUpdate, and the end when reached.
  void Goto(double p);

  void KillNow(bool callbacks);

  // Kill(true) and Complete().
  void CompleteNow();

  // Inside a sequence, forwards: t seconds after this tween's own delay.
  void NestedForward(double t);

  // Inside a sequence, backwards (or silently): values only.
  void NestedRender(double t);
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

  void Add(double start, TweenCore* tween, std::function<void()> callback);

  void Render(double p, bool final) override;

  void ResetEntries();

  void ResetPass() override;

  void Rewind() override;

  void KillNested(bool callbacks) override;

  // Moves the timeline of the current pass to `to`. Forwards with callbacks: every entry reached
  // plays (callbacks once). Otherwise values only. False when a callback killed this sequence or
  // moved its timeline itself.
  bool MovePlayhead(double to, bool callbacks);
};

// ---- the plain lane ----

// LinearAt(p, false) with a product for the quotient, into s: where the loop position is clear of
// a loop's ends by far more than the product's rounding, both give the same float. False near
// an end (LinearAt must take it).
inline bool LinearFast(double p, double invDuration, bool yoyo, float& s) {
  double q = p * invDuration;
  if (!(q >= 0 && q < 1e6)) return false;
  auto k = static_cast<int64_t>(q);
  double f = q - static_cast<double>(k);
  if (!(f > 1e-7 && f < 1 - 1e-7)) return false;
  s = static_cast<float>(f);
  if (yoyo && (k & 1)) s = 1.0f - s;
  return true;
}

// Writes a transform tween's value; `parent` is t's parent (read for world positions only).
void SetProperty(Transform* t, TransformProperty prop, Vector3 v, const Transform* parent);

// The per-frame state of a plain transform tween in the middle of its run (started, no OnUpdate,
// no curve, no link, not paused, top level): the frame walk steps it from here with no
// virtual call and no slot look-up. While a tween is here its entry (found from its run entry)
// holds its clock (and so its pos); anything that reads or changes the tween from outside goes
// through SyncFromLane or LeaveLane, and it goes back to the general step for its last frame or
// when its target is gone.
struct LaneStep {
  Transform* target;
  const Transform* parent;  // the target's parent as read while the hierarchy serial was parentSerial
  double clock;
  double invDuration;
  double end;  // Total() - kEps: a position at or past it is the last frame
  Vector3 from, delta;  // delta: to - from, as the lerp computes it
  float delay;
  int32_t loop;  // the loop the last frame was in, as LinearFast's k
  uint32_t parentSerial;  // the low half of the hierarchy serial
  uint32_t targetSlot, targetGen;
  TransformProperty prop;
  uint8_t ease;  // an Ease
  bool yoyo;
  bool ignoreTimeScale;
};
static_assert(sizeof(LaneStep) <= 88);

// The lane entry of a tween whose stepMiddle just took a frame, if it still is plain.
bool MakeLaneStep(TweenCore* c, LaneStep& out);
// Copies the clock of a tween in the lane back into it.
void SyncFromLane(TweenCore* c);
// Takes a tween out of the lane (synced) and back to the general step; nothing when it is not in.
void LeaveLane(TweenCore* c);

// ---- the slot table behind handles ----

struct Slot {
  std::unique_ptr<TweenCore> core;
  uint32_t gen = 1;
};

// The tweens of one Engine, held by its animation service.
struct Manager {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: a default handle is never live
  std::vector<uint32_t> freeSlots;
  struct Run {
    TweenCore* core;
    uint32_t lane;  // its entry in `lane`, or kNoLane
    bool admit;     // goes into the lane at the end of this frame
  };
  std::vector<Run> running;  // top level, in creation order
  std::vector<LaneStep> lane;  // in the order of `running`
  std::vector<LaneStep> laneScratch;
  size_t laneLive = 0;  // entries of `lane` still holding a tween
  std::vector<TweenCore*> scratch;
  Ease defaultEase = Ease::OutQuad;
  uint32_t shakeSerial = 0;
  // Unique in the process: a handle of another Engine's tween never reads as one of these.
  uint32_t serial = 0;
};
// The running Engine's tweens; nullptr without an Engine.
Manager* FindManager();
inline Manager& M() {
  Manager* m = FindManager();
  if (!m) throw std::logic_error("no Engine is running");
  return *m;
}

// Frees a tween's slot, and a sequence's nested tweens with it.
void Free(TweenCore* c);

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
  m.running.push_back({raw, kNoLane, false});
  return raw;
}

struct TweenAccess {
  template <class H>
  static H HandleOf(const TweenCore* c) {
    H h;
    Manager& m = M();
    h.slot_ = c->slot;
    h.gen_ = m.slots[c->slot].gen;
    h.serial_ = m.serial;
    return h;
  }
};

}  // namespace detail
}  // namespace engine
