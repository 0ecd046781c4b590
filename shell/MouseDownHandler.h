// Raises OnMouseDown when its interface element is pressed (on the press, not the release),
// while `interactable`; during a tutorial only with the tutorial highlight marker.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

class MouseDownHandler : public engine::Component, public engine::IPointerDownHandler {
 public:
  bool interactable = true;
  template <class V>
  void Fields(V& v) {
    v("interactable", interactable);
  }
  engine::UiEvent<>& OnMouseDown() { return m_OnMouseDown; }
  void OnPointerDown(engine::PointerEventData& e) override;

 private:
  engine::UiEvent<> m_OnMouseDown;
};
