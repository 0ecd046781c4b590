// The view of a shutter: a blind hanging down over a column of cells from its top cell, one
// tile per covered cell and a bottom bar with the pull switch. Each life lost rolls it up by one
// cell; its tiles are picked from a 4 x 4 texture by their place relative to every shutter of the
// scene, so the pattern runs on across neighbouring shutters.
#pragma once

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "match/views/ItemView.h"

class ShutterView : public ItemView {
 public:
  engine::Vector3 textureOrigin{};  // smallest x, largest y of the scene's shutters
  int shutterOrder = 0;
  int startingLives = 0;
  int shownLives = 0;  // the lives the blind shows rolled down
  std::vector<engine::Ref<engine::GameObject>> shutterParts;  // top first
  engine::Ref<engine::GameObject> bottom;
  engine::Tween moveTween;

  // Tile index (r mod 4) * 4 + (c mod 4) by the row and column from the origin.
  int TextureIndex() const;
  // The same for the tile of row `row` below the top cell.
  int TextureIndex(int row) const;

  void Init(ItemData* itemData) override;
  void Update() override;
  void UpdateTextureSprite(engine::Vector3 origin);
  void SetShutterOrder(int order);
  // Builds one tile per life and the bottom bar.
  void GenerateParts(int lives);
  // Rolls up to show `lives` covered cells.
  void RollTo(int lives);
  // The tile `partIndex` rows below the top cell as the appearance wave reaches it, and the
  // bottom bar with the lowest tile still rolled down.
  void SetAlphaForPart(int partIndex, float alpha, bool appearance);
};
