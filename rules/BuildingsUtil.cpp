/*
 * Translates between the five separately named building fields of the profile and the forms the
 * rules use, an index 0..4 or an array, and looks up what a level costs. The Buildings part of a
 * profile is optional: reading through UserData treats a missing part as level 0 everywhere, while
 * writing through it creates the part first.
 */
#include "rules/BuildingsUtil.h"

#include <algorithm>
#include <limits>

int BuildingsUtil::GetBuildingPrice(const ::BuildingsPriceData& data, int locationIndex, int buildingLevel) {
  if (buildingLevel < 1) return std::numeric_limits<int>::max();
  if (data.locations.empty()) return kDefaultPrice;
  // The empty list has to be handled before this, as the upper bound would be -1. With 3
  // locations, index 7 uses location 2 and index -1 uses location 0.
  size_t location = static_cast<size_t>(std::clamp(locationIndex, 0, static_cast<int>(data.locations.size()) - 1));
  const std::vector<int>& prices = data.locations[location].prices;
  // Level 1 is the first entry. With three prices, level 3 reads prices[2], and level 4 gives
  // index 3 and so the default price.
  size_t index = static_cast<size_t>(buildingLevel - 1);
  return index < prices.size() ? prices[index] : kDefaultPrice;
}

int BuildingsUtil::GetBuildingLevel(const UserBuildings& b, int buildingIndex) {
  switch (buildingIndex) {
    case 0: return b.Building1;
    case 1: return b.Building2;
    case 2: return b.Building3;
    case 3: return b.Building4;
    case 4: return b.Building5;
    default: return 0;
  }
}

int BuildingsUtil::GetBuildingLevel(const UserData& userData, int buildingIndex) {
  return userData.Buildings ? GetBuildingLevel(*userData.Buildings, buildingIndex) : 0;
}

void BuildingsUtil::SetBuildingLevel(UserData& userData, int buildingIndex, int buildingLevel) {
  // Checked before the part is created, so an ignored index leaves a profile without buildings as
  // it was; it also keeps the access to slots in bounds.
  if (buildingIndex < 0 || buildingIndex > 4) return;
  if (!userData.Buildings) userData.Buildings.emplace();
  UserBuildings& b = *userData.Buildings;
  int* slots[] = {&b.Building1, &b.Building2, &b.Building3, &b.Building4, &b.Building5};
  *slots[buildingIndex] = buildingLevel;
}

BuildingsData BuildingsUtil::GetBuildingsData(const UserBuildings& b) {
  BuildingsData d;
  // The array order is the index order of GetBuildingLevel; SetBuildingsData must keep the same
  // order for a round trip to preserve the levels.
  d.data = {b.Building1, b.Building2, b.Building3, b.Building4, b.Building5};
  return d;
}

void BuildingsUtil::SetBuildingsData(UserBuildings& b, const BuildingsData& d) {
  b.Building1 = d.data[0];
  b.Building2 = d.data[1];
  b.Building3 = d.data[2];
  b.Building4 = d.data[3];
  b.Building5 = d.data[4];
}

void BuildingsUtil::SetBuildingsData(UserData& userData, int building1, int building2, int building3, int building4,
                                     int building5) {
  if (!userData.Buildings) userData.Buildings.emplace();
  BuildingsData d;
  d.data = {building1, building2, building3, building4, building5};
  SetBuildingsData(*userData.Buildings, d);
}

// A profile without buildings reads as level 0 and so is not complete. The level must equal 3
// exactly, so a negative, attacked building also makes this false.
bool BuildingsUtil::LastLocationComplete(const UserData& userData, const MaxMetaLevelData& maxMetaLevel) {
  if (userData.MetaLevel != maxMetaLevel.MaxMetaLevel) return false;
  for (int i = 0; i < 5; ++i)
    if (GetBuildingLevel(userData, i) != 3) return false;
  return true;
}
