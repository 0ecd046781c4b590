/*
 * Links a shutter's data back to its view and picks its texture tile by position.
 */
#include "items/ShutterView.h"

#include <cmath>

#include "board/SpecialItemData.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(ShutterView, "ShutterView");

void ShutterView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  if (auto* shutter = dynamic_cast<ShutterData*>(itemData)) shutter->shutterView = this;
}

int ShutterView::TextureIndex() const {
  engine::Vector3 p = transform()->position();
  int c = static_cast<int>(std::lround(p.x - textureOrigin.x));
  int r = static_cast<int>(std::lround(textureOrigin.y - p.y));
  // Adding 4 keeps negative remainders in 0 to 3: c = -1 becomes 3, so with r = 2 the index is 11.
  return (((r % 4) + 4) % 4) * 4 + (((c % 4) + 4) % 4);
}

void ShutterView::UpdateTextureSprite(engine::Vector3 origin) { textureOrigin = origin; }

void ShutterView::SetShutterOrder(int order) {
  shutterOrder = order;
  SetSpritesOrder(order);
}
