// A value between minValue and maxValue (whole numbers when wholeNumbers is set), shown by a
// fill rectangle and a handle, set by pressing or dragging along the slider. Setting the value
// clamps (and rounds) it; onValueChanged runs when it changes.
//
// fillRect's anchors cover the part up to the value (anchorMax.x = normalizedValue for
// LeftToRight); the handle's anchors sit at the value. A Filled image as the fill gets its
// fillAmount set instead.
//
//   { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3,
//     "fillRect": "Fill Area/Fill", "handleRect": "Handle Area/Handle" }
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  UiEvent<float> onValueChanged{this, "onValueChanged"};

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
  }

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

  // Moves the fill and the handle to the value.
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateDrag(const PointerEventData& e);

  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
