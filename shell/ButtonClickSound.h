// A button that only plays the click sound.
#pragma once

#include "shell/ButtonComponent.h"

class ButtonClickSound : public ButtonComponent {
 public:
  void OnClick() override;
};
