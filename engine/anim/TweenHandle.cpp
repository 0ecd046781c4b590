// Handle queries, control (kill, complete, pause) and the chainable set-up options.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/TweenInternal.h"
#include "engine/io/Log.h"

namespace engine {

using detail::TweenCore;

// Each query and control call resolves the handle to its tween record first and falls back to a
// neutral result (false, 0, or no action) when that gives null. The queries derive their answers
// from the record's clock and pos. The set-up options change the same record through Edit, and
// those that would alter a nested tween's timing are refused by Configurable.
bool TweenHandle::IsActive() const { return Live() != nullptr; }
// Looks at the paused flag alone, so a tween still waiting out its delay counts as playing.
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
  // With endless loops at top level Total() is infinite, and so is the result. Inside a sequence
  // endless loops count as one.
  return includeLoops ? static_cast<float>(c->Total()) : c->duration;
}
float TweenHandle::Elapsed(bool includeLoops) const {
  TweenCore* c = Live();
  if (!c || !c->started) return 0;
  // With duration 2, three loops and pos 5 this gives 5 with loops, or 1 (5 - 2 * 2) for the
  // current loop.
  return static_cast<float>(includeLoops ? c->pos : c->LocalElapsed());
}
float TweenHandle::ElapsedPercentage(bool includeLoops) const {
  TweenCore* c = Live();
  if (!c || !c->started) return 0;
  // A tween without length reads as finished once started, which also keeps the divisions below
  // from dividing by zero.
  if (c->duration <= 0) return 1;
  double total = c->Total();
  // An endless tween has no overall fraction, so it falls through to the fraction of its current
  // loop.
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
  // Also reached after the logged refusal above: a nested tween is still killed, just not
  // completed.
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
  if (TweenCore* c = Edit()) c->paused = true;
}
void TweenHandle::Play() {
  if (TweenCore* c = Live()) c->paused = false;
}

namespace {
// Null is refused quietly. The ease, target, link and callback setters don't call this, so they
// still work on a nested tween.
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
  TweenCore* c = Edit();
  if (!Configurable(c, "SetDelay")) return;
  if (c->started) {
    Log("SetDelay on a tween that has started is ignored");
    return;
  }
  // Negative delays become 0.
  c->delay = std::max(0.0f, seconds);
}

void TweenHandle::DoSetEase(Ease ease) {
  if (TweenCore* c = Edit()) {
    c->ease = ease;
    // EasedAt prefers a curve over the ease, so a curve left in place would hide the new ease.
    c->curve.reset();
  }
}

void TweenHandle::DoSetEase(AnimationCurve curve) {
  if (TweenCore* c = Edit()) c->curve = std::make_unique<AnimationCurve>(std::move(curve));
}

void TweenHandle::DoSetLoops(int loops, LoopType type) {
  TweenCore* c = Edit();
  if (!Configurable(c, "SetLoops")) return;
  // Any negative count is stored as -1, the endless marker, and 0 becomes 1: -5 gives -1, 0 gives
  // 1, 3 gives 3.
  c->loops = loops < 0 ? -1 : std::max(1, loops);
  c->loopType = type;
}

void TweenHandle::DoSetIgnoreTimeScale(bool ignore) {
  if (TweenCore* c = Edit()) c->ignoreTimeScale = ignore;
}

void TweenHandle::DoSetTarget(Object* target) {
  TweenCore* c = Edit();
  if (!c) return;
  // Transform tweens cast `target` to Transform without a check, so it must stay the object they
  // were made on.
  if (c->ownTarget) {
    Log("SetTarget is ignored on a tween of a transform or colour target; use SetLink to bind it to another object");
    return;
  }
  c->target.Reset(target);
  c->hasTarget = target != nullptr;
}

void TweenHandle::DoSetLink(Object* link) {
  TweenCore* c = Edit();
  if (!c) return;
  // TargetsAlive reads bindings whenever hasLink is set, so the box must exist before the flag.
  // Clearing a link that was never set allocates nothing.
  if (link || c->bindings) c->EnsureBindings().link.Reset(link);
  c->hasLink = link != nullptr;
}

void TweenHandle::DoOnStart(std::function<void()> fn) {
  if (TweenCore* c = Edit()) c->EnsureHandlers().start.Set(std::move(fn));
}
void TweenHandle::DoOnUpdate(std::function<void()> fn) {
  // While an update callback is set, MiddleOfRun refuses the tween, so its frames go through
  // Advance.
  if (TweenCore* c = Edit()) c->EnsureHandlers().update.Set(std::move(fn));
}
void TweenHandle::DoOnComplete(std::function<void()> fn) {
  if (TweenCore* c = Edit()) c->EnsureHandlers().complete.Set(std::move(fn));
}
void TweenHandle::DoOnKill(std::function<void()> fn) {
  if (TweenCore* c = Edit()) c->EnsureHandlers().kill.Set(std::move(fn));
}

}  // namespace engine
