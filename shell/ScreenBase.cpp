/*
 * Registers a screen with the registry and keeps its shown flag in step with the animator,
 * analytics and sounds. The flag makes repeated calls harmless: a second Show or Hide in a row
 * returns before any effect.
 */
#include "shell/ScreenBase.h"

#include "client/UserDataManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/ScreenAnimator.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(ScreenBase, "ScreenBase");

void ScreenBase::Awake() {
  animator_ = GetComponent<ScreenAnimator>();
  Screens* registry = engine::SceneManager::FindObjectOfType<Screens>();
  screens_ = registry;
  // Without a registry the screen is only logged and its screens() stays null.
  if (!registry) {
    engine::Log("Screen " + ScreenTypeName(screenType) + " ('" + gameObject()->name + "') found no screens registry");
    return;
  }
  registry->AddScreen(this, destroyParent);
}

// Forwards to the virtual Show, so a subclass that overrides only that one also handles calls with
// data.
void ScreenBase::Show(const std::any&) { Show(); }

void ScreenBase::Show() {
  if (isShow) return;
  if (ScreenAnimator* a = animator_.Get()) a->Show();
  isShow = true;
  if (ShellServices::analytics) {
    // Before login there is no profile to name; the screen is still reported.
    UserDataManager* users = UserDataManager::Instance();
    // Before login the user id is reported as "0".
    std::string id = users && users->HasProfile() ? users->UserId() : "0";
    ShellServices::analytics->ScreenShown(id, ScreenTypeName(screenType));
  }
  if (soundOnOpen)
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("map_open_dialogue_snd", 1);
}

void ScreenBase::Hide() {
  if (!isShow) return;
  if (ScreenAnimator* a = animator_.Get()) a->Hide();
  isShow = false;
  if (soundOnClose)
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("map_close_dialogue_snd", 1);
}
