/*
 * Start() decides by platform mode whether the object survives scene loads or is destroyed; while
 * it lives, Update() matches the overlay to the screen's shape.
 */
#include "shell/LauncherWrongOrientationCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(WrongOrientationCanvas, "WrongOrientationCanvas");

void WrongOrientationCanvas::Start() {
  if (BuildConfiguration::Current().platformMode == PlatformMode::OK)
    engine::SceneManager::DontDestroyOnLoad(gameObject());
  else engine::Destroy(gameObject());
}

void WrongOrientationCanvas::Update() {
  engine::GameObject* info = infoInstance.Get();
  if (!info) return;
  // A square screen counts as landscape, so 800 x 800 hides the overlay.
  bool portrait = engine::Screen::width() < engine::Screen::height();
  // The current state is tested first, so SetActive() runs on a change and not on each frame.
  if (portrait && !info->activeSelf()) info->SetActive(true);
  else if (!portrait && info->activeSelf()) info->SetActive(false);
}
