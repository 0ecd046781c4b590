// Control of every running tween: kill by object or all, queries, and the default ease.
#include "engine/anim/Tween.h"

#include "engine/anim/TweenInternal.h"
#include "engine/core/GameObject.h"

namespace engine {

using detail::M;
using detail::TweenCore;

namespace {
// Runs f on the live top-level tweens and counts those for which it returns true; without a
// manager the count is 0. Tweens inside a sequence are skipped, as the sequence drives them. The
// index and the size read anew each turn keep the walk valid if f makes the list grow.
template <class F>
int ForRunning(F&& f) {
  detail::Manager* m = detail::FindManager();
  if (!m) return 0;
  auto& running = m->running;
  int count = 0;
  for (size_t i = 0; i < running.size(); ++i) {
    TweenCore* c = running[i].core;
    if (c->killed || c->parent || !c->TargetsAlive()) continue;
    if (f(c)) ++count;
  }
  return count;
}
void KillCore(TweenCore* c, bool complete) {
  // Completion comes first, so its callbacks run inside this call, before the kill.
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

void Tweens::SetDefaultEase(Ease ease) {
  if (detail::Manager* m = detail::FindManager()) m->defaultEase = ease;
}
Ease Tweens::DefaultEase() {
  detail::Manager* m = detail::FindManager();
  // Without a manager SetDefaultEase() stores nothing, and this answers OutQuad.
  return m ? m->defaultEase : Ease::OutQuad;
}

}  // namespace engine
