/*
 * Implements colour parsing and the heavier rotation maths. Rotations are built from the sine and
 * cosine of half the angle. Euler and EulerAngles are inverses that share one axis order, so a
 * change to either must be matched in the other. EulerAngleZ repeats the z part alone and uses the
 * same lock test, which keeps both in agreement.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes about (1, 0.502,
  // 0, 1). out is written only once every pair has parsed.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(pair, &end, 16));
    if (end != pair + 2) return false;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.Normalized();
  // Normalized returns zero for an axis too short to have a direction.
  if (a == Vector3{}) return identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

// Wraps into [0, 360): -90 becomes 270. Values within a hair of 360 snap to 0, because a tiny
// negative angle plus 360 can round to exactly 360.
static float WrapDegrees360(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9999f) d = 0.0f;
  return d;
}

// The sine of the x angle of the ZXY order, clamped; the angles lock past 0.9999.
static float EulerSinX(const Quaternion& q) { return Mathf::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f); }
static bool GimbalLocked(float sinX) { return std::fabs(sinX) > 0.9999f; }

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() above (ZXY order).
  float sinX = EulerSinX(*this);
  float ex, ey;
  if (GimbalLocked(sinX)) {
    ex = std::copysign(90.0f, sinX);
    // Gimbal lock: fold the remaining rotation into y (z reads 0).
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
  } else {
    // Away from the lock, asin yields x in -90 to 90 degrees, so the wrapped x angle lies in [0,
    // 90] or [270, 360).
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
  }
  return {WrapDegrees360(ex), WrapDegrees360(ey), EulerAngleZ()};
}

float Quaternion::EulerAngleZ() const {
  if (GimbalLocked(EulerSinX(*this))) return 0.0f;
  return WrapDegrees360(std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg);
}

Quaternion Quaternion::AddEulerAngles(const Quaternion& a, const Quaternion& b) {
  if (a.x == 0 && a.y == 0 && b.x == 0 && b.y == 0) {
    // The x and y angles are zero, and Euler(0, 0, z) is AngleZ(z).
    if (a.z == 0 && b.z == 0) return identity();
    return AngleZ(a.EulerAngleZ() + b.EulerAngleZ());
  }
  return Euler(a.EulerAngles() + b.EulerAngles());
}

float Quaternion::AngleAboutZ() const {
  // atan2 gives half the angle, so doubling can leave the half-turn range: AngleZ(270) yields 270
  // here, which DeltaAngle folds to -90.
  float a = 2.0f * std::atan2(z, w) * Mathf::Rad2Deg;
  return Mathf::DeltaAngle(0.0f, a);
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. The min keeps rounding from pushing
  // acos out of its domain.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosTheta = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (cosTheta < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations sin(theta) approaches zero and the division below would lose
  // precision, so blend linearly and restore unit length.
  if (cosTheta > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(cosTheta);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
