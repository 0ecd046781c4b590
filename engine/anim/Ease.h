// Easing functions for tweens: each maps linear progress t in [0, 1] to eased progress, 0 at 0
// and 1 at 1 (Back and Elastic overshoot in between). In data an ease is written by name
// ("OutQuad").
#pragma once

#include <string_view>

#include "engine/anim/EnumJson.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

namespace detail {
// The polynomial eases for t strictly inside (0, 1), inline for loops over many tweens; false
// for the others (Evaluate has them).
inline bool EvaluatePolynomial(Ease ease, float t, float& out) {
  switch (ease) {
    case Ease::Linear: out = t; return true;
    case Ease::InQuad: out = t * t; return true;
    case Ease::OutQuad: out = 1 - (1 - t) * (1 - t); return true;
    case Ease::InOutQuad: {
      float u = -2 * t + 2;
      out = t < 0.5f ? 2 * t * t : 1 - u * u / 2;
      return true;
    }
    case Ease::InCubic: out = t * t * t; return true;
    case Ease::OutCubic: {
      float u = 1 - t;
      out = 1 - u * u * u;
      return true;
    }
    case Ease::InOutCubic: {
      float u = -2 * t + 2;
      out = t < 0.5f ? 4 * t * t * t : 1 - u * u * u / 2;
      return true;
    }
    default: return false;
  }
}
}  // namespace detail

// Evaluate with the common eases inline.
inline float EvaluateInline(Ease ease, float t) {
  if (!(t > 0)) return 0.0f;
  if (t >= 1) return 1.0f;
  float e;
  return detail::EvaluatePolynomial(ease, t, e) ? e : Evaluate(ease, t);
}

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {engine::Ease::Linear, "Linear"}, {engine::Ease::InQuad, "InQuad"},
                  {engine::Ease::OutQuad, "OutQuad"}, {engine::Ease::InOutQuad, "InOutQuad"},
                  {engine::Ease::InCubic, "InCubic"}, {engine::Ease::OutCubic, "OutCubic"},
                  {engine::Ease::InOutCubic, "InOutCubic"}, {engine::Ease::InSine, "InSine"},
                  {engine::Ease::OutSine, "OutSine"}, {engine::Ease::InOutSine, "InOutSine"},
                  {engine::Ease::InBack, "InBack"}, {engine::Ease::OutBack, "OutBack"},
                  {engine::Ease::InOutBack, "InOutBack"}, {engine::Ease::InElastic, "InElastic"},
                  {engine::Ease::OutElastic, "OutElastic"}, {engine::Ease::InOutElastic, "InOutElastic"},
                  {engine::Ease::InBounce, "InBounce"}, {engine::Ease::OutBounce, "OutBounce"},
                  {engine::Ease::InOutBounce, "InOutBounce"});

namespace engine::json {
template <>
struct Codec<Ease> : EnumByNameCodec<Ease> {};
}  // namespace engine::json
