// Stepping one tween through its delay, loops and ease, with its callbacks; and the step of every
// running tween in the Tweens phase.
#include <algorithm>
#include <cmath>

#include "engine/anim/TweenInternal.h"
#include "engine/core/Running.h"
#include "engine/io/Log.h"

namespace engine {
namespace detail {

// Calls a callback so that it may replace or clear itself, or kill its tween, while it runs.
// An exception is logged and the tween goes on. `who` is the tween's target when that is a
// component.
void FireIn(Callback& cb, Component* who) {
  if (!cb.fn) return;
  std::function<void()> running;
  running.swap(cb.fn);
  uint32_t version = cb.version;
  {
    RunningScope scope(who);
    CallHook(who, "a tween callback", running);
  }
  if (cb.version == version) cb.fn.swap(running);
}

// One frame of a top-level tween.
void TweenCore::Advance(double dt) {
  clock += dt;
  double p = clock - delay;
  if (p < -kEps) return;
  Goto(std::max(p, 0.0));
}

// Plays to p seconds after the delay: start, value, OnUpdate, and the end when reached.
void TweenCore::Goto(double p) {
  if (Gone()) return;
  if (!started) {
    started = true;
    Capture();
    Fire(&Handlers::start);
    if (Gone()) return;
  }
  double total = Total();
  bool final = p >= total - kEps;
  pos = final ? total : p;
  Render(pos, final);
  if (Gone()) return;
  Fire(&Handlers::update);
  if (Gone()) return;
  if (final) {
    completed = true;
    Fire(&Handlers::complete);
    if (Gone()) return;
    KillNow(true);
  }
}

void TweenCore::KillNow(bool callbacks) {
  if (killed) return;
  LeaveLane(this);
  killed = true;
  KillNested(callbacks);
  if (callbacks) Fire(&Handlers::kill);
}

// Kill(true) and Complete().
void TweenCore::CompleteNow() {
  if (killed || completed) return;
  LeaveLane(this);
  if (!TargetsAlive()) {
    KillNow(false);
    return;
  }
  if (LoopCount() < 0) loops = (started ? static_cast<int>(std::floor(pos / duration)) : 0) + 1;
  Goto(Total());
}

// Inside a sequence, forwards: t seconds after this tween's own delay.
void TweenCore::NestedForward(double t) {
  if (Gone()) return;
  if (!started) {
    started = true;
    Capture();
  }
  if (!passStarted) {
    passStarted = true;
    Fire(&Handlers::start);
    if (Gone()) return;
  }
  double total = Total();
  bool final = t >= total - kEps;
  pos = final ? total : std::max(t, 0.0);
  Render(pos, final);
  if (Gone()) return;
  Fire(&Handlers::update);
  if (Gone()) return;
  if (final) {
    passCompleted = true;
    completed = true;
    Fire(&Handlers::complete);
  }
}

// Inside a sequence, backwards (or silently): values only.
void TweenCore::NestedRender(double t) {
  if (!started || Gone()) return;
  double total = Total();
  t = std::clamp(t, 0.0, total);
  if (t == pos) return;
  pos = t;
  Render(t, t >= total - kEps);
  if (killed) return;
  Fire(&Handlers::update);
}

namespace {

Manager::Run& RunOf(TweenCore* c) {
  auto& running = M().running;
  size_t j = std::min<size_t>(c->runHint, running.size() - 1);
  while (running[j].core != c) --j;
  c->runHint = static_cast<uint32_t>(j);
  return running[j];
}

void Sync(TweenCore* c, const LaneStep& l) {
  c->clock = l.clock;
  c->pos = l.clock - l.delay;
}

// The world positions of one walk: a parent last seen with itself and every ancestor at the
// identity, and that chain. A world position under it is the local one until the walk writes
// into one of them.
class PlainParents {
 public:
  bool Plain(const Transform* p) {
    if (p == plain_) return true;
    int n = 0;
    for (const Transform* a = p; a; a = a->parent()) {
      if (n == kChain || !Transform::IsIdentity(a)) return false;
      chain_[n++] = a;
    }
    for (int i = n; i < kChain; ++i) chain_[i] = nullptr;
    plain_ = p;
    return true;
  }
  void Forget() { plain_ = nullptr; }
  void Wrote(const Transform* t) {
    if (plain_ && (t == chain_[0] || t == chain_[1] || t == chain_[2] || t == chain_[3])) plain_ = nullptr;
  }

