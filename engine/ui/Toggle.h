// An on/off widget. A click flips isOn (when interactable); `graphic` (the check mark) is shown
// only while on. In a ToggleGroup turning one on turns the others off, and unless the group
// allows switching off, the last one on cannot be turned off.
//
//   { "type": "Toggle", "isOn": true, "group": "../Tabs", "graphic": "Checkmark" }
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged{this, "onValueChanged"};

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("isOn", isOn_);
    v("graphic", graphic);
    v("group", group_);
  }

  bool isOn() const { return isOn_; }
  // Sets the state; onValueChanged runs when it changed.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* g);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
