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

void SyncFromLane(TweenCore* c) {
  const LaneStep& l = M().lane[c->lane];
  c->clock = l.clock;
  c->pos = l.clock - l.delay;
}

void LeaveLane(TweenCore* c) {
  if (c->lane == kNoLane) return;
  Manager& m = M();
  SyncFromLane(c);
  m.lane[c->lane].core = nullptr;
  c->lane = kNoLane;
  --m.laneLive;
  size_t j = std::min<size_t>(c->runHint, m.running.size() - 1);
  while (m.running[j].core != c) --j;
  m.running[j].inLane = false;
}

void StepTweens() {
  Manager& m = M();
  uint64_t frame = Time::FrameCount();
  double dt = Time::DeltaTime();
  double udt = Time::UnscaledDeltaTime();
  // The plain lane first: it runs no code of the game, and hands back (before the walk below
  // reaches them) the tweens whose last frame this is or whose target is gone.
  if (!m.lane.empty()) StepLane(dt, udt);
  // With every running tween in the lane, nothing below has work.
  if (m.running.size() == m.laneLive && m.lane.size() == m.laneLive) return;
  for (size_t i = 0; i < m.running.size(); ++i) {
    if (m.running[i].inLane) continue;
    TweenCore* c = m.running[i].core;
    if (c->killed || c->parent || c->paused || c->createdFrame >= frame) continue;
    double step = c->ignoreTimeScale ? udt : dt;
    if (c->stepMiddle && c->stepMiddle(c, step)) {
      EnterLane(c, i);
      continue;
    }
    if (c->Gone()) continue;
    c->Advance(step);
  }
  // Drop nested and killed tweens from the run list first, then free: a sequence frees its
  // nested tweens, which may sit later in the list. Tweens in the lane are neither.
  auto& dead = m.scratch;
  dead.clear();
  size_t w = 0;
  for (const Manager::Run& r : m.running) {
    if (!r.inLane) {
      if (r.core->parent) continue;
      if (r.core->killed) {
        dead.push_back(r.core);
        continue;
      }
    }
    m.running[w++] = r;
  }
  m.running.resize(w);
  // Lane entries of tweens that left.
  w = 0;
  for (size_t i = 0; i < m.lane.size(); ++i) {
    if (!m.lane[i].core) continue;
    if (w != i) {
      m.lane[w] = m.lane[i];
      m.lane[w].core->lane = static_cast<uint32_t>(w);
    }
    ++w;
  }
  m.lane.resize(w);
  for (size_t i = 0; i < dead.size(); ++i) Free(dead[i]);
  dead.clear();
}

}  // namespace detail
}  // namespace engine
