// The launcher's play button: presses Launcher::Play().
#pragma once

#include "shell/ButtonComponent.h"

class LauncherPlayButton : public ButtonComponent {
 public:
  void OnClick() override;
};
