// Shows the instruction screen with the page of `screenType` (an InstructionScreenType as the
// screen's data).
#pragma once

#include "shell/ButtonComponent.h"
#include "shell/InstructionScreenType.h"

class ShowInstructionScreenButton : public ButtonComponent {
 public:
  InstructionScreenType screenType = InstructionScreenType::Stars;
  template <class V>
  void Fields(V& v) {
    v("screenType", screenType);
  }
  void OnClick() override;
};
