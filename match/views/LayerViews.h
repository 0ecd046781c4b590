// Views of the joined cover layers: plates (two levels drawn from the plate tables), carpets
// (drawn at once with the level, or spreading in during play), jelly (its own table, grows in
// from a neighbour) and ground blocks (which fall, so they find their neighbours by world
// position among the field's ground blocks and draw the final crack on their last hit).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "field/BoardEnums.h"
#include "match/views/BoardItemViews.h"
#include "match/views/JellyGrowAnimation.h"
#include "match/views/LayerBorders.h"
#include "match/views/LivesComponent.h"
#include "shell/GameConfiguration.h"

class CellData;
class GameField;

// The plate's lives without a sprite swap; every change is told to the view.
class PlateLivesComponent : public LivesComponent {
 public:
  std::function<void(int)> OnLivesChanged;
  void SetLives(int v) override;
};

class PlateView : public ItemView {
 public:
  engine::Ref<PlateBorderComponent> firstLevelBorderComponent, secondLevelBorderComponent;
  engine::Ref<engine::GameObject> view;  // hidden once no life is left

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("firstLevelBorderComponent", firstLevelBorderComponent);
    v("secondLevelBorderComponent", secondLevelBorderComponent);
    v("view", view);
  }
  void Init(ItemData* itemData) override;
  void SetSpritesOrder(int) override {}  // the template's orders stay
  // Level one from the plates around; level two shown (and drawn) only at 2 lives.
  void UpdateView();
  // "1" per neighbour whose live plate shows at least `livesAmount` lives.
  std::string GenerateCode(int livesAmount) const;
  // The lives changed: the 3 x 3 block around the plate redraws.
  void UpdateAroundViews(int lives);
  // Level-editor entry points.
  void SetFirstLevelSprites(const std::string& code);
  void SetSecondLevelSprites(const std::string& code);
  int ShownLives() const;
};

class CarpetView : public ItemView {
 public:
  engine::Ref<PlateBorderComponent> borderComponent;
  engine::Ref<engine::GameObject> tilesContainer, spineAnimationContainer;
  bool drawn = false;  // the spread reached the point where its tiles show

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("borderComponent", borderComponent);
    v("tilesContainer", tilesContainer);
    v("spineAnimationContainer", spineAnimationContainer);
  }
  void Init(ItemData* itemData) override;
  // `side`: where the new cell lies seen from the carpet it spreads from (None: from no cell).
  void Init(ItemData* itemData, Side side);
  void InitView(Side side);
  void StartAnimation(Side side);
  void UpdateView();
  void UpdateView(const std::string& code);  // level editor
  void UpdateAroundViews();
  std::string GenerateCode() const;

  // The spread: a tween of `duration` whose tiles show once the progress passes `threshold`.
  static constexpr float kNoneDuration = 0.8866667f, kNoneThreshold = 0.44f;
  static constexpr float kSideDuration = 0.6666667f, kSideThreshold = 0.35f;
};

class JellyView : public ItemView {
 public:
  engine::Ref<JellyBorderComponent> jellyBorderComponent;
  engine::Ref<engine::Transform> jellyView;  // scaled to 0 while growing in
  engine::Ref<JellyGrowAnimationController> jellyGrowAnimator;
  std::vector<GroundTileData> jellyTiles;
  bool jellyKilled = false;
  std::string code;

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("jellyBorderComponent", jellyBorderComponent);
    v("jellyView", jellyView);
    v("jellyGrowAnimator", jellyGrowAnimator);
    v("jellyTiles", jellyTiles);
  }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Die() override;
  void UpdateView();
  std::string GenerateCode() const;
  // A freshly laid jelly: grows in when an orthogonal neighbour has jelly, else shows at once.
  void Grow(CellData* fromCell);
  void CreateGrowAnimation(CellData* fromCell);
  // The growth ended: full size, and the 3 x 3 block around redraws.
  void UpdateAroundViews();
  void SetBgSprites(const std::string& code);  // level editor
  const GroundTileData* GetJellyTileDataForCode(const std::string& code) const {
    return LayerTiles::ForCode(jellyTiles, code);
  }
  // Authoring: the shown look joins the table under `code`.
  void UpdateSprite();
  void ClearCode() { LayerTiles::ClearCode(jellyTiles, code); }
};

class GroundView;

