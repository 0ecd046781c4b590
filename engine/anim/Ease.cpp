/*
 * Maps linear progress to eased progress without keeping any state. Evaluate settles both ends
 * first, lets the header's EvaluatePolynomial try the ease, and computes the sine, back, elastic
 * and bounce curves in its own switch.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * Mathf::PI / 3;
constexpr float kElasticInOut = 2 * Mathf::PI / 4.5f;

// Four parabola arcs of equal curvature, each shifted to its own low point. For t = 0.5 the second
// arc applies: t becomes about -0.0455, and the result is 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

// A NaN t gives 0, because the first test is written as a negated comparison.
float Evaluate(Ease ease, float t) {
  // Exact ends for every ease, so a finished tween lands exactly on its end value.
  if (!(t > 0)) return 0.0f;
  if (t >= 1) return 1.0f;
  float e;
  // e is set only when this returns true.
  if (detail::EvaluatePolynomial(ease, t, e)) return e;
  switch (ease) {
    case Ease::InSine: return t >= 1 ? 1.0f : 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine: return t >= 1 ? 1.0f : -(std::cos(Mathf::PI * t) - 1) / 2;
    // Dips below 0 before rising: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs OutBounce at double speed and half height, the first one mirrored: t = 0.25
    // gives (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    default: break;
  }
  // A value outside the enum falls back to linear.
  return t;
}

}  // namespace engine
