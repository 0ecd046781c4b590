// Switches music on and off, showing the icon of the current state.
#pragma once

#include "engine/core/Object.h"
#include "shell/ButtonComponent.h"

namespace engine {
class GameObject;
}

class MusicSettingsButton : public ButtonComponent {
 public:
  engine::Ref<engine::GameObject> musicOffIcon;
  engine::Ref<engine::GameObject> musicOnIcon;
  template <class V>
  void Fields(V& v) {
    v("musicOffIcon", musicOffIcon);
    v("musicOnIcon", musicOnIcon);
  }
  void OnEnable() override;
  void OnClick() override;

 private:
  void ShowIcons(bool on);
};
