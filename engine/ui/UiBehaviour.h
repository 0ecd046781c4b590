// Base of the UI components: tells the UI passes what a component is without a chain of
// casts, and gives it its RectTransform (one replaces a plain Transform when the component
// wakes on an object that has none).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiBehaviour : public Component {
 public:
  enum Kind : uint32_t {
    kGraphic = 1u << 0,
    kCanvas = 1u << 1,
    kCanvasGroup = 1u << 2,
    kRectMask = 1u << 3,
    kMask = 1u << 4,
    kLayoutGroup = 1u << 5,
    kSizeFitter = 1u << 6,
    kLayoutElement = 1u << 7,
    kImage = 1u << 8,
    kText = 1u << 9,
  };
  virtual uint32_t UiKinds() const { return 0; }

  // The object's RectTransform, or nullptr when it has a plain one.
  RectTransform* rectTransform() const;
  void Awake() override { EnsureRectTransform(); }

 protected:
  void EnsureRectTransform();

 private:
  mutable Ref<RectTransform> rect_;
};

// The parts of a UI element that layout groups and size fitters ask for, per axis. A value
// below 0 means "no opinion" (a LayoutElement only overrides what it sets).
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // Higher priorities win where they give a value.
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
