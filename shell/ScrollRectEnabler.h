// Stops the scroll area on its object while the finger or primary button is down.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

class ScrollRectEnabler : public engine::Component {
 public:
  void Update() override;
};

// Whether the pointer is over its interface element (the settings panel closes on taps outside).
class MouseOverUIChecker : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  bool mouseOver = false;
  void OnPointerEnter(engine::PointerEventData&) override { mouseOver = true; }
  void OnPointerExit(engine::PointerEventData&) override { mouseOver = false; }
};
