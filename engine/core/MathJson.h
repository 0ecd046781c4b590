// JSON forms of the math types, for records and templates:
// Vector2 [x, y]; Vector3 [x, y] or [x, y, z]; Vector2Int [x, y];
// Color "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1;
// Quaternion: a number (degrees about z), [x, y, z] Euler degrees, or {"x","y","z","w"}.
#pragma once

#include "engine/core/Math.h"
#include "engine/io/Json.h"

namespace engine::json {

namespace detail {
// Fills out from a number array of minCount to maxCount elements. Entries past the end of a
// shorter array keep the caller's initial values, which is how optional elements get their
// defaults. The loop relies on Expected not returning, since a longer array would write past out.
inline void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string_view what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) Expected(what, j);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) Expected(what, j);
    out[i] = j[i].get<float>();
  }
}
}  // namespace detail

template <>
struct Codec<Vector2> {
  static void Read(const Json& j, Vector2& v) {
    float f[2] = {0, 0};
    detail::ReadFloats(j, f, 2, 2, "[x, y]");
    v = {f[0], f[1]};
  }
  static Json Write(const Vector2& v) { return Json::array({ToJson(v.x), ToJson(v.y)}); }
};

template <>
struct Codec<Vector3> {
  static void Read(const Json& j, Vector3& v) {
    // The third value stays 0 when the array has only two.
    float f[3] = {0, 0, 0};
    detail::ReadFloats(j, f, 2, 3, "[x, y] or [x, y, z]");
    v = {f[0], f[1], f[2]};
  }
  static Json Write(const Vector3& v) { return Json::array({ToJson(v.x), ToJson(v.y), ToJson(v.z)}); }
};

template <>
struct Codec<Vector2Int> {
  static void Read(const Json& j, Vector2Int& v) {
    // Only integer literals pass: 2.0 is stored as a float and is refused, not truncated.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
      Expected("[x, y] of integers", j);
    v = {j[0].get<int>(), j[1].get<int>()};
  }
  static Json Write(const Vector2Int& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Color> {
  static void Read(const Json& j, Color& c) {
    if (j.is_string()) {
      if (!Color::FromHex(j.get_ref<const std::string&>().c_str(), c)) Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
      return;
    }
    // The fourth value stays 1, so [r, g, b] is opaque. Array channels are taken as given, without
    // clamping to 0..1.
    float f[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, f, 3, 4, "a colour text or [r, g, b, a]");
    c = {f[0], f[1], f[2], f[3]};
  }
  // Written as floats, not hex, because eight bits per channel would round: 0.5 would come back as
  // 128/255, about 0.502.
  static Json Write(const Color& c) { return Json::array({ToJson(c.r), ToJson(c.g), ToJson(c.b), ToJson(c.a)}); }
};

template <>
struct Codec<Quaternion> {
  static void Read(const Json& j, Quaternion& q) {
    if (j.is_number()) {
      q = Quaternion::AngleZ(j.get<float>());
    } else if (j.is_array()) {
      float f[3] = {0, 0, 0};
      detail::ReadFloats(j, f, 3, 3, "Euler angles [x, y, z]");
      q = Quaternion::Euler(f[0], f[1], f[2]);
    } else if (j.is_object()) {
      float x = 0, y = 0, z = 0, w = 1;
      ReadField(j, "x", x);
      ReadField(j, "y", y);
      ReadField(j, "z", z);
      ReadField(j, "w", w);
      // Hand-written components need not have unit length: {0, 0, 0, 2} becomes the identity, and
      // so do all zeros.
      q = Quaternion{x, y, z, w}.Normalized();
    } else {
      Expected("degrees about z, [x, y, z] or {x, y, z, w}", j);
    }
  }
  static Json Write(const Quaternion& q) {
    // A pure turn about z is written as one number in (-180, 180], so 270 degrees is saved as -90.
    // Reading it back gives the same rotation, though possibly with all signs flipped.
    if (q.x == 0 && q.y == 0) return ToJson(q.AngleAboutZ());
    return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
  }
};

}  // namespace engine::json
