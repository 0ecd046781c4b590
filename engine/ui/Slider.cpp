/*
 * Keeps one number in range and mirrors it in the anchors of the fill and the handle. Pointer
 * input becomes a fraction of the track, then a value, and goes through Set like the public
 * setters, so clamping, drawing and notifying happen in one place.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_COMPONENT(Slider, "Slider");

namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float Slider::Clamp(float v) const {
  // The ends may be given in either order, so they are sorted before clamping.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::normalizedValue() const {
  // Equal ends leave no range to measure a fraction of.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::Set(float v, bool notify) {
  float nv = Clamp(v);
  if (value_ == nv) {
    // Drawn even when the value is unchanged, since the range around it may have moved.
    UpdateVisuals();
    return;
  }
  // Stored before the event, so a listener that reads value() gets the new number.
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

void Slider::SetMinValue(float v) {
  if (minValue_ == v) return;
  minValue_ = v;
  // Fits the value to the new range: lowering the maximum from 10 to 5 turns 8 into 5 and
  // notifies.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (maxValue_ == v) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (wholeNumbers_ == v) return;
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Fields writes value_ directly, so a loaded value is fitted here, without an event.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int axis = AxisOf(direction);
  bool rev = Reversed(direction);
  float nv = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Image* img = fill->gameObject()->GetComponent<Image>();
    if (img && img->type == ImageType::Filled) {
      img->fillAmount = nv;
    } else {
      Vector2 mn{0, 0}, mx{1, 1};
      // At 0.3 a reversed fill spans 0.7 to 1, growing from the far end.
      if (rev) At(mn, axis) = 1 - nv;
      else At(mx, axis) = nv;
      if (!(fill->anchorMin() == mn) || !(fill->anchorMax() == mx)) fill->SetAnchors(mn, mx);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    float at = rev ? 1 - nv : nv;
    // Both anchors meet at one point along the axis and stay stretched across the other.
    At(mn, axis) = at;
    At(mx, axis) = at;
    if (!(handle->anchorMin() == mn) || !(handle->anchorMax() == mx)) handle->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The area the value spans: the handle's parent, else the fill's, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area) area = rectTransform();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
  Rect r = area->rect();
  int axis = AxisOf(direction);
  float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  // On a track 200 wide starting at -100, a pointer at -50 gives 0.25, or 0.75 when reversed. With
  // a range of 0 to 10 in whole numbers, 0.25 becomes 2.5 and is stored as 3.
  float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base runs first, so the press is recorded even when the slider is not interactable.
  Selectable::OnPointerDown(e);
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

}  // namespace engine
