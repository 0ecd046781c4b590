/*
 * Sets the orthographic size of the child cameras from the screen's aspect and runs the timed
 * effects on the overlay, the zoom and the dark back. Update compares the aspect with lastAspect
 * and resizes only on a difference, so a size left by the final-blast tween stays until the aspect
 * changes. The tweens capture their targets as Refs, and each step looks the target up again
 * before writing to it.
 */
#include "match/live/GameCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "field/GameParameters.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(GameCameraController, "GameCameraController");

// With the default fields an aspect of 1.3 gives t = 1 - 0.3 / 0.65, about 0.54, and a size of
// 4.85 + 5.15 * 0.54, about 7.6.
float GameCameraController::CameraSizeFor(float a) const {
  float wide = GameParameters::Instance().secondFieldSize ? kWideSize : kWideSizeOneField;
  if (a > maxAspect) return wide;
  float span = maxAspect - 1;
  // A maxAspect of 1 makes the span zero; t is then 1 without dividing. The clamp keeps aspects
  // below 1 at limitAspectCameraSize.
  float t = span != 0 ? engine::Mathf::Clamp01(1 - (a - 1) / span) : 1;
  return kWideSize + (limitAspectCameraSize - kWideSize) * t;
}

void GameCameraController::Update() {
  if (engine::Screen::aspect() != lastAspect) SetupCanvasScale();
}

void GameCameraController::SetupCanvasScale() {
  float a = engine::Screen::aspect();
  lastAspect = a;
  SetCamerasSize(CameraSizeFor(a));
}

void GameCameraController::SetCamerasSize(float size) {
  for (engine::Camera* cam : GetComponentsInChildren<engine::Camera>(true)) cam->orthographicSize = size;
}

void GameCameraController::ShowGameOverlay() {
  engine::SpriteRenderer* overlay = gameFieldOverlay.Get();
  if (!overlay) return;
  // Cleared before activation, so the overlay does not show for a moment with the alpha of its
  // last use.
  overlay->color = {0, 0, 0, 0};
  overlay->gameObject()->SetActive(true);
  engine::Ref<engine::SpriteRenderer> ref(overlay);
  TweenUtil::CreateTween(
      gameObject(), 0.25f, 0,
      [ref](float f) {
        if (auto* o = ref.Get()) o->color.a = f * kOverlayAlpha;
      },
      nullptr, nullptr, engine::Ease::InOutQuad);
}

void GameCameraController::HideGameOverlay() {
  engine::SpriteRenderer* overlay = gameFieldOverlay.Get();
  if (!overlay) return;
  // The fade starts at kOverlayAlpha whatever alpha the overlay had, and the object goes inactive
  // only in the completion callback, once it is transparent.
  overlay->gameObject()->SetActive(true);
  engine::Ref<engine::SpriteRenderer> ref(overlay);
  TweenUtil::CreateTween(
      gameObject(), 0.25f, 0,
      [ref](float f) {
        if (auto* o = ref.Get()) o->color.a = (1 - f) * kOverlayAlpha;
      },
      [ref] {
        if (auto* o = ref.Get()) o->gameObject()->SetActive(false);
      },
      nullptr, engine::Ease::InOutQuad);
}

void GameCameraController::StartFinalBlastEffect() {
  auto cams = GetComponentsInChildren<engine::Camera>(true);
  if (cams.empty()) return;
  // The first camera's size is the start for both zoomed cameras: 4.85 grows to 5.82.
  float start = cams.front()->orthographicSize, target = start * 1.2f;
  std::vector<engine::Ref<engine::Camera>> zoomed;
  for (engine::Camera* c : cams)
    if (c->gameObject()->tag == "MainCamera" || c->gameObject()->tag == "EffectsCamera") zoomed.push_back(c);
  engine::Ref<engine::SpriteRenderer> back(finalBlastBack.Get());
  TweenUtil::CreateTween(
      gameObject(), 2, 0,
      [zoomed, back, start, target](float p) {
        for (auto& c : zoomed)
          if (engine::Camera* cam = c.Get()) cam->orthographicSize = start + (target - start) * p;
        if (engine::SpriteRenderer* b = back.Get()) b->color = {0, 0, 0, p};
      },
      nullptr, nullptr, engine::Ease::InOutCubic);
}

void GameCameraController::SetEffectsCameraDepthOnLevelComplete() {
  for (engine::Camera* c : GetComponentsInChildren<engine::Camera>(true))
    if (c->gameObject()->name == "OverUIEffectsCamera") c->depth = 2;
}
