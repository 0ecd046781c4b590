// Asks whether to leave the level for the meta scene (the exit confirmation screen, with true
// as its data).
#pragma once

#include "shell/ButtonComponent.h"

class TryExitToMetaButton : public ButtonComponent {
 public:
  void OnClick() override;
};
