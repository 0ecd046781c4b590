// The tween kinds (transform, colour, shake, plain values, custom) and the factories that make
// them, binding each to the object it writes into.
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/TweenInternal.h"
#include "engine/core/ColorTarget.h"
#include "engine/core/Running.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace engine {
namespace detail {
namespace {

// Runs a value setter or custom step; an exception is logged and the tween goes on.
template <class F, class V>
void CallSetter(const TweenCore& c, F& f, const V& v) {
  // The scope goes in as a function, so the dynamic_cast in ScopeOf only runs if CallHook asks for
  // it.
  CallHook([&c] { return c.ScopeOf(); }, "a tween's value setter", [&] { f(v); });
}

Vector3 Lerp3(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
// Neither t nor the channels are clamped, so an ease that overshoots also overshoots the colour.
Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}


// Fast takes the shorter way round by moving the end angle: from 350 to 10 ends at 370, a turn of
// 20. In other modes the end stays 10 and the value runs back through 340 degrees.
float TurnEnd(float from, float to, RotateMode mode) {
  return mode == RotateMode::Fast ? from + Mathf::DeltaAngle(from, to) : to;
}

}  // namespace

// Only Position uses `parent`; the other cases ignore it, so callers may pass null for them. The
// two Z rotations read v.z alone and replace the whole rotation.
void SetProperty(Transform* t, TransformProperty prop, Vector3 v, const Transform* parent) {
  switch (prop) {
    case TransformProperty::Position: t->SetPosition(v, parent); break;
    case TransformProperty::LocalPosition: t->localPosition = v; break;
    case TransformProperty::Scale: t->localScale = v; break;
    case TransformProperty::RotateZ: t->SetRotation(Quaternion::AngleZ(v.z)); break;
    case TransformProperty::LocalRotateZ: t->localRotation = Quaternion::AngleZ(v.z); break;
    case TransformProperty::Euler: t->SetEulerAngles(v); break;
    case TransformProperty::LocalEuler: t->SetLocalEulerAngles(v); break;
  }
}

namespace {

// Interpolates one property of a transform. Capture fixes `from` and `end`, and Apply writes the
// point between them. Frames in the middle of a run can skip Advance through StepMiddle, which
// must give the same value.
class TransformTween final : public TweenCore {
 public:
  // What a frame reads first, next to the base's fields.
  TransformProperty prop = TransformProperty::Position;
  // `end` is worked out from `to` on each Capture. `to` keeps the requested value, so capturing
  // again from another start angle can choose another way round.
  Vector3 from, end;
  double invDuration = 0;  // 1 / duration, 0 for none
  RotateMode mode = RotateMode::Fast;
  Vector3 to;

  void Capture() override {
    Transform* t = TargetTransform();
    if (!t) return;
    // Right for positions and scale; the rotation cases below replace it once the start angle is
    // known.
    end = to;
    switch (prop) {
      case TransformProperty::Position: from = t->position(); break;
      case TransformProperty::LocalPosition: from = t->localPosition; break;
      case TransformProperty::Scale: from = t->localScale; break;
      case TransformProperty::RotateZ:
      case TransformProperty::LocalRotateZ: {
        Quaternion q = prop == TransformProperty::RotateZ ? t->rotation() : t->localRotation;
        // Angles travel in z with x and y at 0, so the same Vector3 lerp serves every property.
        from = {0, 0, q.AngleAboutZ()};
        end = {0, 0, TurnEnd(from.z, to.z, mode)};
        break;
      }
      case TransformProperty::Euler:
      case TransformProperty::LocalEuler:
        from = prop == TransformProperty::Euler ? t->eulerAngles() : t->localEulerAngles();
        // Each axis picks its own way round, independently of the others.
        end = {TurnEnd(from.x, to.x, mode), TurnEnd(from.y, to.y, mode), TurnEnd(from.z, to.z, mode)};
        break;
    }
  }

  // The target's parent as read while the hierarchy serial was parentSerial (0: not read).
  const Transform* targetParent = nullptr;
  uint64_t parentSerial = 0;

  // Reads the parent again only when the hierarchy serial has changed, so frames without a
  // hierarchy change reuse the cached pointer. The pointer must not be used without this
  // comparison, as the parent may have changed since.
  const Transform* ParentOf(const Transform* t) {
    uint64_t serial = Transform::HierarchySerial();
    if (parentSerial != serial) {
      targetParent = t->parent();
      parentSerial = serial;
    }
    return targetParent;
  }

