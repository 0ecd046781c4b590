// Opens `url` in the system browser (http and https only).
#pragma once

#include <string>

#include "shell/ButtonComponent.h"

class OpenUrlButton : public ButtonComponent {
 public:
  std::string url;
  template <class V>
  void Fields(V& v) {
    v("url", url);
  }
  void OnClick() override { OpenUrlLink(); }
  virtual void OpenUrlLink();
};
