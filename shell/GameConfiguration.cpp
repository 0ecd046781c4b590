/*
 * Loads the board's visual configuration and answers lookups in it. Get prefers the asset held by
 * the settings registry and otherwise reads the shipped file through FromText, keeping the result
 * for later calls. The lookups only read the loaded lists, some by an enumeration's number and
 * others by searching for a code, colour or name. A missing entry gives an empty string or nullptr
 * instead of an exception, so callers must check for that.
 */
#include "shell/GameConfiguration.h"

#include <optional>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "shell/ScriptableObject.h"

// Pairs each member with its name in the settings text, so a renamed string no longer matches
// existing files, and a new member needs a line here to be visited. The body is visible only in
// this file, so code elsewhere cannot instantiate it for a visitor of its own.
template <class V>
void GameConfiguration::Fields(V& v) {
  v("prillGoal", prillGoal);
  v("prillGoal1", prillGoal1);
  v("prillGoal2", prillGoal2);
  v("shadowIdolBigGoal", shadowIdolBigGoal);
  v("shadowIdolHorizontalGoal", shadowIdolHorizontalGoal);
  v("shadowIdolVerticalGoal", shadowIdolVerticalGoal);
  v("shadowPolaroidGoal", shadowPolaroidGoal);
  // Read by ItemColor's number, so the order of the entries carries meaning and a gap must be
  // filled with an empty name.
  v("chipsSprites", chipsSprites);
  v("bulbsWholeSprites", bulbsWholeSprites);
  v("bulbsBrokenSprites", bulbsBrokenSprites);
  v("bulbsTransparentSprite", bulbsTransparentSprite);
  v("randomChipSprite", randomChipSprite);
  // Read by GameItem's number. GetSprite takes chips from chipsSprites, but the place of ColorChip
  // must still be kept here, or the kinds after it would shift.
  v("itemsSprites", itemsSprites);
  v("itemsSpritesGray", itemsSpritesGray);
  // Read by RewardType's number, so a value inserted into the enumeration shifts the entries that
  // follow.
  v("rewardSprites", rewardSprites);
  v("chestsAssets", chestsAssets);
  v("barrelOfHoneyPrefabs", barrelOfHoneyPrefabs);
  v("plaidSprites", plaidSprites);
  v("plaidGoalSprites", plaidGoalSprites);
  v("lineEffectHorizontal", lineEffectHorizontal);
  v("lineEffectVertical", lineEffectVertical);
  v("flyBonusExplotionEffect", flyBonusExplotionEffect);
  v("bombEffect", bombEffect);
  v("newBombEffect", newBombEffect);
  v("fishEyeEffect", fishEyeEffect);
  v("buildingProcessEffect", buildingProcessEffect);
  v("startBonusAppearanceEffect", startBonusAppearanceEffect);
  v("bonusMergeLightEffect", bonusMergeLightEffect);
  v("startBonusCreateEffect", startBonusCreateEffect);
  v("itemDieLightEffect", itemDieLightEffect);
  v("colorChipDieLightEffect", colorChipDieLightEffect);
  v("itemColorBombLightEffect", itemColorBombLightEffect);
  v("horizontalSwipeEffect", horizontalSwipeEffect);
  v("verticalSwipeEffect", verticalSwipeEffect);
  v("plaidGoalSparkleEffect", plaidGoalSparkleEffect);
  v("rewardFlyDoneEffect", rewardFlyDoneEffect);
  v("horizontalSwipeEffectLoop", horizontalSwipeEffectLoop);
  v("airplaneBrokenEffect", airplaneBrokenEffect);
  v("rocketBrokenEffect", rocketBrokenEffect);
  v("colorBombParticlesEffect", colorBombParticlesEffect);
  v("attackExplosionParticles", attackExplosionParticles);
  // Searched from the front, so where two tiles list the same code the earlier one is used.
  v("tiles", tiles);
  v("SwipeZCurve", SwipeZCurve);
  v("ItemBounceCurve", ItemBounceCurve);
  v("ItemAppearanceScaleCurve", ItemAppearanceScaleCurve);
  v("ItemAppearanceAlphaCurve", ItemAppearanceAlphaCurve);
  v("ItemSuperAppearanceScaleCurve", ItemSuperAppearanceScaleCurve);
  v("ItemDieScaleCurve", ItemDieScaleCurve);
  v("ItemDieLinearScaleCurve", ItemDieLinearScaleCurve);
  v("ItemDieAlphaCurve", ItemDieAlphaCurve);
  v("ItemColorBombScaleCurve", ItemColorBombScaleCurve);
  v("flyToGoalAnimationCurve", flyToGoalAnimationCurve);
  v("flyToGoalAnimationRotationCurve", flyToGoalAnimationRotationCurve);
  v("flyToGoalOffsetXCurve", flyToGoalOffsetXCurve);
  v("flyToGoalOffsetYCurve", flyToGoalOffsetYCurve);
  v("flyToGoalZAnimationCurve", flyToGoalZAnimationCurve);
  v("flyToGoalZAnimationCurveIdol", flyToGoalZAnimationCurveIdol);
  v("flyToPlaidGoalAnimationCurve", flyToPlaidGoalAnimationCurve);
  v("flyToPlaidGoalScaleAnimationCurve", flyToPlaidGoalScaleAnimationCurve);
  v("buttonPressScaleCurve", buttonPressScaleCurve);
  v("explosionAnimationCurve", explosionAnimationCurve);
  v("explosionWaveCurve", explosionWaveCurve);
  v("chipHelpAnimationCurve", chipHelpAnimationCurve);
  v("chipHelpRotationAnimationCurve", chipHelpRotationAnimationCurve);
  v("bonusHelpScaleAnimationCurve", bonusHelpScaleAnimationCurve);
  v("bonusHelpRotationAnimationCurve", bonusHelpRotationAnimationCurve);
  v("MakeBonusScaleCurve", MakeBonusScaleCurve);
  v("MakeBonusAlphaCurve", MakeBonusAlphaCurve);
  v("CellHighlightCurve", CellHighlightCurve);
  v("CellHelpHighlightCurve", CellHelpHighlightCurve);
  v("BonusIdleCurve", BonusIdleCurve);
  v("BonusIdleZCurve", BonusIdleZCurve);
  v("HitScaleCurve", HitScaleCurve);
  v("BrokeEffectScaleCurve", BrokeEffectScaleCurve);
  v("LineEffectXScaleCurve", LineEffectXScaleCurve);
  v("LineEffectYScaleCurve", LineEffectYScaleCurve);
  v("SelectScaleTime", SelectScaleTime);
  v("SelectScaleCurve", SelectScaleCurve);
  v("BounceCloudScaleCurve", BounceCloudScaleCurve);
  v("commonScreenAnimationScaleCurve", commonScreenAnimationScaleCurve);
  v("airplaneBonusRotateCurve", airplaneBonusRotateCurve);
  v("airplaneBonusScaleCurve", airplaneBonusScaleCurve);
  v("compassRotateArrowCurve", compassRotateArrowCurve);
  v("patternsJsonFile", patternsJsonFile);
  v("chestRewardAnimationTime", chestRewardAnimationTime);
  v("chestRewardAnimationCurve", chestRewardAnimationCurve);
  v("chestRewardShowScaleCurve", chestRewardShowScaleCurve);
  v("chestRewardHideScaleCurve", chestRewardHideScaleCurve);
  v("chestRewardXOffsetCurve", chestRewardXOffsetCurve);
  v("animatedRewardAnimationCurve", animatedRewardAnimationCurve);
  v("animatedRewardScaleCurve", animatedRewardScaleCurve);
  v("animatedRewardOffsetX", animatedRewardOffsetX);
  v("animatedRewardOffsetY", animatedRewardOffsetY);
  v("animatedEventRewardOffsetY", animatedEventRewardOffsetY);
  v("eventRewardX2TextColor", eventRewardX2TextColor);
  v("eventRewardX2TextMaterial", eventRewardX2TextMaterial);
  v("worldMapIcon", worldMapIcon);
  // GetBankItemSprite chooses among the names from here to endlessMultiplierX2, except goldSmall
  // and rewardCoin, which it does not return.
  v("gold", gold);
  v("goldSmall", goldSmall);
  v("hammer", hammer);
  v("hand", hand);
  v("horizontalLineBooster", horizontalLineBooster);
  v("verticalLineBooster", verticalLineBooster);
  v("endlessLives", endlessLives);
  v("rewardCoin", rewardCoin);
  v("startBonuses1", startBonuses1);
  v("startBonuses2", startBonuses2);
  v("startBonuses3", startBonuses3);
  v("endlessStartBooster1", endlessStartBooster1);
  v("endlessStartBooster2", endlessStartBooster2);
  v("endlessStartBooster3", endlessStartBooster3);
  v("endlessMultiplierX2", endlessMultiplierX2);
  v("gameFieldTiles", gameFieldTiles);
  v("confirmDialoguePrefab", confirmDialoguePrefab);
  v("screenScaleCurve", screenScaleCurve);
}

