// The glow of a cell for hits and move hints: a timed pulse of the cell's highlight sprite by
// the configuration's highlight curves, smoothed frame by frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

class CellHighlight : public engine::Component {
 public:
  engine::Color highlightColor{1, 1, 1, 1};
  engine::Ref<engine::SpriteRenderer> highlightSprite;
  bool highlight = false;
  float highlightTimer = 0;
  float alpha = 0;
  float scale = 1;
  float highlightTime = 0.5f;
  const engine::AnimationCurve* highlightCurve = nullptr;

  template <class V>
  void Fields(V& v) {
    v("highlightColor", highlightColor);
    v("highlightSprite", highlightSprite);
  }

  // Starts the glow after the tuning's highlight delay; `help` is the longer hint glow.
  void Highlight(bool help);
  void StopHighlight();
  void Update() override;

 private:
  engine::Task StartHighlight(bool help);
};
