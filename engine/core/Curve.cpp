/*
 * Samples and edits a list of keys kept in time order. The constructors sort it and AddKey inserts
 * in place, because Evaluate and AddKey find their position by binary search, which needs sorted
 * keys. The static builders go through the same sorting constructor, so their end times may come
 * in either order.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) { SortKeys(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) { SortKeys(); }

void AnimationCurve::SortKeys() {
  auto byTime = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
  // Stable, so keys sharing a time keep their given order, and the last of them starts the next
  // segment.
  if (!std::is_sorted(keys.begin(), keys.end(), byTime)) std::stable_sort(keys.begin(), keys.end(), byTime);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  if (keys.size() == 1 || !(time > first.time)) return first.value;  // NaN lands here too
  if (time >= last.time) return last.value;

  // The first key strictly later than time; the returns above rule out both ends of the list, so
  // it - 1 is valid.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

  // Tangents are slopes per second, hence the dt factors below. With flat tangents and values 0 to
  // 10, s = 0.25 gives h01 = 0.15625 and a result of 1.5625.
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == key.time) return -1;
  it = keys.insert(it, key);
  return static_cast<int>(it - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below; the end value wins.
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
  return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v)};
  return AnimationCurve{Keyframe(t0, v), Keyframe(t1, v)};
}

}  // namespace engine
