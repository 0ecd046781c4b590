// Queues a popup of the meta scene.
#pragma once

#include "shell/ButtonComponent.h"
#include "shell/ScreenType.h"

class ShowPopupButton : public ButtonComponent {
 public:
  ScreenType screenType = ScreenType::None;
  template <class V>
  void Fields(V& v) {
    v("screenType", screenType);
  }
  void OnClick() override;
};