 private:
  static constexpr int kChain = 4;
  const Transform* plain_ = nullptr;
  const Transform* chain_[kChain] = {};
};

// The frame TransformTween::StepMiddle would play; false (the tween handed back to the general
// step) when this frame is its last or its target is gone.
bool StepPlain(TweenCore* c, LaneStep& l, double dt, uint32_t serial, PlainParents& parents) {
  double clock = l.clock + dt;
  double p = clock - l.delay;
  if (!(p >= 0 && p < l.end) || ObjectSlots::Generation(l.targetSlot) != l.targetGen) {
    LeaveLane(c);
    return false;
  }
  l.clock = clock;
  // LinearFast with the loop kept from the last frame: q - loop is its f exactly whenever it
  // falls inside (0, 1), which needs loop to be q's whole part.
  double q = p * l.invDuration;
  double f = q - l.loop;
  float s;
  if (f > 1e-7 && f < 1 - 1e-7 && q < 1e6) {
    s = static_cast<float>(f);
    if (l.yoyo && (l.loop & 1)) s = 1.0f - s;
  } else {
    if (q >= 0 && q < 1e6) l.loop = static_cast<int32_t>(q);
    if (!LinearFast(p, l.invDuration, l.yoyo, s)) s = c->LinearAt(p, false);
  }
  Vector3 v = l.from + l.delta * EvaluateInline(static_cast<Ease>(l.ease), s);
  Transform* t = l.target;
  switch (l.prop) {
    case TransformProperty::Position:
      if (l.parentSerial != serial) {
        l.parent = t->parent();
        l.parentSerial = serial;
      }
      if (!l.parent || parents.Plain(l.parent)) t->localPosition = v;
      else t->SetPosition(v, l.parent);
      break;
    case TransformProperty::LocalPosition: t->localPosition = v; break;
    case TransformProperty::Scale: t->localScale = v; break;
    default: SetProperty(t, l.prop, v, l.parent); break;
  }
  parents.Wrote(t);
  return true;
}

}  // namespace

void SyncFromLane(TweenCore* c) { Sync(c, M().lane[RunOf(c).lane]); }

void LeaveLane(TweenCore* c) {
  if (!c->inLane) return;
  Manager& m = M();
  Manager::Run& r = RunOf(c);
  LaneStep& l = m.lane[r.lane];
  Sync(c, l);
  r.lane = kNoLane;
  c->inLane = false;
  --m.laneLive;
}

void StepTweens() {
  Manager& m = M();
  uint64_t frame = Time::FrameCount();
  double dt = Time::DeltaTime();
  double udt = Time::UnscaledDeltaTime();
  auto serial = static_cast<uint32_t>(Transform::HierarchySerial());
  PlainParents parents;
  bool admitted = false;
  // In creation order, plain tweens from the lane. Nothing is added to the lane during the walk.
  for (size_t i = 0; i < m.running.size(); ++i) {
    TweenCore* c = m.running[i].core;
    if (uint32_t lane = m.running[i].lane; lane != kNoLane) {
      LaneStep& l = m.lane[lane];
      if (StepPlain(c, l, l.ignoreTimeScale ? udt : dt, serial, parents)) continue;
    }
    if (c->killed || c->parent || c->paused || c->createdFrame >= frame) continue;
    parents.Forget();  // the general step may move anything, and run the game's code
    double step = c->ignoreTimeScale ? udt : dt;
    if (c->stepMiddle && c->stepMiddle(c, step)) {
      m.running[i].admit = admitted = true;
      continue;
    }
    if (c->Gone()) continue;
    c->Advance(step);
  }
  // Drop nested and killed tweens from the run list first, then free: a sequence frees its
  // nested tweens, which may sit later in the list. Tweens in the lane are neither.
  auto& dead = m.scratch;
  dead.clear();
  if (m.running.size() != m.laneLive) {
    size_t w = 0;
    for (const Manager::Run& r : m.running) {
      if (r.lane == kNoLane) {
        if (r.core->parent) continue;
        if (r.core->killed) {
          dead.push_back(r.core);
          continue;
        }
      }
      m.running[w++] = r;
    }
    m.running.resize(w);
  }
  // The lane again in run order, without the tweens that left and with those that came in.
  if (admitted || m.lane.size() != m.laneLive) {
    auto& next = m.laneScratch;
    next.clear();
    for (size_t i = 0; i < m.running.size(); ++i) {
      Manager::Run& r = m.running[i];
      if (r.lane != kNoLane) {
        next.push_back(m.lane[r.lane]);
      } else if (r.admit) {
        r.admit = false;
        LaneStep l;
        if (!MakeLaneStep(r.core, l)) continue;
        next.push_back(l);
        r.core->inLane = true;
        r.core->runHint = static_cast<uint32_t>(i);
        ++m.laneLive;
      } else {
        continue;
      }
      r.lane = static_cast<uint32_t>(next.size() - 1);
    }
    m.lane.swap(next);
  }
  for (size_t i = 0; i < dead.size(); ++i) Free(dead[i]);
  dead.clear();
}

}  // namespace detail
}  // namespace engine
