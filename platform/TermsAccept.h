// The terms gate of the launcher: until the player accepts the terms of service and the privacy
// policy, a modal dialog with three buttons (accept, terms of service, privacy policy) stays up
// and the launcher does not go on. The two pages are addresses of the build configuration. The acceptance is kept in the key-value store under
// "TermsWasAccept" (once per installation). Installed as the launcher's terms gate while it lives.
//
// "--accept-terms" on the command line stands for the player's press on accept (headless runs);
// a RELEASE build refuses it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/LauncherServices.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TermsAccept : public engine::Component, public ITermsGate {
 public:
  static constexpr const char* kTermsKey = "TermsWasAccept";

  engine::Ref<engine::GameObject> dialog;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  // The two link buttons; one whose page the build configuration does not give is hidden.
  engine::Ref<engine::GameObject> termsButton;
  engine::Ref<engine::GameObject> privacyButton;

  template <class V>
  void Fields(V& v) {
    v("dialog", dialog);
    v("titleText", titleText);
    v("messageText", messageText);
    v("termsButton", termsButton);
    v("privacyButton", privacyButton);
  }

  // The key exists.
  static bool WasAccepted();
  static void SetAccepted();
  bool TermsWasAccept() override { return WasAccepted(); }

  void ShowPopup();
  void TermAndServicesAction();
  void PrivacyPolicyAction();
  void AcceptAction();
  void RequestTrackingAuthorization() {}
  bool DialogShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The build's page for MOBILE or for every other mode (also the settings screen's links).
  static const std::string& PageUrl(bool terms);

 private:
  void HideDialog();
};
