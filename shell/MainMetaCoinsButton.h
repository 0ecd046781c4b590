// The coins counter of the main meta screen: a press pops its hint up again from hidden.
// Outside a meta scene (or while it is busy) the button does nothing.
#pragma once

#include "engine/core/Object.h"
#include "shell/ButtonComponent.h"

class AnimatedUI;

class MainMetaCoinsButton : public ButtonComponent {
 public:
  engine::Ref<AnimatedUI> hint;
  template <class V>
  void Fields(V& v) {
    v("hint", hint);
  }
  void OnClick() override;
};
