/*
 * Drives the object's ScreenAnimator and keeps a shown flag, so a repeated Show or Hide does
 * nothing. The flag changes even when no animator was found in Awake.
 */
#include "shell/CloudsScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "shell/ScreenAnimator.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(CloudsScreen, "CloudsScreen");

void CloudsScreen::Awake() {
  animator = GetComponent<ScreenAnimator>();
  if (Screens* registry = engine::SceneManager::FindObjectOfType<Screens>()) registry->AddCloudsScreen(this);
}

void CloudsScreen::Show() {
  if (isShow) return;
  if (ScreenAnimator* a = animator.Get()) a->Show();
  isShow = true;
}

void CloudsScreen::Hide() {
  if (!isShow) return;
  if (ScreenAnimator* a = animator.Get()) {
    a->Hide();
    // InstantShow sets this bool without touching isShow, and only a Hide that finds the screen
    // shown clears it.
    if (engine::Animator* an = a->Animator()) an->SetBool("InstantShow", false);
  }
  isShow = false;
}

void CloudsScreen::InstantShow() {
  if (ScreenAnimator* a = animator.Get())
    if (engine::Animator* an = a->Animator()) an->SetBool("InstantShow", true);
}
