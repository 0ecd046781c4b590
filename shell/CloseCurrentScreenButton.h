// Goes back one screen in the history.
#pragma once

#include "shell/ButtonComponent.h"

class CloseCurrentScreenButton : public ButtonComponent {
 public:
  void OnClick() override;
  // The click, for binding from scenes.
  void Click() { OnClick(); }
};
