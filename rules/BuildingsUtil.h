// Building rules of the meta layer: how many buildings and levels a location has, what a level
// costs in stars, and how the five levels are read and written in the profile.
#pragma once

#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"

class BuildingsUtil {
 public:
  // Price of a level beyond the configured list.
  static constexpr int kDefaultPrice = 100;

  static int GetBuildingsAmount(int metaLevel) { return metaLevel == 1 ? 4 : 5; }
  static int GetMaxBuildingLevel(int metaLevel) { return metaLevel == 1 ? 2 : 3; }
  static int GetBuildingMaxLevel(int metaLevel) { return GetMaxBuildingLevel(metaLevel); }

  // Stars for buying `buildingLevel` (the current level + 1) in the location; locations past
  // the file pay the last location's prices. A level below 1 (what an attacked building's
  // negative level gives) has no price: it answers the largest int, so it is never affordable.
  static int GetBuildingPrice(const ::BuildingsPriceData& buildingPriceData, int locationIndex, int buildingLevel);

  // Building1..Building5 for index 0..4, else 0. Attacked buildings read negative.
  static int GetBuildingLevel(const UserBuildings& buildings, int buildingIndex);
  static int GetBuildingLevel(const UserData& userData, int buildingIndex);
  // Indexes outside 0..4 are ignored.
  static void SetBuildingLevel(UserData& userData, int buildingIndex, int buildingLevel);

  static BuildingsData GetBuildingsData(const UserBuildings& buildings);
  static void SetBuildingsData(UserBuildings& buildings, const BuildingsData& buildingsData);
  static void SetBuildingsData(UserData& userData, int building1, int building2, int building3, int building4,
                               int building5);

  // The last location with all five buildings at level 3.
  static bool LastLocationComplete(const UserData& userData, const MaxMetaLevelData& maxMetaLevel);
};
