// On the parent of the game scene's cameras: sizes every child camera to the screen's aspect
// (again whenever the aspect changes), dims the board during bonus combinations, zooms out and
// darkens during the final blast, and raises the effects camera for the level-complete show.
// One cell is one world unit; a camera's size is half the visible height.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class GameCameraController : public engine::Component {
 public:
  float maxAspect = 1.65f;
  float limitAspectCameraSize = 10;
  engine::Ref<engine::SpriteRenderer> finalBlastBack;
  engine::Ref<engine::SpriteRenderer> gameFieldOverlay;
  float lastAspect = 0;

  static constexpr float kWideSize = 4.85f;
  static constexpr float kWideSizeOneField = 4.35f;
  static constexpr float kOverlayAlpha = 100.0f / 255.0f;

  template <class V>
  void Fields(V& v) {
    v("maxAspect", maxAspect);
    v("limitAspectCameraSize", limitAspectCameraSize);
    v("finalBlastBack", finalBlastBack);
    v("gameFieldOverlay", gameFieldOverlay);
  }

  // The size for an aspect (width / height): limitAspectCameraSize at 1 or narrower, 4.85 at
  // maxAspect, linear between, and above maxAspect 4.85 (4.35 without secondFieldSize).
  float CameraSizeFor(float aspect) const;

  void Start() override { SetupCanvasScale(); }
  void Update() override;
  void SetupCanvasScale();
  void SetCamerasSize(float size);
  void ShowGameOverlay();
  void HideGameOverlay();
  void StartFinalBlastEffect();
  void SetEffectsCameraDepthOnLevelComplete();
};
