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
