// Keyframed animation curves. Between two keys the value follows a cubic Hermite segment shaped
// by the left key's outTangent and the right key's inTangent (slopes in value per second);
// before the first key and after the last the curve holds the end values.
//
// In templates and JSON a curve is a list of keys:
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 },
//               { "time": 1, "value": 1 } ] }
// Absent tangents are 0 (flat). Keys may come in any order; they are kept sorted by time.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  // An infinite tangent makes the segment a step: it holds the left key's value.
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  constexpr bool operator==(const Keyframe&) const = default;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("value", value);
    v("inTangent", inTangent);
    v("outTangent", outTangent);
  }
};

class AnimationCurve {
 public:
  // Sorted by time. Code that edits keys directly should keep them sorted (or use AddKey).
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> k);
  explicit AnimationCurve(std::vector<Keyframe> k);

  // 0 for a curve without keys; the value of a single key everywhere.
  float Evaluate(float time) const;

  // Inserts in time order and returns the index; -1 (and no change) when a key already sits at
  // that time.
  int AddKey(Keyframe key);
  void RemoveKey(int index);
  int length() const { return static_cast<int>(keys.size()); }
  // Time of the first and last key (0 without keys).
  float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat ends (smooth step).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // The value v from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float v);

  bool operator==(const AnimationCurve&) const = default;

  template <class V>
  void Fields(V& v) {
    v("keys", keys);
    // Data may list keys out of order; evaluation needs them sorted. A no-op when they are.
    SortKeys();
  }

 private:
  void SortKeys();
};

}  // namespace engine
