// The handle of every screen and popup: code shows, hides and finds screens only by it.
// Member names are used as text (analytics, event popups composed from an event id), so they
// are the names written here. In templates a screen type is written by name or number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Fields.h"
#include "engine/io/Json.h"

// Templates may store either the number or the name, so changing either one breaks data that uses
// it. ScreenBase also sends the name to analytics, so a rename changes what is reported. A new
// member needs a number not used here and its own row in the name table below. The numbers have
// gaps and need not be consecutive, so code must not loop from the first to the last value and
// expect a member at each step.
enum class ScreenType : int {
  // Zero is also what a value-initialised ScreenType holds, and it is the default of a screen
  // whose type was not set.
  None = 0,
  MainMeta = 1,
  InstructionScreen = 2,
  PlayMeta = 3,
  MetaLevelComplete = 4,
  Collections = 5,
  OtherPlayer = 6,
  Bank = 7,
  RewardScreen = 8,
  // No member has the number 9. Cast from a number, it is still a valid ScreenType value, and
  // ScreenTypeName gives "9" for it.
  BuyStartBonus = 10,
  MainGame = 11,
  RestartGame = 12,
  BuyLive = 13,
  BuyBooster = 14,
  GameOver = 15,
  GameLevelComplete = 16,
  Settings = 17,
  StarterPackScreen = 18,
  // 19 and 20 have no member.
  LeaderboardPopup = 21,
  AttackStealUsersPopup = 22,
  CardsScreen = 23,
  TradeScreen = 24,
  RewardedVideoScreen = 25,
  SpecialOffer1Screen = 26,
  DailyBonusPopup = 27,
  FortuneWheelPopup = 28,
  EditorPlayModeWinPopup = 29,
  ExitConfirmationScreen = 30,
  LastLocationPopup = 31,
  NoAdsPopup = 32,
  BuildingsScreen = 33,
  WorldMap = 34,
  // 35 has no member.
  GreatTreasurePopup = 36,
  EpicTreasurePopup = 37,
  BoomTimePopup = 38,
  KnightsTournamentPopup = 39,
  AristocratTreasurePopup = 40,
  AerobaticsPopup = 41,
  WildWestPopup = 42,
  ShootingRangePopup = 43,
  StackBonusScreen = 44,
  // 45 and 46 have no member.
  ShootingRangeTakeScreen = 47,
  // 48 and 49 have no member; from 50 up to 86 the numbers run without a gap.
  ChestLevelsStartPopup = 50,
  ChestLevelsPopup = 51,
  AristocratTreasureBluePopup = 52,
  FarmTournamentPopup = 53,
  PinataHolidayPopup = 54,
  PinataHolidayTakeScreen = 55,
  RegattaPopup = 56,
  DiscoPartyPopup = 57,
  FasterThenRocketPopup = 58,
  YandexLoginPopup = 59,
  DeveloperToolsScreen = 60,
  AccountDeletionPopup = 61,
  // The four Default season pass screens and the four NewYear ones follow in the same order, so
  // each NewYear number is 4 above its Default counterpart: 62 and 66 are the main popups, 65 and
  // 69 the StartEnd screens.
  DefaultSeasonPassPopup = 62,
  DefaultBuySeasonPassPopup = 63,
  DefaultSeasonPassEndingScreen = 64,
  DefaultSeasonPassStartEndScreen = 65,
  NewYearSeasonPassPopup = 66,
  NewYearBuySeasonPassPopup = 67,
  NewYearSeasonPassEndingScreen = 68,
  NewYearSeasonPassStartEndScreen = 69,
  // The members whose names begin with Offer fill 70 to 86 without a gap.
  OfferDebugPopup = 70,
  OfferAntiquePopup = 71,
  OfferArtPopup = 72,
  OfferBambooPopup = 73,
  OfferBluePopup = 74,
  OfferBookPopup = 75,
  OfferEgyptPopup = 76,
  OfferGamePopup = 77,
  OfferGiftPopup = 78,
  OfferMagicPopup = 79,
  OfferMexicoPopup = 80,
  OfferMinePopup = 81,
  OfferMusicPopup = 82,
  OfferSeaPopup = 83,
  OfferSweetPopup = 84,
  OfferWingsPopup = 85,
  OfferOneTimePopup = 86
};

