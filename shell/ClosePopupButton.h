// Closes the front popup; the next queued one follows at the end of the frame.
#pragma once

#include "shell/ButtonComponent.h"

class ClosePopupButton : public ButtonComponent {
 public:
  void OnClick() override;
};
