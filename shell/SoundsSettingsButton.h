// Switches sound effects on and off, showing the icon of the current state.
#pragma once

#include "engine/core/Object.h"
#include "shell/ButtonComponent.h"

namespace engine {
class GameObject;
}

class SoundsSettingsButton : public ButtonComponent {
 public:
  engine::Ref<engine::GameObject> soundOffIcon;
  engine::Ref<engine::GameObject> soundOnIcon;
  template <class V>
  void Fields(V& v) {
    v("soundOffIcon", soundOffIcon);
    v("soundOnIcon", soundOnIcon);
  }
  void OnEnable() override;
  void OnClick() override;

 private:
  void ShowIcons(bool on);
};
