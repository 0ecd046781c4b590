// A button of the terms dialog: "Accept", "TermsAndService" or "PrivacyPolicy", acting on the
// TermsAccept above it.
#pragma once

#include <string>

#include "shell/ButtonComponent.h"

class TermsAcceptButton : public ButtonComponent {
 public:
  std::string action = "Accept";

  template <class V>
  void Fields(V& v) {
    v("action", action);
  }

  void OnClick() override;
};
