/*
 * Fills the shell's meta service slot with a placeholder that shows a status text. Awake registers
 * it; readiness then comes either from a direct MetaIsReady call or, when the launch screen is
 * already gone, from the delayed call that Start sets up.
 */
#include "shell/LauncherMetaStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "server/UserDataManager.h"
#include "shell/Launcher.h"

ENGINE_COMPONENT(MetaControllerStandIn, "MetaControllerStandIn");

void MetaControllerStandIn::Awake() {
  RegisterMethod("MetaIsReady", &MetaControllerStandIn::ReadyByItself);
  ShellServices::meta = this;
}

void MetaControllerStandIn::Start() {
  // The string looks up the method registered under that name in Awake, which is ReadyByItself.
  if (!Launcher::launchScreenIsActive) Invoke("MetaIsReady", 0.2f);
}

void MetaControllerStandIn::OnDestroy() {
  // Another instance may have taken the slot since, so it is cleared only while it still points
  // here.
  if (ShellServices::meta == this) ShellServices::meta = nullptr;
}

void MetaControllerStandIn::MetaIsReady(bool fromLauncherScreen) {
  metaIsReady = true;
  ++readyCalls;
  std::string status = "Meta scene (placeholder)";
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile()) {
    const UserData& p = UserDataManager::UserData();
    status += "\nLevel " + std::to_string(p.GameLevel) + ", location " + std::to_string(p.MetaLevel);
  }
  if (engine::Text* t = statusText.Get()) t->SetText(status);
  engine::Log(std::string("Meta scene is shown (placeholder")+ (fromLauncherScreen ? ", from the launcher)" : ")"));
  if (!fromLauncherScreen) ShowEventsPopup();
}

void MetaControllerStandIn::ShowEventsPopup() {
  if (ShellServices::TutorialIsActive()) return;
  // The event, season-pass and money-event popups come with the live-ops features.
}
