/*
 * Switches board item views between two layers, restarts the dog picture and plays its sounds.
 * TutorialHighlightedBoosters raises the views in Start and polls ShellServices in Update; when no
 * tutorial runs it destroys itself, and OnDestroy puts the layer back. That way the views are also
 * restored when the component is destroyed before the tutorial ends.
 */
#include "level/TutorialPictures.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "match/views/ItemView.h"
#include "shell/ShellServices.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(TutorialHighlightedBoosters, "TutorialHighlightedBoosters");
ENGINE_COMPONENT(TutorialSpineDogFixer, "TutorialSpineDogFixer");
ENGINE_COMPONENT(DogUI, "DogUI");

void TutorialHighlightedBoosters::Start() {
  for (ItemView* v : GetComponentsInChildren<ItemView>(true)) v->SetTutorialLayer();
}

void TutorialHighlightedBoosters::Update() {
  if (ShellServices::TutorialIsActive()) return;
  SetEnabled(false);
  engine::Destroy(this);
}

void TutorialHighlightedBoosters::OnDestroy() {
  if (!gameObject()) return;
  for (ItemView* v : GetComponentsInChildren<ItemView>(true)) v->SetUILayer();
}

void TutorialSpineDogFixer::OnEnable() {
  engine::GameObject* dog = spineDog.Get();
  if (!dog) return;
  // Hidden now and shown by the coroutine, because switching off and on within one call would
  // leave no frame end between the two.
  dog->SetActive(false);
  StartCoroutine(ShowAgain());
}

engine::Task TutorialSpineDogFixer::ShowAgain() {
  co_await engine::WaitForEndOfFrame{};
  // The reference is read again, since the dog may have been destroyed during the wait.
  if (engine::GameObject* dog = spineDog.Get()) dog->SetActive(true);
}

DogUI::DogUI() {
  RegisterAnimationEvent("PlayShowSound", [this] { PlayShowSound(); });
  RegisterAnimationEvent("PlayHideSound", [this] { PlayHideSound(); });
}

void DogUI::Awake() {
  RegisterMethod("PlayShowSound", &DogUI::PlayShowSound);
  RegisterMethod("PlayHideSound", &DogUI::PlayHideSound);
}

void DogUI::PlayShowSound() {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("m3_swap_snd", 1);
}

void DogUI::PlayHideSound() {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("m3_swap_back_snd", 1);
}
