// The view of a shutter: a rolled-up cover over a column of cells. Its tiles are picked from
// a 4 x 4 texture by the view's place relative to every shutter of the scene.
#pragma once

#include "engine/core/Math.h"
#include "items/ItemView.h"

class ShutterView : public ItemView {
 public:
  engine::Vector3 textureOrigin{};  // smallest x, largest y of the scene's shutters
  int shutterOrder = 0;
  // Tile index (r mod 4) * 4 + (c mod 4) by the row and column from the origin.
  int TextureIndex() const;

  void Init(ItemData* itemData) override;
  void UpdateTextureSprite(engine::Vector3 origin);
  void SetShutterOrder(int order);
};