// The ground block's four pieces, its neighbours by world position (y up) and the joints shown
// while a neighbouring column stands half a cell off.
class GroundBorderComponent : public engine::Component {
 public:
  static constexpr float minDistance = 0.25f, minMiddleDistance = 0.48f;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<GroundView> groundView;
  engine::Ref<engine::GameObject> additionalBgLeft, additionalMaskLeftMiddle, additionalMaskLeftTop,
      additionalMaskLeftBottom, additionalMaskLeftSimple, additionalBgRight, additionalMaskRightMiddle,
      additionalMaskRightTop, additionalMaskRightBottom, additionalMaskRightSimple;
  std::string currentCode;
  engine::Vector3 lastPosition{100, 100, 0};
  bool moved = false;
  // tl, t, tr, r, br, b, lb, l and the side middles tlMiddle, blMiddle, trMiddle, brMiddle.
  engine::Ref<GroundBorderComponent> near[8];
  bool flags[12] = {};
  bool showLeftMask = false, showRightMask = false, showLSimple = false, showRSimple = false;

  template <class V>
  void Fields(V& v) {
    v("spriteRenderers", spriteRenderers);
    v("additionalBgLeft", additionalBgLeft);
    v("additionalMaskLeftMiddle", additionalMaskLeftMiddle);
    v("additionalMaskLeftTop", additionalMaskLeftTop);
    v("additionalMaskLeftBottom", additionalMaskLeftBottom);
    v("additionalMaskLeftSimple", additionalMaskLeftSimple);
    v("additionalBgRight", additionalBgRight);
    v("additionalMaskRightMiddle", additionalMaskRightMiddle);
    v("additionalMaskRightTop", additionalMaskRightTop);
    v("additionalMaskRightBottom", additionalMaskRightBottom);
    v("additionalMaskRightSimple", additionalMaskRightSimple);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void UpdateViews(bool fromNearCell);
  void UpdateNearViews(bool rightChanged, bool leftChanged, bool fromNearCell);
  // Nothing when the code is the one drawn last.
  void SetGroundBgSprite(const std::string& code);
  void SetSingleCube() { SetGroundBgSprite("00000000"); }
  void SetSprites(const std::vector<std::string>& sprites);
  std::vector<std::string> Sprites() const { return LayerTiles::Shown(spriteRenderers); }
  bool LeftMaskEnabled() const { return showLeftMask || showLSimple; }
  bool RightMaskEnabled() const { return showRightMask || showRSimple; }

 private:
  GameField* Field() const;
  bool registered_ = false;
};

// The ground blocks of a field part, in the order they started.
class GroundTilesController : public engine::Component {
 public:
  std::vector<engine::Ref<GroundBorderComponent>> ground;
  static GroundTilesController& Of(GameField& field);
  void Add(GroundBorderComponent* border);
  void Remove(GroundBorderComponent* border);
  std::vector<GroundBorderComponent*> All() const;
  // The view of the ground in the topmost cell of column x that holds ground, or none.
  static ItemView* GetTopGround(const GameField& field, int x);
};

class GroundView : public BlockerView {
 public:
  engine::Ref<GroundBorderComponent> groundBorder;
  std::vector<GroundTileData> groundTiles;
  std::string code;

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("groundBorder", groundBorder);
    v("groundTiles", groundTiles);
  }
  void Init(ItemData* itemData) override;
  // The death callback only: the final crack removes the block (it starts here when the last
  // hit brought none).
  void Die() override;
  void SetBgSprite(const std::vector<std::string>& sprites);
  std::vector<std::string> GetGroundNewTileDataForCode(const std::string& c) const {
    return LayerTiles::SpritesForCode(groundTiles, c);
  }
  const GroundTileData* GetGroundTileDataForCode(const std::string& c) const {
    return LayerTiles::ForCode(groundTiles, c);
  }
  void UpdateSprite();
  void ClearCode() { LayerTiles::ClearCode(groundTiles, code); }
};

// Ground lives: the prill shows below 3 lives; the last hit fades the crack in, then removes the
// block and lets the prill die.
class GroundLivesComponent : public LivesComponent {
 public:
  std::string crackPrefab;
  engine::Ref<engine::GameObject> crack;
  bool cracking = false;

  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("crackPrefab", crackPrefab);
  }
  void SetLives(int v) override;
  void InitBrokenEffect(int effectIndex, float delay) override;
};