  // The frame Advance would play when it needs nothing but the value.
  static bool StepMiddle(TweenCore* core, double dt) {
    // The cast holds because TransformTweenOf installs this function on TransformTween objects
    // only.
    auto* c = static_cast<TransformTween*>(core);
    double p;
    // Refusing has to come before clock is touched: Advance then takes the same frame with the
    // same dt, and time is not counted twice.
    if (!c->MiddleOfRun(dt, p) || !c->target.Get()) return false;
    c->clock += dt;
    // With clock 0.5, delay 0.2 and dt 0.1, clock becomes 0.6 and pos 0.4.
    c->pos = p;
    // The ease can be evaluated directly because MiddleOfRun has already turned away tweens with a
    // curve.
    c->Apply(EvaluateInline(c->ease, c->LinearFast(p)));
    return true;
  }

  // LinearAt(p, false) with a product for the quotient: where the loop position is clear of a
  // loop's ends by far more than the product's rounding, both give the same float.
  float LinearFast(double p) const {
    float s;
    // For duration 2 with Yoyo, p = 3.5 gives 1.75 loops: loop 1 runs backwards, so the result is
    // 0.25. At p = 4 the fraction is 0, a loop boundary, and LinearAt decides. An invDuration of 0
    // ends up there too.
    return detail::LinearFast(p, invDuration, loopType == LoopType::Yoyo, s) ? s : LinearAt(p, false);
  }

  void Apply(float e) override {
    Transform* t = TargetTransform();
    if (!t) return;
    // The lerp is unclamped, so e outside 0 to 1 goes beyond the end points. The parent look-up is
    // skipped for properties that don't need it.
    SetProperty(t, prop, Lerp3(from, end, e), prop == TransformProperty::Position ? ParentOf(t) : nullptr);
  }
};

// Fades a colour target, either whole or by alpha alone. The start colour is read in Capture, not
// when the tween is made.
class ColorTween final : public TweenCore {
 public:
  IColorTarget* colorTarget = nullptr;  // checked through `target` when it is an Object
  bool alphaOnly = false;
  Color to, from;

  void Capture() override {
    // colorTarget is a plain pointer into the same object, so `target` has to be checked before it
    // is used.
    if (hasTarget && !target.Get()) return;
    from = colorTarget->GetColor();
  }
  void Apply(float e) override {
    if (hasTarget && !target.Get()) return;
    if (alphaOnly) {
      // The current colour is read again at each step, so red, green and blue changes made
      // elsewhere during a fade survive; only alpha is overwritten.
      Color c = colorTarget->GetColor();
      c.a = from.a + (to.a - from.a) * e;
      colorTarget->SetColor(c);
    } else {
      colorTarget->SetColor(LerpColor(from, to, e));
    }
  }
};

// Passes interpolated values to a setter. Both ends are given at creation, so there is no Capture
// and nothing is read back from the target.
template <class T>
class ValueTween final : public TweenCore {
 public:
  T from{}, to{};
  std::function<void(T)> set;
  void Apply(float e) override {
    if (!set) return;
    // Color goes through LerpColor, channel by channel; the other types use their own arithmetic
    // operators.
    if constexpr (std::is_same_v<T, Color>) CallSetter(*this, set, LerpColor(from, to, e));
    else CallSetter(*this, set, T(from + (to - from) * e));
  }
};

class CustomTween final : public TweenCore {
 public:
  // Receives eased progress, not seconds; eases that overshoot can take it outside 0 to 1.
  std::function<void(float)> step;
  void Apply(float e) override {
    if (step) CallSetter(*this, step, e);
  }
};

// Shakes around the value found at capture. Capture builds a table of random offsets that shrink
// towards the end, and Apply walks through it by progress, so a given progress always gives the
// same offset until the next Capture.
class ShakeTween final : public TweenCore {
 public:
  ShakeKind kind = ShakeKind::Position;
  Vector3 strength;
  int vibrato = 10;
  uint32_t seed = 1;
  Vector3 base;
  std::vector<Vector3> offsets;  // fading random offsets, 0 at both ends

