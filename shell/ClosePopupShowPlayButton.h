// Closes the front popup; when no popup is left, shows the main meta screen while rewards wait
// to be presented, else the lives shop without lives or the play screen with them.
#pragma once

#include "shell/ButtonComponent.h"

class ClosePopupShowPlayButton : public ButtonComponent {
 public:
  void OnClick() override;
};
