#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const {
  // Cached: a replaced transform is destroyed, which empties the handle.
  if (RectTransform* r = rect_.Get(); r && gameObject() && r == gameObject()->transform()) return r;
  RectTransform* r = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
  rect_ = r;
  return r;
}

void UiBehaviour::EnsureRectTransform() {
  if (gameObject() && !rectTransform()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
