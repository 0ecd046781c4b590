// The view of a shutter: a blind hanging down over a column of cells from its top cell, one
// tile per covered cell under a container that rolls up, a roller on top, a bottom bar with a
// pull switch, and a shadow whose middle stretches between a top and a bottom piece. Each life
// lost swings the switch, squashes the blind and rolls it up one cell; the tiles that roll past
// the top leave their masks behind and fade out of them. At 0 lives the switch folds and the
// blind drops away. Tiles are picked from a 4 x 4 texture by their place relative to every
// shutter of the scene, so the pattern runs on across neighbouring shutters.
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
  int shownLives = 0;                                         // the lives the blind shows rolled down
  std::vector<engine::Ref<engine::GameObject>> shutterParts;  // top first
  std::vector<engine::Ref<engine::GameObject>> masks;         // one per tile; left behind when it rolls up
  std::vector<float> partAlpha;                               // the appearance alpha of each tile
  engine::Ref<engine::GameObject> container;                  // holds the tiles and the bottom bar
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::GameObject> shutterSwitch;
  engine::Ref<engine::GameObject> switchShadow;
  engine::Ref<engine::GameObject> top;
  engine::Ref<engine::GameObject> shadowTop, shadowMiddle, shadowBottom;
  engine::Tween switchTween, scaleTween, moveTween;
  float shadowAlpha = 0;
  bool dropped = false;

  static constexpr float kSwitchTime = 0.7f, kSwitchFoldTime = 0.35f, kScaleTime = 0.25f, kMoveTime = 0.2f;
  static constexpr float kRestY = 0.5f;  // the container's local y with no life lost
  // The switch's drop while it swings, the blind's squash and its roll-up easing, by progress.
  static float SwitchCurve(float f);
  static float ScaleCurve(float f);
  static float MoveCurve(float f);

  // Tile index (r mod 4) * 4 + (c mod 4) by the row and column from the origin.
  int TextureIndex() const;
  // The same for the tile of row `row` below the top cell.
  int TextureIndex(int row) const;
  // Cells rolled up.
  int UpIndex() const { return startingLives - shownLives; }
  bool Animating() const;

  void Init(ItemData* itemData) override;
  void Update() override;
  using ItemView::Die;
  void Die() override;
  void Select() override;
  void UpdateTextureSprite(engine::Vector3 origin);
  void SetShutterOrder(int order);
  // Builds one tile per life, the bottom bar with its switch, the roller and the shadow.
  void GenerateParts(int lives);
  // A life lost, now showing `lives`: the switch, then the squash and the roll; the drop at 0.
  void RollTo(int lives);
  // The tile `partIndex` rows below the top cell as the appearance wave reaches it, and the
  // bottom bar with the lowest tile still rolled down.
  void SetAlphaForPart(int partIndex, float alpha, bool appearance);

 private:
  void SwitchAnimation(bool fold);
  void ScaleThenMove();
  void DropTop();
  void PlaceShadow();
  // Sets tile i's alpha from its appearance and its mask; returns it.
  float ApplyTileAlpha(size_t i);
};
