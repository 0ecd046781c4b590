// The terms gate of the launcher: until the player accepts the terms of service and the privacy
// policy, a modal dialog with three buttons (accept, terms of service, privacy policy) stays up
// and the launcher does not go on. The acceptance is kept in the key-value store under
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
  // The four pages (settings of the maker's site).
  std::string termsUrlMobile, termsUrlOther, privacyUrlMobile, privacyUrlOther;

  template <class V>
  void Fields(V& v) {
    v("dialog", dialog);
    v("titleText", titleText);
    v("messageText", messageText);
    v("termsUrlMobile", termsUrlMobile);
    v("termsUrlOther", termsUrlOther);
    v("privacyUrlMobile", privacyUrlMobile);
    v("privacyUrlOther", privacyUrlOther);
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

 private:
  void HideDialog();
};
