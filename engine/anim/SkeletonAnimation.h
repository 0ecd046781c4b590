// The skeletal-animation stand-in: named animations with lengths from data, played on tracks
// with a loop flag and a queue, a time scale, a skin name and a colour with alpha. There are no
// bones: the render layer draws the object as a labelled sprite from CurrentAnimationName(),
// skin and GetColor(); the game sees what it can see of a real skeleton, which is which
// animation plays and when it completes.
//
//   { "type": "SkeletonAnimation",
//     "animations": [ { "name": "Idle", "duration": 1.5 }, { "name": "Hit", "duration": 0.4 } ],
//     "skins": [ "default", "Box_1" ], "skin": "default",
//     "animationName": "Idle", "loop": true, "timeScale": 1, "color": [1, 1, 1, 1] }
//
// Timing, in the Tweens phase of every frame (after tweens and animators), while the component
// is enabled on an active object:
// - An entry set with SetAnimation (or reached in the queue) is current at once, fires its Start
//   event in the first Tweens phase after that, at track time 0, and its time advances by
//   delta x timeScale x the entry's timeScale in each later phase. Complete fires when the track
//   time reaches the animation's duration (every duration for looping entries). So a 1 s
//   animation set in frame N completes in frame N + 60 at 1/60 s.
// - AddAnimation queues an entry after the last one on the track. Its delay counts on the
//   previous entry's track time; a delay of 0 or less is taken from the end of the previous
//   entry (its duration, or for a looping current entry the end of the loop under way) plus the
//   given delay. When the previous entry's time reaches the delay the queued entry becomes
//   current, and its Start fires in that same phase. On an empty track AddAnimation starts the
//   entry after `delay` seconds.
// - A non-looping entry that has completed stays current (holding its last pose) until replaced.
// - Events go first to the entry's own handlers, then to the component's. A handler may set or
//   clear animations; what it replaces gets no further events.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Signal.h"
#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"

namespace engine {

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("duration", duration);
  }
};

class SkeletonAnimation;

// One animation placed on a track. Handles are shared, so one kept after the entry was replaced
// stays valid (it just gets no more events).
class TrackEntry {
 public:
  const std::string& animationName() const { return animation_; }
  int trackIndex() const { return track_; }
  bool loop = false;
  float timeScale = 1;
  float duration() const { return duration_; }
  // Seconds played (growing past the duration for looping entries).
  float trackTime() const { return static_cast<float>(time_); }
  float delay() const { return delay_; }
  bool started() const { return started_; }
  // Times Complete has fired.
  int completeCount() const { return completes_; }
  bool IsComplete() const { return completes_ > 0; }

  Signal<TrackEntry&> onStart;
  Signal<TrackEntry&> onComplete;

 private:
  friend class SkeletonAnimation;
  std::string animation_;
  int track_ = 0;
  float duration_ = 0;
  float delay_ = 0;  // queued: on the previous entry's time; current: seconds still to wait
  double time_ = 0;
  bool started_ = false;
  int completes_ = 0;
};

class SkeletonAnimation : public Component, public IColorTarget {
 public:
  std::vector<SkeletonAnimationData> animations;
  // Known skins; empty = any name is accepted.
  std::vector<std::string> skins;
  std::string skin = "default";
  // Played on track 0 from Awake when not empty.
  std::string animationName;
  bool loop = false;
  float timeScale = 1;
  Color color = Color::white();

  template <class V>
  void Fields(V& v) {
    v("animations", animations);
    v("skins", skins);
    v("skin", skin);
    v("animationName", animationName);
    v("loop", loop);
    v("timeScale", timeScale);
    v("color", color);
  }

  // Replaces whatever plays on the track and empties its queue. nullptr (logged) for an unknown
  // animation.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool looping);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool looping, float delay);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  // The current animation's name on a track; "" when none.
  const std::string& CurrentAnimationName(int track = 0) const;

  bool HasAnimation(std::string_view name) const;
  // Duration from data; -1 for an unknown name.
  float AnimationDuration(std::string_view name) const;

  // False (logged) for a skin that is not in `skins`.
  bool SetSkin(std::string_view name);

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // Every entry's events, after the entry's own handlers.
  Signal<TrackEntry&> onStart{this, "onStart"};
  Signal<TrackEntry&> onComplete{this, "onComplete"};

  void Awake() override;

  // Engine: one frame of dt scaled seconds.
  void Advance(float dt);

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  const SkeletonAnimationData* Find(std::string_view name) const;
  std::shared_ptr<TrackEntry> NewEntry(int track, const SkeletonAnimationData& data, bool looping);
  Track* TrackAt(int track);
  // False when a handler replaced the entry or destroyed the component.
  bool Emit(const std::shared_ptr<TrackEntry>& e, bool start);
  void AdvanceTrack(size_t track, double dt);

  std::vector<Track> tracks_;
};

}  // namespace engine
