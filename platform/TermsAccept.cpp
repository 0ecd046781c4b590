/*
 * Shows the terms dialog at start unless the acceptance is already stored, and tells the launcher
 * once the player accepts. Start and the delayed calls after a link press all go through
 * ShowPopup, which decides anew each time whether the dialog is needed. Accepting stores the key,
 * hides the dialog and then notifies the launcher.
 */
#include "platform/TermsAccept.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "client/ServerServices.h"
#include "shell/BuildConfiguration.h"
#include "shell/Launcher.h"
#include "shell/LocalizationService.h"
#include "shell/ShellServices.h"
#include "shell/StartupError.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(TermsAccept, "TermsAccept");

// Only the presence of the key counts; its value is not read.
bool TermsAccept::WasAccepted() { return ServerServices::Store().HasKey(kTermsKey); }

void TermsAccept::SetAccepted() {
  if (!ServerServices::Store().SetInt(kTermsKey, 1)) engine::Log("TermsAccept: the acceptance could not be stored");
}

void TermsAccept::Awake() {
  // Invoke finds the method by this name, so the string must match the one used in the two link
  // actions.
  RegisterMethod("ShowPopup", &TermsAccept::ShowPopup);
  LauncherServices::terms = this;
}

void TermsAccept::OnDestroy() {
  if (LauncherServices::terms == this) LauncherServices::terms = nullptr;
}

void TermsAccept::Start() { ShowPopup(); }

bool TermsAccept::DialogShown() const {
  engine::GameObject* d = dialog.Get();
  return d && d->activeSelf();
}

void TermsAccept::ShowPopup() {
  // A start-up that stopped leaves its message alone on the screen.
  if (WasAccepted() || StartupError::Failed()) return;
  // The flag takes the same path as a press, so the acceptance is stored and the launcher is
  // notified here too.
  if (Utils::DeveloperFlag("--accept-terms")) {
    engine::Log("Terms accepted from the command line (--accept-terms)");
    AcceptAction();
    return;
  }
  LocalizationService* l = LocalizationService::Instance();
  // Without a localization service the key itself is shown as the text.
  if (engine::Text* t = titleText.Get()) t->SetText(l ? l->Localize("TermsAccept_Title", t) : "TermsAccept_Title");
  if (engine::Text* t = messageText.Get()) t->SetText(l ? l->Localize("TermsAccept_Text", t) : "TermsAccept_Text");
  // A link that would open nothing is not offered.
  if (engine::GameObject* b = termsButton.Get()) b->SetActive(ShellServices::CanOpenUrl(PageUrl(true)));
  if (engine::GameObject* b = privacyButton.Get()) b->SetActive(ShellServices::CanOpenUrl(PageUrl(false)));
  if (engine::GameObject* d = dialog.Get()) d->SetActive(true);
  engine::Log("Terms dialog shown");
}

void TermsAccept::HideDialog() {
  if (engine::GameObject* d = dialog.Get()) d->SetActive(false);
}

const std::string& TermsAccept::PageUrl(bool terms) {
  const BuildConfiguration& build = BuildConfiguration::Current();
  bool mobile = build.platformMode == PlatformMode::MOBILE;
  if (terms) return mobile ? build.termsUrlMobile : build.termsUrlOther;
  return mobile ? build.privacyUrlMobile : build.privacyUrlOther;
}

void TermsAccept::TermAndServicesAction() {
  ShellServices::OpenUrl(PageUrl(true));
  HideDialog();
  // The dialog comes back after a delay of 1, since opening a page is not an acceptance.
  Invoke("ShowPopup", 1);
}

void TermsAccept::PrivacyPolicyAction() {
  ShellServices::OpenUrl(PageUrl(false));
  HideDialog();
  Invoke("ShowPopup", 1);
}

void TermsAccept::AcceptAction() {
  // A failed store is only logged, and the launcher is still told to go on.
  SetAccepted();
  HideDialog();
  if (Launcher* launcher = Launcher::Instance()) launcher->TermsAccepted();
}