  void Capture() override {
    Transform* t = TargetTransform();
    if (!t) return;
    switch (kind) {
      case ShakeKind::Position: base = t->position(); break;
      case ShakeKind::Rotation: base = t->localEulerAngles(); break;
      case ShakeKind::Scale: base = t->localScale; break;
    }
    // Number of segments, vibrato per second of duration: 10 over 0.5 s gives 5. At least 2, so
    // that even a very short shake has one point between its two ends.
    int n = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(duration, 0.0f))));
    // One more point than segments. The loop below fills 1 to n - 1 only, leaving both ends at
    // zero so the shake starts and finishes exactly on `base`.
    offsets.assign(static_cast<size_t>(n) + 1, Vector3{});
    // Xorshift never leaves a state of 0, which would give the same offset at every point.
    uint32_t s = seed ? seed : 1;
    auto next = [&s] {  // xorshift: private, so shaking never moves the shared random source
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      // Maps the low 24 bits to the range -1 to 1.
      return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
    };
    for (int i = 1; i < n; ++i) {
      // With n = 5 the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
      float fade = 1.0f - static_cast<float>(i) / static_cast<float>(n);
      // Separate declarators are evaluated left to right, so a seed gives the same x, y and z each
      // time.
      float x = next(), y = next(), z = next();
      offsets[static_cast<size_t>(i)] = Vector3{x * strength.x, y * strength.y, z * strength.z} * fade;
    }
  }

  void Apply(float e) override {
    Transform* t = TargetTransform();
    // The table is empty until Capture has run with a live transform.
    if (!t || offsets.size() < 2) return;
    float x = Mathf::Clamp01(e) * static_cast<float>(offsets.size() - 1);
    // With 6 points, e = 0.5 gives x = 2.5, halfway between points 2 and 3. At e = 1, x is 5 and
    // the cap holds i at 4, so the lerp reaches point 5 in full without reading past the table.
    size_t i = std::min(static_cast<size_t>(x), offsets.size() - 2);
    // Built from `base` rather than the current value, so offsets don't pile up from frame to
    // frame; other changes to the property are overwritten while the shake runs.
    Vector3 v = base + Lerp3(offsets[i], offsets[i + 1], x - static_cast<float>(i));
    switch (kind) {
      case ShakeKind::Position: t->SetPosition(v); break;
      case ShakeKind::Rotation: t->SetLocalEulerAngles(v); break;
      case ShakeKind::Scale: t->localScale = v; break;
    }
  }
};

}  // namespace

// Copies what a frame needs into a lane entry. On false the tween stays with the general step, and
// `l` must not be used.
bool MakeLaneStep(TweenCore* core, LaneStep& l) {
  // Comparing stepMiddle also proves the concrete type, which makes the cast below valid.
  if (core->stepMiddle != &TransformTween::StepMiddle || core->killed || core->paused || core->parent) return false;
  auto* c = static_cast<TransformTween*>(core);
  double p;
  // A dt of 0 asks about the position already reached, without moving the tween.
  if (!c->MiddleOfRun(0, p)) return false;
  Transform* t = c->TargetTransform();
  if (!t) return false;
  l.target = t;
  l.clock = c->clock;
  l.invDuration = c->invDuration;
  l.end = c->Total() - kEps;
  l.loop = 0;
  l.parent = c->targetParent;
  // The entry keeps only the low 32 bits, so comparisons must cut the current serial down in the
  // same way.
  l.parentSerial = static_cast<uint32_t>(c->parentSerial);
  l.from = c->from;
  // The difference is taken once here, so `from` and `delta` must come from the same capture.
  l.delta = c->end - c->from;
  l.delay = c->delay;
  l.targetSlot = t->SlotIndex();
  l.targetGen = t->SlotGeneration();
  l.prop = c->prop;
  l.ease = static_cast<uint8_t>(c->ease);
  l.yoyo = c->loopType == LoopType::Yoyo;
  l.ignoreTimeScale = c->ignoreTimeScale;
  return true;
}

}  // namespace detail

using detail::M;
using detail::TweenAccess;
using detail::TweenCore;

