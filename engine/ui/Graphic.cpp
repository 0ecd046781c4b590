/*
 * Finds the canvas a graphic belongs to and hit-tests a screen point against the graphic's
 * rectangle, with the camera given or looked up.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Canvas* Graphic::canvas() const {
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  return RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, camera);
}

// Goes through the virtual two-argument form, so a subclass that overrides that hit test changes
// this one too.
bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rt = rectTransform();
  return rt && Raycast(screenPoint, RectTransformUtility::CameraFor(rt));
}

}  // namespace engine