SHELL_SETTINGS_ASSET(GameConfiguration, "GameConfiguration");

namespace {
std::shared_ptr<GameConfiguration>& Shipped() {
  // Made on first use, so it does not depend on the order in which files initialise their statics.
  // It is empty until Get has read the shipped file, then holds that configuration until the
  // program ends.
  static std::shared_ptr<GameConfiguration> shipped;
  return shipped;
}

// Turns an index outside the list, negative ones included, into an empty string: with 5 entries, 4
// gives the last one, while 5 and -1 give "".
template <class T>
std::string At(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

// Compares whole strings exactly, so a tile with an empty code list is never found by code.
bool Contains(const std::vector<std::string>& codes, const std::string& code) {
  for (const std::string& c : codes)
    if (c == code) return true;
  return false;
}
}  // namespace

std::shared_ptr<GameConfiguration> GameConfiguration::FromText(const std::string& text, const std::string& label) {
  // The cast gives null when the text describes another kind of asset, which is reported as an
  // error naming the label.
  auto asset = std::dynamic_pointer_cast<GameConfiguration>(SettingsAssets::FromText(text, label));
  if (!asset) throw SettingsError(label + ": not a GameConfiguration");
  return asset;
}

std::shared_ptr<GameConfiguration> GameConfiguration::Get() {
  // Asked on each call, so an asset registered after the shipped file was read still takes
  // precedence.
  if (auto held = Instance()) return held;
  // Must be a reference: the assignment below has to fill the static pointer, not a copy of it.
  auto& shipped = Shipped();
  if (!shipped) {
    std::string path = engine::Paths::ContentPath() + "/" + kAssetPath;
    std::optional<std::string> text = engine::Paths::ReadTextFile(path);
    // A throw here or in FromText leaves the pointer empty, so the next call tries the file again.
    if (!text) throw SettingsError(std::string(kAssetPath) + ": cannot read " + path);
    shipped = FromText(*text, kAssetPath);
  }
  // All callers share this one object, so a change made through one pointer is seen through the
  // others.
  return shipped;
}

// Chips are looked up by colour alone and other kinds by their own number, with the colour
// ignored. None is answered first, so whatever the list holds at its number is not returned.
std::string GameConfiguration::GetSprite(GameItem gameItem, ItemColor itemColor) const {
  if (gameItem == GameItem::None) return {};
  if (gameItem == GameItem::ColorChip) return At(chipsSprites, static_cast<int>(itemColor));
  return At(itemsSprites, static_cast<int>(gameItem));
}

// Has no colour case: a ColorChip gets the single grey entry at its own number.
std::string GameConfiguration::GetSpriteGray(GameItem gameItem) const {
  if (gameItem == GameItem::None) return {};
  return At(itemsSpritesGray, static_cast<int>(gameItem));
}

std::string GameConfiguration::GetRewardItemSprite(RewardType rewardType) const {
  return At(rewardSprites, static_cast<int>(rewardType));
}

// Chosen case by case and not by position, so the result does not depend on RewardType's
// numbering. A kind without a case gives an empty string, so a new one needs its line here.
std::string GameConfiguration::GetBankItemSprite(RewardType rewardType) const {
  switch (rewardType) {
    case RewardType::Gold: return gold;
    case RewardType::BoosterHand: return hand;
    case RewardType::BoosterHammer: return hammer;
    case RewardType::StartBonuses1: return startBonuses1;
    case RewardType::StartBonuses2: return startBonuses2;
    case RewardType::StartBonuses3: return startBonuses3;
    case RewardType::EndlessLives: return endlessLives;
    case RewardType::BoosterHorizontalLine: return horizontalLineBooster;
    case RewardType::BoosterVerticalLine: return verticalLineBooster;
    case RewardType::StartBonuses1Endless: return endlessStartBooster1;
    case RewardType::StartBonuses2Endless: return endlessStartBooster2;
    case RewardType::StartBonuses3Endless: return endlessStartBooster3;
    case RewardType::MultiplierX2: return endlessMultiplierX2;
    default: return {};
  }
}

// The id and the template name are the same string, so the search only confirms that the chest is
// configured: with "a" and "b" listed, "b" returns "b", while "c" is logged and returns "".
std::string GameConfiguration::GetChestAsset(const std::string& chestId) const {
  for (const std::string& c : chestsAssets)
    if (c == chestId) return c;
  engine::Log("Asset for chest " + chestId + " not exist!");
  return {};
}

// An empty result means either that no entry has the code or that the entry found names no
// template.
std::string GameConfiguration::GetBarrelOfHoneyPrefabForCode(const std::string& code) const {
  for (const auto& p : barrelOfHoneyPrefabs)
    if (p.code == code) return p.diePrefab;
  return {};
}

// The pointer leads into this configuration, so the caller must keep the configuration alive while
// using it. It is nullptr for an unknown code.
const std::vector<std::string>* GameConfiguration::GetPlaidSpritesForCode(const std::string& code) const {
  for (const auto& p : plaidSprites)
    if (p.code == code) return &p.sprites;
  return nullptr;
}

// The first entry of the colour wins; a colour without one gives an empty string.
std::string GameConfiguration::GetPlaidGoalSprite(ItemColor color) const {
  for (const auto& p : plaidGoalSprites)
    if (p.color == color) return p.sprite;
  return {};
}

// Returns the first tile whose list holds the code, as a pointer into tiles that lives no longer
// than this configuration.
const TileData* GameConfiguration::GetTileDataForCode(const std::string& code) const {
  for (const TileData& t : tiles)
    if (Contains(t.codes, code)) return &t;
  return nullptr;
}

// The same search over gameFieldTiles, whose entries carry a list of sprites and no rotation.
const GroundTileData* GameConfiguration::GetGameFieldTileDataForCode(const std::string& code) const {
  for (const GroundTileData& t : gameFieldTiles)
    if (Contains(t.codes, code)) return &t;
  return nullptr;
}

// The reverse lookup, from a picture to its tile. The rotation is compared exactly, without
// tolerance or wrapping: 90 finds a tile stored with 90, but 450 does not.
const TileData* GameConfiguration::GetTileDataForSprite(const std::string& sprite, float rotation) const {
  for (const TileData& t : tiles)
    if (t.sprite == sprite && t.rotation == rotation) return &t;
  return nullptr;
}

// Compares whole lists, including order and length: the sprites "a", "b" match neither "b", "a"
// nor "a" alone.
const GroundTileData* GameConfiguration::GetTileDataForSpriteNew(const std::vector<std::string>& sprites) const {
  for (const GroundTileData& t : gameFieldTiles)
    if (t.sprites == sprites) return &t;
  return nullptr;
}
