// A pressable widget: a click on it (press and release on it, no drag between) calls the
// onClick listeners when it is interactable and active. Press() does the same from code.
//
//   { "type": "Button", "interactable": true }
//   button->onClick.AddListener(this, [this] { Close(); });
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick{this, "onClick"};

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
  }

  void OnPointerClick(PointerEventData& e) override;
  // Calls onClick when interactable and active; false when it did not.
  bool Press();
};

}  // namespace engine
