/*
 * Starts the attack or steal shake found on the main camera, and switches or reads a mark object,
 * where a camera, shake or mark that is absent means no action and a false answer.
 */
#include "meta/VisitEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"

ENGINE_COMPONENT(AttackShakeAnimation, "AttackShakeAnimation");
ENGINE_COMPONENT(StealShakeAnimation, "StealShakeAnimation");
ENGINE_COMPONENT(ShieldsButton, "ShieldsButton");
ENGINE_COMPONENT(MainMetaScreenShield, "MainMetaScreenShield");

bool ShakeMainCamera(bool attack) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  // The two lookups return unrelated pointer types, so both are cast to their shared base for the
  // conditional to compile.
  ShakeAnimation* shake = attack ? static_cast<ShakeAnimation*>(camera->GetComponent<AttackShakeAnimation>())
                                 : static_cast<ShakeAnimation*>(camera->GetComponent<StealShakeAnimation>());
  if (!shake) return false;
  shake->Shake();
  return true;
}

void MainMetaScreenShield::SetActive(bool value) {
  if (engine::GameObject* g = mark.Get()) g->SetActive(value);
}

bool MainMetaScreenShield::Shown() const {
  engine::GameObject* g = mark.Get();
  return g && g->activeSelf();
}
