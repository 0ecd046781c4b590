// Enumerations shared by the profile, the answers and the configuration files.
#pragma once

#include "engine/io/Fields.h"

// The numbers are explicit and have gaps at 2, 6, 8 and 20, so a new member can be added without
// shifting the others. Zero is Gold, a real reward; "no reward" has to be set as None (-1).
enum class RewardType {
  None = -1,
  Gold = 0,
  BuildingPoint = 1,
  BoosterHand = 3,
  BoosterHammer = 4,
  BoosterRandom = 5,
  Star = 7,
  StartBonuses1 = 9,
  StartBonuses2 = 10,
  StartBonuses3 = 11,
  AttackPoints = 12,
  StealPoints = 13,
  StartBonusesRandom = 14,
  AttackStealRandom = 15,
  EndlessLives = 16,
  Shield = 17,
  BoosterRandomAll = 18,
  SpinPoint = 19,
  BoosterHorizontalLine = 21,
  BoosterVerticalLine = 22,
  StartBonuses1Endless = 23,
  StartBonuses2Endless = 24,
  StartBonuses3Endless = 25,
  MultiplierX2 = 26,
  MaxLiveEnergy = 27,
  ChestKey = 28,
};

// Numbered apart from RewardType: the hammer is 0 here but 4 there, the hand 1 here but 3 there.
// Converting between the two takes a mapping, not a cast.
enum class BoosterType { None = -1, Hammer = 0, Hand = 1, HorizontalLine = 2, VerticalLine = 3 };

// Kinds of things an event counts during a level.
enum class EventEntityType {
  // None is 0 here, unlike the -1 of RewardType, BoosterType and OfferType, so a zeroed value
  // means no entity.
  None = 0,
  BonusInit = 1,
  GatherByRainbow = 2,
  LevelComplete = 3,
  ColorChipRed = 4,
  AirplaneInit = 5,
  RocketInit = 6,
  ColorChipBlue = 7,
};

// Counts from Sunday = 0 to Saturday = 6, as tm_wday does in the C library. For a week that begins
// on Monday use (day + 6) % 7: Monday 1 gives 0, Sunday 0 gives 6.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// This and the next two enumerations have equal members and numbers but are separate types, so the
// compiler rejects a state of one feature passed to another.
enum class EventState { Available = 0, Active = 1, Complete = 2 };
enum class SeasonPassState { Available = 0, Active = 1, Complete = 2 };
enum class ChestsState { Available = 0, Active = 1, Complete = 2 };
enum class SpecialOfferState { Pending = 0, Active = 1, Ended = 2 };
// Zero is the state before buying, so a zeroed slot counts as available.
enum class SpecialOfferSlotState { Available = 0, Bought = 1 };
// Zero is NoAds, which is also the default in the offer records; None must be set explicitly.
enum class OfferType { None = -1, NoAds = 0, GoldPack = 1, StartPack = 2, ItemPack = 3, HelpPack = 4, OneTime = 5 };

// Each name is spelled like its member. A new member needs an entry here too: without one EnumName
// gives "", and RewardData::ToString would print ", 2" for an amount of 2.
ENGINE_ENUM_NAMES(RewardType, {RewardType::None, "None"}, {RewardType::Gold, "Gold"},
                  {RewardType::BuildingPoint, "BuildingPoint"}, {RewardType::BoosterHand, "BoosterHand"},
                  {RewardType::BoosterHammer, "BoosterHammer"}, {RewardType::BoosterRandom, "BoosterRandom"},
                  {RewardType::Star, "Star"}, {RewardType::StartBonuses1, "StartBonuses1"},
                  {RewardType::StartBonuses2, "StartBonuses2"}, {RewardType::StartBonuses3, "StartBonuses3"},
                  {RewardType::AttackPoints, "AttackPoints"}, {RewardType::StealPoints, "StealPoints"},
                  {RewardType::StartBonusesRandom, "StartBonusesRandom"},
                  {RewardType::AttackStealRandom, "AttackStealRandom"}, {RewardType::EndlessLives, "EndlessLives"},
                  {RewardType::Shield, "Shield"}, {RewardType::BoosterRandomAll, "BoosterRandomAll"},
                  {RewardType::SpinPoint, "SpinPoint"}, {RewardType::BoosterHorizontalLine, "BoosterHorizontalLine"},
                  {RewardType::BoosterVerticalLine, "BoosterVerticalLine"},
                  {RewardType::StartBonuses1Endless, "StartBonuses1Endless"},
                  {RewardType::StartBonuses2Endless, "StartBonuses2Endless"},
                  {RewardType::StartBonuses3Endless, "StartBonuses3Endless"},
                  {RewardType::MultiplierX2, "MultiplierX2"}, {RewardType::MaxLiveEnergy, "MaxLiveEnergy"},
                  {RewardType::ChestKey, "ChestKey"});