namespace {

using detail::Make;

// A tween of a transform, bound to it; nullptr (logged) when the transform is missing or gone.
template <class T>
T* MakeOnTransform(const char* what, Transform* t) {
  // Checked before Make, so a refused call leaves no slot or run entry behind.
  if (!t || !t->IsAlive()) {
    Log(std::string("Tweens::") + what + ": the transform is missing or destroyed");
    return nullptr;
  }
  auto* c = Make<T>();
  c->target.Reset(t);
  // ownTarget makes DoSetTarget refuse to swap the transform; hasTarget makes TargetsAlive watch
  // it.
  c->hasTarget = c->ownTarget = true;
  return c;
}

Tween TransformTweenOf(const char* what, Transform* t, detail::TransformProperty prop, Vector3 to, float duration,
                       RotateMode mode = RotateMode::Fast) {
  auto* c = MakeOnTransform<detail::TransformTween>(what, t);
  if (!c) return {};
  c->prop = prop;
  c->to = to;
  c->mode = mode;
  c->stepMiddle = &detail::TransformTween::StepMiddle;
  c->duration = std::max(0.0f, duration);
  // Without a length invDuration keeps its 0, and LinearAt returns full progress.
  if (c->duration > 0) c->invDuration = 1.0 / c->duration;
  return TweenAccess::HandleOf<Tween>(c);
}

Tween ColorTweenOf(const char* what, IColorTarget* target, Color to, bool alphaOnly, float duration) {
  if (!target) {
    Log(std::string("Tweens::") + what + ": no colour target");
    return {};
  }
  // A colour target need not be an Object. When it is one, its lifetime can be watched; otherwise
  // the tween uses the plain pointer, and the target has to outlive it.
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
  // Set even without an Object, so SetTarget is refused for every colour tween.
  c->ownTarget = true;
  c->alphaOnly = alphaOnly;
  c->to = to;
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

// A value or custom tween is bound to the object its setter writes into, given at creation (never
// to the component whose code happens to run); false (logged) when that object is gone already.
// With no target it is bound to nothing.
bool BindToTarget(const char* what, TweenCore* c, Object* target) {
  // No target is a valid choice, not a failure: hasTarget stays false and TargetsAlive has nothing
  // to check but a link.
  if (!target) return true;
  if (!target->IsAlive()) {
    Log(std::string("Tweens::") + what + ": the target is destroyed");
    return false;
  }
  c->target.Reset(target);
  c->hasTarget = true;
  return true;
}

template <class T>
Tween ValueTweenOf(Object* target, T from, T to, float duration, std::function<void(T)> set) {
  auto* c = Make<detail::ValueTween<T>>();
  // Make has already entered the tween in the slot table and the running list, so a refusal marks
  // it killed instead of dropping it. The caller gets a default handle, whose slot 0 is never
  // live.
  if (!BindToTarget("To", c, target)) {
    c->killed = true;  // freed with the next step, never run
    return {};
  }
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
  // One factor for all three axes.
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
  // The black is a placeholder: with alphaOnly set, only the alpha of this colour is read.
  return ColorTweenOf("Fade", target, Color(0, 0, 0, alpha), true, duration);
}
Tween Tweens::ColorTo(IColorTarget* target, Color to, float duration) {
  return ColorTweenOf("ColorTo", target, to, false, duration);
}

Tween Tweens::Shake(Transform* t, float duration, Vector3 strength, ShakeKind kind, int vibrato) {
  auto* c = MakeOnTransform<detail::ShakeTween>("Shake", t);
  if (!c) return {};
  c->kind = kind;
  c->strength = strength;
  c->vibrato = vibrato;
  // Each shake takes the next serial, so shakes started together differ. The product wraps at 32
  // bits, and the odd factor keeps different serials on different seeds.
  c->seed = 0x9E3779B9u * ++M().shakeSerial;
  // Replaces the default ease that Make assigned, so the offset points are passed at an even pace;
  // the fading is already in the table.
  c->ease = Ease::Linear;
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> set) {
  return ValueTweenOf(nullptr, from, to, duration, std::move(set));
}
Tween Tweens::To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set) {
  return ValueTweenOf(nullptr, from, to, duration, std::move(set));
}
Tween Tweens::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set) {
  return ValueTweenOf(nullptr, from, to, duration, std::move(set));
}
Tween Tweens::To(Color from, Color to, float duration, std::function<void(Color)> set) {
  return ValueTweenOf(nullptr, from, to, duration, std::move(set));
}
// With a target the tween also ends once that object is gone, so a setter that writes into it
// should name it here.
Tween Tweens::To(Object* target, float from, float to, float duration, std::function<void(float)> set) {
  return ValueTweenOf(target, from, to, duration, std::move(set));
}
Tween Tweens::To(Object* target, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set) {
  return ValueTweenOf(target, from, to, duration, std::move(set));
}
Tween Tweens::To(Object* target, Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> set) {
  return ValueTweenOf(target, from, to, duration, std::move(set));
}
Tween Tweens::To(Object* target, Color from, Color to, float duration, std::function<void(Color)> set) {
  return ValueTweenOf(target, from, to, duration, std::move(set));
}

Tween Tweens::Custom(float duration, std::function<void(float)> step) {
  return Custom(nullptr, duration, std::move(step));
}

Tween Tweens::Custom(Object* target, float duration, std::function<void(float)> step) {
  auto* c = Make<detail::CustomTween>();
  // Binding comes after Make, so a destroyed target takes the same mark-as-killed path as in
  // ValueTweenOf.
  if (!BindToTarget("Custom", c, target)) {
    c->killed = true;  // freed with the next step, never run
    return {};
  }
  c->step = std::move(step);
  c->duration = std::max(0.0f, duration);
  return TweenAccess::HandleOf<Tween>(c);
}

}  // namespace engine
