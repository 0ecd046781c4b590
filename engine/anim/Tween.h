// The tween kit: time-based changes of a transform, a colour or any value, with delay, easing,
// loops and callbacks, and sequences that place tweens and callbacks on a timeline.
//
//   Tween t = Tweens::LocalMove(chip->transform(), target, 0.25f)
//                 .SetEase(Ease::InOutCubic)
//                 .OnComplete([this] { FindMatch(); });
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Scale(tr, 1.2f, 0.1f)).Append(Tweens::Scale(tr, 1.0f, 0.1f)).AppendCallback(done);
//
// Timing, on the frame driver's fixed step:
// - Tweens advance in the Tweens phase of the frame, and every callback fires there, except those
//   caused by Kill(true) or Complete(), which fire inside that call.
// - A tween created during frame N (in any phase, also inside another tween's callback) is not
//   touched in frame N: on creation it has elapsed 0 and the target keeps its value. Its first
//   step is in frame N + 1 with elapsed = that frame's delta. Once the delay has passed, the
//   first step reads the start value from the target, fires OnStart and applies the value at the
//   time reached (so after k steps of 1/60 s with no delay the value is ease(k / 60 / duration)).
//   A tween of duration d and delay w therefore completes in the step where k / 60 >= w + d
//   (within 1e-5 s): 30 frames for 0.5 s.
// - Each step that applies a value fires OnUpdate; the last step applies exactly the end value
//   and fires OnUpdate, then OnComplete (exactly once), then OnKill. A finished tween is gone.
// - Loops: count (-1 = until killed), each Restart (from the start value again) or Yoyo
//   (alternately backwards). OnStart fires once, OnComplete once at the end of the last loop. A
//   step that reaches a loop's end shows the next loop's start.
// - Lifetime: a tween dies silently, with no callback at all, when its target (the transform, the
//   colour target when that is a component, the object a value tween writes into) or its link
//   object is destroyed. It is bound only to what it is given or tweens, never to the component
//   whose code made it. Killing a tween
//   fires OnKill; Kill(true) first jumps to the end (firing OnStart if it never started, then
//   OnUpdate and OnComplete). Killing a tween inside its own callbacks is safe: nothing after the
//   kill runs. Handles read as inactive once the tween is killed, finished or its target gone;
//   they never dangle, and every operation on an inactive handle does nothing.
// - A tween keeps running while its target's object is inactive. Tweens belong to the running
//   Engine (its animation service holds them) and die with it; a handle from an earlier Engine
//   reads as inactive in the next.
//
// Sequences: Append places a tween (or sequence) at the end of the timeline, Join at the start
// of the last one placed, Insert at a given time; AppendInterval adds empty time; AppendCallback
// and InsertCallback place a call. Set a tween up (duration, delay, loops) before adding it. Once
// added, the sequence drives it: its own time scale option and pause are ignored, Kill(false) on
// it takes it off the timeline, and it is killed with the sequence (its OnKill fires then).
// Within one step the entries are visited in order of their start time (ties in the order
// added), so in Append(A), AppendCallback(f), Append(B) the order is A's OnComplete, f, B's
// OnStart. A nested tween's delay counts inside its place on the timeline; infinite loops inside
// a sequence count as one loop. On each forward pass (every loop of a Restart sequence, every
// other loop of a Yoyo one) nested tweens fire OnStart when reached and OnComplete when passed,
// and callbacks fire once; a backwards pass only applies values (with OnUpdate). A Restart loop
// first rewinds the nested tweens to their start values. A sequence cannot be changed once it
// has started, and a tween that has started cannot be added.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/anim/Ease.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;
class IColorTarget;

namespace detail {
class TweenCore;
struct TweenAccess;
}

enum class LoopType { Restart, Yoyo };
// Fast turns the shortest way to the given angle; FastBeyond360 turns by the plain difference
// (from 0 to 720 is two full turns).
enum class RotateMode { Fast, FastBeyond360 };
enum class ShakeKind { Position, Rotation, Scale };

// Identity, queries and control shared by tweens and sequences.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Not killed and not finished.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Active and not paused (also while waiting for the delay).
  bool IsPlaying() const;
  // The delay has passed and the first value was applied.
  bool HasStarted() const;
  // One loop, or every loop (infinity for infinite loops); 0 when inactive.
  float Duration(bool includeLoops = true) const;
  // Seconds played after the delay, over every loop or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Elapsed as a fraction of Duration (the current loop's for infinite loops).
  float ElapsedPercentage(bool includeLoops = true) const;
  float ElapsedDelay() const;
  int CompletedLoops() const;

  // See the header comment: Kill(true) completes first. Both do nothing on an inactive handle.
  void Kill(bool complete = false);
  // Jumps to the end (the end of the current loop for infinite loops) and completes.
  void Complete();
  void Pause();
  void Play();

  bool operator==(const TweenHandle& o) const { return slot_ == o.slot_ && gen_ == o.gen_ && serial_ == o.serial_; }

 protected:
  friend class Tweens;
  friend class Sequence;
  friend struct detail::TweenAccess;
  detail::TweenCore* Core() const;  // nullptr once freed; may be killed
  detail::TweenCore* Live() const;  // nullptr once killed
  detail::TweenCore* Edit() const;  // Live(), for a change: back from the plain lane
  void DoSetDelay(float seconds);
  void DoSetEase(Ease ease);
  void DoSetEase(AnimationCurve curve);
  void DoSetLoops(int loops, LoopType type);
  void DoSetIgnoreTimeScale(bool ignore);
  void DoSetTarget(Object* target);
  void DoSetLink(Object* link);
  void DoOnStart(std::function<void()> fn);
  void DoOnUpdate(std::function<void()> fn);
  void DoOnComplete(std::function<void()> fn);
  void DoOnKill(std::function<void()> fn);

  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
  uint32_t serial_ = 0;  // the Engine's tween table it belongs to
};

