// Base of the widgets the player presses (buttons, toggles, sliders): the interactable flag,
// the pointer states, and a colour tint of the target graphic per state.
//
// IsInteractable() is false when `interactable` is off or any canvas group above (up to one
// that ignores its parents) is not interactable. A widget that is not interactable still takes
// the pointer (it blocks what is behind it) but does nothing with it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the graphic on the same object
  bool colorTint = true;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  // Puts the state's tint on the target graphic; the UI system calls it every frame.
  void RefreshTint();

 protected:
  template <class V>
  void SelectableFields(V& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("colorTint", colorTint);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
  }

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
