// Scales a background sprite up (never down, proportions kept) so that it is at least as wide
// as the main camera's view, less `widthOffset` (2 under a parallax background).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class ResizeSpriteForCamera : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float widthOffset = 0;

  template <class V>
  void Fields(V& v) {
    v("spriteRenderer", spriteRenderer);
    v("widthOffset", widthOffset);
  }
  void Awake() override;
  void Update() override;
};

// Stretches a sprite to fill the main camera's view exactly (proportions not kept).
class FitSpriteForCamera : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  void Start() override;
  void Update() override;
};
