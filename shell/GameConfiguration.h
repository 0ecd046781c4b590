// The board's visual configuration: sprites per chip colour and item kind, effect templates,
// tile tables, animation curves and the match-pattern text, read as a settings asset
// (content/board/GameConfiguration.json unless the settings registry holds one). Sprites are
// sprite-library names and templates are template names; "" is none.
//
//   auto config = GameConfiguration::Get();
//   renderer->sprite = config->GetSprite(GameItem::ColorChip, ItemColor::Red);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "field/BoardEnums.h"
#include "protocol/ServerEnums.h"
#include "shell/ResourcesManager.h"

// A single-sprite background tile and the 8-neighbour codes it serves (editor grid).
struct TileData {
  std::string sprite;
  float rotation = 0;  // degrees
  std::vector<std::string> codes;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("rotation", rotation);
    v("codes", codes);
  }
};

// Four border pieces (top-left, top-right, bottom-right, bottom-left) and the codes they serve.
struct GroundTileData {
  std::vector<std::string> sprites;
  std::vector<std::string> codes;

  template <class V>
  void Fields(V& v) {
    v("sprites", sprites);
    v("codes", codes);
  }
};

struct BarrelOfHoneyPrefab {
  std::string code;
  std::string diePrefab;
  template <class V>
  void Fields(V& v) {
    v("code", code);
    v("diePrefab", diePrefab);
  }
};

struct PlaidSprites {
  std::vector<std::string> sprites;  // "top", "center", "bottom"
  std::string code;
  template <class V>
  void Fields(V& v) {
    v("sprites", sprites);
    v("code", code);
  }
};

struct PlaidGoalSprite {
  std::string sprite;
  ItemColor color = ItemColor::None;
  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
  }
};

class GameConfiguration : public ResourcesManager<GameConfiguration> {
 public:
  // Where the shipped configuration lives, under the content folder.
  static constexpr const char* kAssetPath = "board/GameConfiguration.json";
  // The registry's asset, else the shipped file (read once and kept). Throws SettingsError
  // when the shipped file is missing or broken.
  static std::shared_ptr<GameConfiguration> Get();
  // Reads a configuration from its JSON text; throws SettingsError naming `label`.
  static std::shared_ptr<GameConfiguration> FromText(const std::string& text, const std::string& label);

