// Shows a screen, recording the current one in the history.
#pragma once

#include "shell/ButtonComponent.h"
#include "shell/ScreenType.h"

class ShowScreenButton : public ButtonComponent {
 public:
  ScreenType screenType = ScreenType::None;
  template <class V>
  void Fields(V& v) {
    v("screenType", screenType);
  }
  void OnClick() override;
};
