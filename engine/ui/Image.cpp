/*
 * Works out how large an image wants to be, from its sprite's pixels or, for a sliced one, its
 * border.
 */
#include "engine/ui/Image.h"

#include "engine/core/Template.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

ENGINE_COMPONENT(Image, "Image");

Vector2 Image::NativeSize() const {
  if (sprite.empty()) return {0, 0};
  const Sprite& s = SpriteLibrary::Get(sprite);
  // A 64-pixel sprite at 50 pixels per unit comes out 128 wide; a density of zero or less leaves
  // pixels unscaled.
  float k = s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f;
  return {static_cast<float>(s.width) * k, static_cast<float>(s.height) * k};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || sprite.empty()) return;
  Vector2 n = NativeSize();
  // With both anchors on one point, sizeDelta is the whole size, whatever the parent's.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(n);
}

float Image::preferredWidth() const {
  if (sprite.empty()) return 0;
  if (type == ImageType::Sliced) return border.left + border.right;
  return NativeSize().x;
}

float Image::preferredHeight() const {
  if (sprite.empty()) return 0;
  if (type == ImageType::Sliced) return border.bottom + border.top;
  return NativeSize().y;
}

}  // namespace engine