ENGINE_ENUM_NAMES(BoosterType, {BoosterType::None, "None"}, {BoosterType::Hammer, "Hammer"},
                  {BoosterType::Hand, "Hand"}, {BoosterType::HorizontalLine, "HorizontalLine"},
                  {BoosterType::VerticalLine, "VerticalLine"});

ENGINE_ENUM_NAMES(EventEntityType, {EventEntityType::None, "None"}, {EventEntityType::BonusInit, "BonusInit"},
                  {EventEntityType::GatherByRainbow, "GatherByRainbow"},
                  {EventEntityType::LevelComplete, "LevelComplete"}, {EventEntityType::ColorChipRed, "ColorChipRed"},
                  {EventEntityType::AirplaneInit, "AirplaneInit"}, {EventEntityType::RocketInit, "RocketInit"},
                  {EventEntityType::ColorChipBlue, "ColorChipBlue"});

ENGINE_ENUM_NAMES(DayOfWeek, {DayOfWeek::Sunday, "Sunday"}, {DayOfWeek::Monday, "Monday"},
                  {DayOfWeek::Tuesday, "Tuesday"}, {DayOfWeek::Wednesday, "Wednesday"},
                  {DayOfWeek::Thursday, "Thursday"}, {DayOfWeek::Friday, "Friday"}, {DayOfWeek::Saturday, "Saturday"});

ENGINE_ENUM_NAMES(EventState, {EventState::Available, "Available"}, {EventState::Active, "Active"},
                  {EventState::Complete, "Complete"});
// Tables are found by the enumeration's type, so even states with the same three names each need a
// table of their own.
ENGINE_ENUM_NAMES(SeasonPassState, {SeasonPassState::Available, "Available"}, {SeasonPassState::Active, "Active"},
                  {SeasonPassState::Complete, "Complete"});
ENGINE_ENUM_NAMES(ChestsState, {ChestsState::Available, "Available"}, {ChestsState::Active, "Active"},
                  {ChestsState::Complete, "Complete"});
ENGINE_ENUM_NAMES(SpecialOfferState, {SpecialOfferState::Pending, "Pending"}, {SpecialOfferState::Active, "Active"},
                  {SpecialOfferState::Ended, "Ended"});
ENGINE_ENUM_NAMES(SpecialOfferSlotState, {SpecialOfferSlotState::Available, "Available"},
                  {SpecialOfferSlotState::Bought, "Bought"});
ENGINE_ENUM_NAMES(OfferType, {OfferType::None, "None"}, {OfferType::NoAds, "NoAds"}, {OfferType::GoldPack, "GoldPack"},
                  {OfferType::StartPack, "StartPack"}, {OfferType::ItemPack, "ItemPack"},
                  {OfferType::HelpPack, "HelpPack"}, {OfferType::OneTime, "OneTime"});

// Member name of an enumeration value, or "" when the value has no name.
template <class E>
constexpr std::string_view EnumName(E value) {
  // A linear search by value, so the order of a table's entries does not matter and gaps in the
  // numbering cost nothing.
  for (const auto& [v, name] : engine::EnumNames<E>::table)
    if (v == value) return name;
  // Reached for a number that was cast without being a member, such as 2 for RewardType.
  return {};
}