// This table is what the conversions in both directions look up; the enum itself carries no text
// at run time. Each member above has one row, and its text equals the member's identifier. A
// member left out would still compile, but ScreenTypeName would give its number as text, and a
// template naming it would fail with a DataError. A text that differs from the identifier would be
// the one that templates and analytics have to use, so spelling counts, as in
// FasterThenRocketPopup.
ENGINE_ENUM_NAMES(
    ScreenType, {ScreenType::None, "None"}, {ScreenType::MainMeta, "MainMeta"},
    {ScreenType::InstructionScreen, "InstructionScreen"}, {ScreenType::PlayMeta, "PlayMeta"},
    {ScreenType::MetaLevelComplete, "MetaLevelComplete"}, {ScreenType::Collections, "Collections"},
    {ScreenType::OtherPlayer, "OtherPlayer"}, {ScreenType::Bank, "Bank"}, {ScreenType::RewardScreen, "RewardScreen"},
    {ScreenType::BuyStartBonus, "BuyStartBonus"}, {ScreenType::MainGame, "MainGame"},
    {ScreenType::RestartGame, "RestartGame"}, {ScreenType::BuyLive, "BuyLive"}, {ScreenType::BuyBooster, "BuyBooster"},
    {ScreenType::GameOver, "GameOver"}, {ScreenType::GameLevelComplete, "GameLevelComplete"},
    {ScreenType::Settings, "Settings"}, {ScreenType::StarterPackScreen, "StarterPackScreen"},
    {ScreenType::LeaderboardPopup, "LeaderboardPopup"}, {ScreenType::AttackStealUsersPopup, "AttackStealUsersPopup"},
    {ScreenType::CardsScreen, "CardsScreen"}, {ScreenType::TradeScreen, "TradeScreen"},
    {ScreenType::RewardedVideoScreen, "RewardedVideoScreen"}, {ScreenType::SpecialOffer1Screen, "SpecialOffer1Screen"},
    {ScreenType::DailyBonusPopup, "DailyBonusPopup"}, {ScreenType::FortuneWheelPopup, "FortuneWheelPopup"},
    {ScreenType::EditorPlayModeWinPopup, "EditorPlayModeWinPopup"},
    {ScreenType::ExitConfirmationScreen, "ExitConfirmationScreen"},
    {ScreenType::LastLocationPopup, "LastLocationPopup"}, {ScreenType::NoAdsPopup, "NoAdsPopup"},
    {ScreenType::BuildingsScreen, "BuildingsScreen"}, {ScreenType::WorldMap, "WorldMap"},
    {ScreenType::GreatTreasurePopup, "GreatTreasurePopup"}, {ScreenType::EpicTreasurePopup, "EpicTreasurePopup"},
    {ScreenType::BoomTimePopup, "BoomTimePopup"}, {ScreenType::KnightsTournamentPopup, "KnightsTournamentPopup"},
    {ScreenType::AristocratTreasurePopup, "AristocratTreasurePopup"}, {ScreenType::AerobaticsPopup, "AerobaticsPopup"},
    {ScreenType::WildWestPopup, "WildWestPopup"}, {ScreenType::ShootingRangePopup, "ShootingRangePopup"},
    {ScreenType::StackBonusScreen, "StackBonusScreen"},
    {ScreenType::ShootingRangeTakeScreen, "ShootingRangeTakeScreen"},
    {ScreenType::ChestLevelsStartPopup, "ChestLevelsStartPopup"}, {ScreenType::ChestLevelsPopup, "ChestLevelsPopup"},
    {ScreenType::AristocratTreasureBluePopup, "AristocratTreasureBluePopup"},
    {ScreenType::FarmTournamentPopup, "FarmTournamentPopup"}, {ScreenType::PinataHolidayPopup, "PinataHolidayPopup"},
    {ScreenType::PinataHolidayTakeScreen, "PinataHolidayTakeScreen"}, {ScreenType::RegattaPopup, "RegattaPopup"},
    {ScreenType::DiscoPartyPopup, "DiscoPartyPopup"}, {ScreenType::FasterThenRocketPopup, "FasterThenRocketPopup"},
    {ScreenType::YandexLoginPopup, "YandexLoginPopup"}, {ScreenType::DeveloperToolsScreen, "DeveloperToolsScreen"},
    {ScreenType::AccountDeletionPopup, "AccountDeletionPopup"},
    {ScreenType::DefaultSeasonPassPopup, "DefaultSeasonPassPopup"},
    {ScreenType::DefaultBuySeasonPassPopup, "DefaultBuySeasonPassPopup"},
    {ScreenType::DefaultSeasonPassEndingScreen, "DefaultSeasonPassEndingScreen"},
    {ScreenType::DefaultSeasonPassStartEndScreen, "DefaultSeasonPassStartEndScreen"},
    {ScreenType::NewYearSeasonPassPopup, "NewYearSeasonPassPopup"},
    {ScreenType::NewYearBuySeasonPassPopup, "NewYearBuySeasonPassPopup"},
    {ScreenType::NewYearSeasonPassEndingScreen, "NewYearSeasonPassEndingScreen"},
    {ScreenType::NewYearSeasonPassStartEndScreen, "NewYearSeasonPassStartEndScreen"},
    {ScreenType::OfferDebugPopup, "OfferDebugPopup"}, {ScreenType::OfferAntiquePopup, "OfferAntiquePopup"},
    {ScreenType::OfferArtPopup, "OfferArtPopup"}, {ScreenType::OfferBambooPopup, "OfferBambooPopup"},
    {ScreenType::OfferBluePopup, "OfferBluePopup"}, {ScreenType::OfferBookPopup, "OfferBookPopup"},
    {ScreenType::OfferEgyptPopup, "OfferEgyptPopup"}, {ScreenType::OfferGamePopup, "OfferGamePopup"},
    {ScreenType::OfferGiftPopup, "OfferGiftPopup"}, {ScreenType::OfferMagicPopup, "OfferMagicPopup"},
    {ScreenType::OfferMexicoPopup, "OfferMexicoPopup"}, {ScreenType::OfferMinePopup, "OfferMinePopup"},
    {ScreenType::OfferMusicPopup, "OfferMusicPopup"}, {ScreenType::OfferSeaPopup, "OfferSeaPopup"},
    {ScreenType::OfferSweetPopup, "OfferSweetPopup"}, {ScreenType::OfferWingsPopup, "OfferWingsPopup"},
    {ScreenType::OfferOneTimePopup, "OfferOneTimePopup"});

// "MainMeta" for ScreenType::MainMeta; the number as text for a value without a member.
std::string ScreenTypeName(ScreenType type);
// The member of that exact (case-sensitive) name.
std::optional<ScreenType> ScreenTypeFromName(std::string_view name);

namespace engine::json {
// An explicit specialisation has to be declared before the first use that would instantiate the
// general Codec for this type. Keeping it beside the enum means that code including this header
// for ScreenType also sees it.
template <>
struct Codec<ScreenType> {
  // Throws DataError for an unknown name and leaves `out` unchanged in that case.
  static void Read(const Json& j, ScreenType& out);
  // Gives a JSON string for a named member and a JSON number otherwise: Bank becomes "Bank", while
  // the value 9 stays 9.
  static Json Write(ScreenType v);
};
}  // namespace engine::json