  // Shadow templates of goal flights.
  std::string prillGoal, prillGoal1, prillGoal2, shadowIdolBigGoal, shadowIdolHorizontalGoal, shadowIdolVerticalGoal,
      shadowPolaroidGoal;
  std::vector<std::string> chipsSprites;  // by ItemColor
  std::vector<std::string> bulbsWholeSprites, bulbsBrokenSprites;
  std::string bulbsTransparentSprite, randomChipSprite;
  std::vector<std::string> itemsSprites, itemsSpritesGray;  // by GameItem
  std::vector<std::string> rewardSprites;                   // by RewardType
  std::vector<std::string> chestsAssets;
  std::vector<BarrelOfHoneyPrefab> barrelOfHoneyPrefabs;
  std::vector<PlaidSprites> plaidSprites;
  std::vector<PlaidGoalSprite> plaidGoalSprites;
  // Effect templates.
  std::string lineEffectHorizontal, lineEffectVertical, flyBonusExplotionEffect, bombEffect, newBombEffect,
      fishEyeEffect, buildingProcessEffect, startBonusAppearanceEffect, bonusMergeLightEffect, startBonusCreateEffect,
      itemDieLightEffect, colorChipDieLightEffect, itemColorBombLightEffect, horizontalSwipeEffect, verticalSwipeEffect,
      plaidGoalSparkleEffect, rewardFlyDoneEffect, horizontalSwipeEffectLoop, airplaneBrokenEffect, rocketBrokenEffect,
      colorBombParticlesEffect, attackExplosionParticles;
  std::vector<TileData> tiles;
  engine::AnimationCurve SwipeZCurve, ItemBounceCurve, ItemAppearanceScaleCurve, ItemAppearanceAlphaCurve,
      ItemSuperAppearanceScaleCurve, ItemDieScaleCurve, ItemDieLinearScaleCurve, ItemDieAlphaCurve,
      ItemColorBombScaleCurve, flyToGoalAnimationCurve, flyToGoalAnimationRotationCurve, flyToGoalOffsetXCurve,
      flyToGoalOffsetYCurve, flyToGoalZAnimationCurve, flyToGoalZAnimationCurveIdol, flyToPlaidGoalAnimationCurve,
      flyToPlaidGoalScaleAnimationCurve, buttonPressScaleCurve, explosionAnimationCurve, explosionWaveCurve,
      chipHelpAnimationCurve, chipHelpRotationAnimationCurve, bonusHelpScaleAnimationCurve,
      bonusHelpRotationAnimationCurve, MakeBonusScaleCurve, MakeBonusAlphaCurve, CellHighlightCurve,
      CellHelpHighlightCurve, BonusIdleCurve, BonusIdleZCurve, HitScaleCurve, BrokeEffectScaleCurve,
      LineEffectXScaleCurve, LineEffectYScaleCurve;
  float SelectScaleTime = 0.3f;
  engine::AnimationCurve SelectScaleCurve, BounceCloudScaleCurve, commonScreenAnimationScaleCurve,
      airplaneBonusRotateCurve, airplaneBonusScaleCurve, compassRotateArrowCurve;
  std::string patternsJsonFile;  // content path of the match-pattern text
  float chestRewardAnimationTime = 0.5f;
  engine::AnimationCurve chestRewardAnimationCurve, chestRewardShowScaleCurve, chestRewardHideScaleCurve,
      chestRewardXOffsetCurve, animatedRewardAnimationCurve, animatedRewardScaleCurve, animatedRewardOffsetX,
      animatedRewardOffsetY, animatedEventRewardOffsetY;
  engine::Color eventRewardX2TextColor{0, 1, 0, 1};
  std::string eventRewardX2TextMaterial;
  std::string worldMapIcon, gold, goldSmall, hammer, hand, horizontalLineBooster, verticalLineBooster, endlessLives,
      rewardCoin, startBonuses1, startBonuses2, startBonuses3, endlessStartBooster1, endlessStartBooster2,
      endlessStartBooster3, endlessMultiplierX2;
  std::vector<GroundTileData> gameFieldTiles;
  std::string confirmDialoguePrefab;
  // The canvas scale of screens by aspect (width / height); the shell's screen fitting reads it.
  engine::AnimationCurve screenScaleCurve;

  // None for None; a chip's colour entry for ColorChip; the kind's entry otherwise. "" when the
  // list has no such entry (a chip of no colour, a list shorter than the enumeration).
  std::string GetSprite(GameItem gameItem, ItemColor itemColor) const;
  std::string GetSpriteGray(GameItem gameItem) const;
  std::string GetRewardItemSprite(RewardType rewardType) const;
  std::string GetBankItemSprite(RewardType rewardType) const;
  // The chest template of that name; "" with the log line "Asset for chest <id> not exist!".
  std::string GetChestAsset(const std::string& chestId) const;
  std::string GetBarrelOfHoneyPrefabForCode(const std::string& code) const;
  const std::vector<std::string>* GetPlaidSpritesForCode(const std::string& code) const;
  std::string GetPlaidGoalSprite(ItemColor color) const;
  const TileData* GetTileDataForCode(const std::string& code) const;
  const GroundTileData* GetGameFieldTileDataForCode(const std::string& code) const;
  const TileData* GetTileDataForSprite(const std::string& sprite, float rotation) const;
  const GroundTileData* GetTileDataForSpriteNew(const std::vector<std::string>& sprites) const;
  void MoveGroundTiles() {}

  template <class V>
  void Fields(V& v);
};
