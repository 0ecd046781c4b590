// Something with a colour and alpha that tweens can drive (sprites, UI images, texts).
#pragma once

#include "engine/core/Math.h"

namespace engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color c) = 0;
};

}  // namespace engine
