/*
 * Closes the front popup and, when no other is active, chooses the screen to show next. Pending
 * rewards come first, then the number of lives decides.
 */
#include "shell/ClosePopupShowPlayButton.h"

#include "client/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(ClosePopupShowPlayButton, "ClosePopupShowPlayButton");

void ClosePopupShowPlayButton::OnClick() {
  Screens* s = Screens::Instance();
  if (!s) return;
  s->ClosePopup();
  if (s->ActivePopupsCount() > 0) return;
  // Tested before the profile, so rewards lead to the main screen even when no profile is set.
  if (ShellServices::RewardsAmount() > 0) {
    s->ShowScreen(ScreenType::MainMeta, true);
    return;
  }
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) {
    engine::Log("ClosePopupShowPlayButton: no profile yet; only the popup is closed");
    return;
  }
  const UserData& profile = UserDataManager::UserData();
  int lives = profile.Live ? profile.Live->EnergyAmount : 0;
  // Without lives the purchase screen is tried; if it is not registered, the main screen is shown,
  // but only with the meta scene loaded.
  if (lives > 0) s->ShowScreen(ScreenType::PlayMeta, true);
  else if (!s->ShowScreenIfRegistered(ScreenType::BuyLive, true) && ShellServices::MetaSceneLoaded())
    s->ShowScreen(ScreenType::MainMeta, true);
}
