/*
 * Plays named animations as pure timing on tracks, each with a current entry and a queue, and
 * reports starts and completions through signals. Advance() passes scaled time to AdvanceTrack()
 * for each track, which starts the entry, counts its completions and promotes the next one. Emit()
 * fires the events and tells whether the entry is still current. Handlers may change tracks or
 * destroy the component, so state is looked up again after they run.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"

namespace engine {

ENGINE_COMPONENT(SkeletonAnimation, "SkeletonAnimation");

namespace {
// Seconds of tolerance: summed frame steps can land just short of a duration, and this still
// counts it as reached.
constexpr double kEps = 1e-5;
constexpr int kMaxTracks = 64;
// Stops a handler that keeps replacing the entry, or a long chain of zero-length entries, from
// holding up the frame; the rest goes on in the next one.
constexpr int kMaxEntriesPerFrame = 16;
constexpr int64_t kMaxLoopsPerFrame = 1000;
}  // namespace

const SkeletonAnimationData* SkeletonAnimation::Find(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return Find(name) != nullptr; }

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
  const SkeletonAnimationData* a = Find(name);
  return a ? a->duration : -1.0f;
}

// Makes the missing tracks up to the index, so track 3 on an empty list creates 0 to 3. The
// pointer holds only until tracks_ grows again.
SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) {
  if (track < 0 || track >= kMaxTracks) {
    Log("SkeletonAnimation on '" + name() + "': track " + std::to_string(track) + " is out of range");
    return nullptr;
  }
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return &tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> SkeletonAnimation::NewEntry(int track, const SkeletonAnimationData& data, bool looping) {
  auto e = std::make_shared<TrackEntry>();
  e->onStart.SetOwner(this, "TrackEntry.onStart");
  e->onComplete.SetOwner(this, "TrackEntry.onComplete");
  e->animation_ = data.name;
  e->track_ = track;
  // With 0 as the first argument, std::max yields 0 for NaN as well as for negative durations.
  e->duration_ = std::max(0.0f, data.duration);
  e->loop = looping;
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool looping) {
  const SkeletonAnimationData* data = Find(name);
  if (!data) {
    Log("SkeletonAnimation on '" + this->name() + "': no animation named '" + std::string(name) + "'");
    return nullptr;
  }
  Track* t = TrackAt(track);
  if (!t) return nullptr;
  // The lookups come first, so an unknown name or a bad track leaves what is playing untouched.
  t->queue.clear();
  t->current = NewEntry(track, *data, looping);
  return t->current;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool looping, float delay) {
  const SkeletonAnimationData* data = Find(name);
  if (!data) {
    Log("SkeletonAnimation on '" + this->name() + "': no animation named '" + std::string(name) + "'");
    return nullptr;
  }
  Track* t = TrackAt(track);
  if (!t) return nullptr;
  auto e = NewEntry(track, *data, looping);
  if (!t->current && t->queue.empty()) {
    e->delay_ = std::max(0.0f, delay);
    t->current = e;
    return e;
  }
  // A queue is filled only behind a current entry and both are cleared together, so current is not
  // null here when the queue is empty.
  const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
  if (delay <= 0) {
    double d = last.duration_;
    double start = d;
    if (&last == t->current.get()) {
      // End of the loop under way: duration 1.5 at time 2 gives 1.5 * (1 + 1) = 3, and a delay of
      // -0.2 then makes 2.8. A non-looping entry already past its end gives its present time, so
      // the new one follows at the next advance.
      if (last.loop && d > 0) start = d * (1 + std::floor((last.time_ + kEps) / d));
      else start = std::max(d, last.time_);
    }
    delay = static_cast<float>(std::max(0.0, start + delay));
  }
  e->delay_ = delay;
  t->queue.push_back(e);
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  tracks_[static_cast<size_t>(track)].current.reset();
  tracks_[static_cast<size_t>(track)].queue.clear();
}

void SkeletonAnimation::ClearTracks() {
  for (auto& t : tracks_) {
    t.current.reset();
    t.queue.clear();
  }
}

const std::string& SkeletonAnimation::CurrentAnimationName(int track) const {
  static const std::string none;
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return none;
  const auto& c = tracks_[static_cast<size_t>(track)].current;
  return c ? c->animation_ : none;
}

bool SkeletonAnimation::SetSkin(std::string_view skinName) {
  if (!skins.empty() && std::find(skins.begin(), skins.end(), skinName) == skins.end()) {
    Log("SkeletonAnimation on '" + name() + "': no skin named '" + std::string(skinName) + "'");
    return false;
  }
  skin = std::string(skinName);
  return true;
}

void SkeletonAnimation::Awake() {
  detail::AnimationSystem::Register(this);
  for (const auto& a : animations)
    if (!(a.duration >= 0))
      Log("SkeletonAnimation on '" + name() + "': animation '" + a.name + "' has a negative duration; it counts as 0");
  if (!skins.empty() && std::find(skins.begin(), skins.end(), skin) == skins.end())
    Log("SkeletonAnimation on '" + name() + "': no skin named '" + skin + "'");
  // This only makes the entry current; onStart waits for the first Advance(), so handlers added
  // after Awake still get it.
  if (!animationName.empty()) SetAnimation(0, animationName, loop);
}

bool SkeletonAnimation::Emit(const std::shared_ptr<TrackEntry>& e, bool start) {
  Ref<SkeletonAnimation> self(this);
  int track = e->track_;
  // Tests self before GetCurrent(), which would otherwise read a destroyed component. The caller's
  // shared pointer keeps the entry itself alive.
  auto still = [&] { return self && GetCurrent(track) == e; };
  auto call = [&](Signal<TrackEntry&>& sig) { sig(*e); };  // each handler is guarded
  call(start ? e->onStart : e->onComplete);
  if (!still()) return false;
  call(start ? onStart : onComplete);
  return still();
}

void SkeletonAnimation::AdvanceTrack(size_t track, double dt) {
  Ref<SkeletonAnimation> self(this);
  bool timeLeft = true;  // the frame's time goes to the entry that was playing before it
  for (int hops = 0; hops < kMaxEntriesPerFrame && self; ++hops) {
    if (track >= tracks_.size()) return;
    std::shared_ptr<TrackEntry> e = tracks_[track].current;
    if (!e) return;
    if (!e->started_) {
      if (e->delay_ > 0) {
        if (!timeLeft) return;
        timeLeft = false;
        e->delay_ -= static_cast<float>(dt * e->timeScale);
        // Time beyond the delay is dropped: a delay of 0.01 with a step of 0.016 still starts at
        // time 0.
        if (e->delay_ > kEps) return;
        e->delay_ = 0;
      }
      timeLeft = false;
      e->started_ = true;
      e->time_ = 0;
      if (!Emit(e, true)) continue;  // replaced: the new entry gets its turn now
      // A zero-length entry completes once, right after its start, even when it loops; the branch
      // below skips it and so never divides by zero.
      if (e->duration_ <= 0) {
        ++e->completes_;
        if (!Emit(e, false)) continue;
      }
    } else {
      if (!timeLeft) return;
      timeLeft = false;
      double t0 = e->time_;
      double t1 = t0 + dt * e->timeScale;
      e->time_ = t1;
      double d = e->duration_;
      if (d > 0 && t1 > t0) {
        bool replaced = false;
        if (e->loop) {
          // Counts the loop ends crossed in this step: duration 0.5 from 0.4 to 1.1 gives k0 = 0
          // and k1 = 2, so Complete fires twice.
          int64_t k0 = static_cast<int64_t>(std::floor((t0 + kEps) / d));
          int64_t k1 = static_cast<int64_t>(std::floor((t1 + kEps) / d));
          k0 = std::max(k0, k1 - kMaxLoopsPerFrame);
          for (int64_t k = k0; k < k1 && !replaced; ++k) {
            ++e->completes_;
            replaced = !Emit(e, false);
          }
        } else if (e->completes_ == 0 && t1 + kEps >= d) {
          ++e->completes_;
          replaced = !Emit(e, false);
        }
        if (replaced) continue;
      }
    }
    // The next queued entry takes over once this one's time reaches its delay.
    if (track >= tracks_.size() || tracks_[track].current != e) continue;
    auto& queue = tracks_[track].queue;
    // The delay alone decides, not completion: a delay of 0.3 cuts off a 1 s entry at 0.3.
    if (queue.empty() || e->time_ + kEps < queue.front()->delay_) return;
    std::shared_ptr<TrackEntry> next = queue.front();
    queue.pop_front();
    // The delay was spent on the previous entry's time; left in place, it would be waited out a
    // second time.
    next->delay_ = 0;
    tracks_[track].current = next;
  }
}

void SkeletonAnimation::Advance(float dt) {
  if (!isActiveAndEnabled()) return;
  Ref<SkeletonAnimation> self(this);
  // A negative timeScale counts as 0. At 0 an entry without a delay still starts, but no time
  // passes.
  double scaled = static_cast<double>(dt) * std::max(0.0f, timeScale);
  for (size_t i = 0; i < tracks_.size() && self; ++i) AdvanceTrack(i, scaled);
}

}  // namespace engine