// Chainable set-up calls, returning the handle's own type.
template <class Self>
class TweenOptions : public TweenHandle {
 public:
  Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
  // The default ease is Tweens::DefaultEase() (OutQuad unless changed); sequences are Linear.
  Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
  // The curve maps progress 0..1 to eased progress (usually also 0..1).
  Self& SetEase(AnimationCurve curve) { return DoSetEase(std::move(curve)), self(); }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
  // Unscaled time: the tween ignores Time::TimeScale.
  Self& SetIgnoreTimeScale(bool ignore = true) { return DoSetIgnoreTimeScale(ignore), self(); }
  // For tweens that have no target of their own (values, custom, sequences): the object they
  // belong to. They die silently with it, and Tweens::Kill(target) finds them.
  Self& SetTarget(Object* target) { return DoSetTarget(target), self(); }
  // A second object whose destruction kills the tween silently.
  Self& SetLink(Object* link) { return DoSetLink(link), self(); }
  Self& OnStart(std::function<void()> fn) { return DoOnStart(std::move(fn)), self(); }
  // After each step that applied a value.
  Self& OnUpdate(std::function<void()> fn) { return DoOnUpdate(std::move(fn)), self(); }
  Self& OnComplete(std::function<void()> fn) { return DoOnComplete(std::move(fn)), self(); }
  Self& OnKill(std::function<void()> fn) { return DoOnKill(std::move(fn)), self(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {};

class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence& Append(const TweenHandle& tween);
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

// Makes tweens, and controls all of them. Every factory needs a running Engine.
class Tweens {
 public:
  // World position.
  static Tween Move(Transform* t, Vector3 to, float duration);
  static Tween LocalMove(Transform* t, Vector3 to, float duration);
  // Local scale.
  static Tween Scale(Transform* t, Vector3 to, float duration);
  static Tween Scale(Transform* t, float to, float duration);
  // Angle about z in degrees, world or local.
  static Tween RotateZ(Transform* t, float angle, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotateZ(Transform* t, float angle, float duration, RotateMode mode = RotateMode::Fast);
  // Euler angles in degrees, world or local; each angle turns by itself.
  static Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  // Alpha only, or the whole colour. The target must be a component (so the tween dies with it)
  // or outlive the tween.
  static Tween Fade(IColorTarget* target, float alpha, float duration);
  static Tween ColorTo(IColorTarget* target, Color to, float duration);
  // A shake around the position (world), the local Euler angles or the local scale read at the
  // start: `vibrato` moves a second, fading out, back exactly on the start value at the end.
  // Deterministic (it does not draw from the shared random source). Linear ease by default.
  static Tween Shake(Transform* t, float duration, Vector3 strength, ShakeKind kind = ShakeKind::Position,
                     int vibrato = 10);

  // Plain values: `set` receives the value after each step (the OnUpdate callback comes after).
  // `target` is the object the setter writes into (a component or a game object): the tween
  // dies silently with it and Tweens::Kill(target) finds it. A tween made without one is bound
  // to nothing, whichever component's code made it; SetTarget or SetLink binds it later.
  static Tween To(Object* target, float from, float to, float duration, std::function<void(float)> set);
  static Tween To(Object* target, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set);
  static Tween To(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set);
  static Tween To(Object* target, Color from, Color to, float duration, std::function<void(Color)> set);
  static Tween To(float from, float to, float duration, std::function<void(float)> set);
  static Tween To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set);
  static Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set);
  static Tween To(Color from, Color to, float duration, std::function<void(Color)> set);
  // A custom action: `step` receives the eased progress from 0 to 1. `target` as for To.
  static Tween Custom(Object* target, float duration, std::function<void(float)> step);
  static Tween Custom(float duration, std::function<void(float)> step);

  static Sequence CreateSequence();

  // Kills every running tween whose target or link is `object` (or, for a GameObject, one of
  // its components); returns how many.
  static int Kill(const Object* object, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* object);
  // Running tweens and sequences, not counting tweens inside sequences.
  static int ActiveCount();

  // Ease of new tweens; reset to OutQuad with each Engine.
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();
};

}  // namespace engine
