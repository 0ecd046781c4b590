// Sequences: the timeline that places tweens and callbacks, and the calls that build it.
#include <algorithm>
#include <cmath>

#include "engine/anim/TweenInternal.h"
#include "engine/io/Log.h"

namespace engine {
namespace detail {

// Entries stay sorted by start, and upper_bound puts an equal start behind those already there, so
// ties play in the order they were added. MovePlayhead relies on this order to stop early.
void SequenceCore::Add(double start, TweenCore* tween, std::function<void()> callback) {
  auto it = std::upper_bound(entries.begin(), entries.end(), start,
                             [](double s, const Entry& e) { return s < e.start; });
  Entry e;
  e.start = start;
  e.tween = tween;
  e.callback.fn = std::move(callback);
  entries.insert(it, std::move(e));
  lastStart = start;
  // The duration only grows: with duration 3, a tween at start 1 with delay 0.5 and total 1 ends
  // at 2.5 and leaves it at 3.
  double end = start + (tween ? tween->delay + tween->Total() : 0.0);
  duration = static_cast<float>(std::max<double>(duration, end));
}

void SequenceCore::Render(double p, bool final) {
  // Set before any callback can run, so Editable refuses changes to `entries` while MovePlayhead
  // walks it.
  locked = true;
  double d = duration;
  int l = LoopCount();
  bool yoyo = loopType == LoopType::Yoyo;
  int64_t k = 0;
  double local = 0;
  if (d > 0) {
    // The end needs its own case, since floor would open one pass too many: with d = 2 and 3
    // loops, p = 6 gives k = 3, where the last pass is k = 2 at local 2.
    if (final) {
      k = l > 0 ? l - 1 : 0;
      local = (yoyo && k % 2 == 1) ? 0 : d;
    } else {
      k = static_cast<int64_t>(std::floor(p / d));
      local = p - static_cast<double>(k) * d;
      // Odd yoyo passes run back: with d = 2, p = 2.5 gives k = 1, local 0.5, mirrored to 1.5.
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
      // Finishes the pass being left, so entries near its end still play when a step jumps over
      // the boundary. On false, a callback has killed or moved this sequence, and its state must
      // not be overwritten here.
      if (!MovePlayhead(wasBackwards ? 0 : d, true)) return;
      curLoop = k;
      // A yoyo return pass keeps its entries and playhead as they are, because it travels down
      // from d. Other passes start afresh at 0.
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
    // An ease may overshoot, but the timeline may not: e = 1.1 with d = 2 gives 2.2, clamped to 2.
    local = std::clamp(static_cast<double>(e) * d, 0.0, d);
  }
  MovePlayhead(local, !backwardsInTime);
}

void SequenceCore::ResetEntries() {
  for (auto& e : entries) {
    e.fired = false;
    if (e.tween) e.tween->ResetPass();
  }
}

void SequenceCore::ResetPass() {
  TweenCore::ResetPass();
  ResetEntries();
}

// Goes last to first, so the earliest entry has the final say over anything two tweens share.
void SequenceCore::Rewind() {
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i].tween && !entries[i].tween->killed) entries[i].tween->Rewind();
  ResetPass();
  pos = 0;
  playhead = 0;
  lastP = 0;
  curLoop = 0;
}

void SequenceCore::KillNested(bool callbacks) {
  for (auto& e : entries)
    if (e.tween) e.tween->KillNow(callbacks);
}

// Moves the timeline of the current pass to `to`. Forwards with callbacks: every entry reached
// plays (callbacks once). Otherwise values only. False when a callback killed this sequence or
// moved its timeline itself.
bool SequenceCore::MovePlayhead(double to, bool callbacks) {
  // A callback that moves this sequence enters here again and raises moveEpoch. The outer walk
  // then sees a different number and stops instead of playing on towards an outdated `to`.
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
        // Time since the tween's own delay ran out: to = 2.5, start 1 and delay 0.5 give 1. Below
        // zero it is still waiting.
        double t = to - e.start - n->delay;
        if (t < -kEps) continue;
        n->NestedForward(t);
      } else {
        if (e.fired) continue;
        // Marked before the call, so a callback that moves the sequence doesn't fire itself again.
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
  // Reverse order on the way back, so where tweens share a property the earlier one writes last.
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

}  // namespace detail

using detail::SequenceCore;
using detail::TweenAccess;
using detail::TweenCore;
using detail::Make;

namespace {
// The cast is unchecked, so `c` must come from a Sequence handle. A dead handle gives nullptr
// without a log line.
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
  // The clock test also catches a tween still waiting in its delay, which has not set `started`.
  if (t == s || t->parent || t->started || t->clock > 0) {
    Log("A tween that has started or already belongs to a sequence can't be added to a sequence");
    return false;
  }
  if (t->loops < 0) Log("Infinite loops inside a sequence count as one loop");
  // With a parent set, StepTweens no longer steps the tween itself and drops it from the run list.
  t->parent = s;
  return true;
}
}  // namespace detail

Sequence& Sequence::Append(const TweenHandle& tween) {
  SequenceCore* s = Editable(*this, Live());
  TweenCore* t = tween.Live();
  // Adopt runs only when the sequence is editable; otherwise the tween keeps running on its own.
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
  // Adds no entry and leaves lastStart alone, so a following Join still lines up with the entry
  // added last.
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

Sequence Tweens::CreateSequence() {
  auto* c = Make<SequenceCore>();
  // With Linear and no curve, Render skips the easing step and the playhead follows time directly.
  c->ease = Ease::Linear;
  return TweenAccess::HandleOf<Sequence>(c);
}

}  // namespace engine
