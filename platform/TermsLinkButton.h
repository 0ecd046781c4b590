// A link of the settings screen to the terms of service ("Terms") or the privacy policy
// ("Privacy"): the same pages as the terms dialog, chosen by the platform mode.
#pragma once

#include <string>

#include "shell/OpenUrlButton.h"

class TermsLinkButton : public OpenUrlButton {
 public:
  std::string page = "Terms";
  template <class V>
  void Fields(V& v) {
    v("page", page);
  }
  void OpenUrlLink() override;
};
