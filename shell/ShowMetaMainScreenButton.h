// Shows the main meta screen.
#pragma once

#include "shell/ButtonComponent.h"

class ShowMetaMainScreenButton : public ButtonComponent {
 public:
  void OnClick() override;
};
