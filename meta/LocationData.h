// The location record a location bundle carries as its text asset "LocationData": where the
// building spots, their build buttons (one entry per building level) and the dig spots stand.
//
//   std::string error;
//   std::optional<LocationData> data = LocationData::Parse(xmlText, &error);
//   engine::Vector3 p = data->BuildButtonPosition(2, level, spotPosition);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct BuildButtonInfo {
  int buildButtonIndex = 0;
  engine::Vector3 buildButtonPosition;
};

struct LocationDataBuildingInfo {
  int buildIndex = 0;
  engine::Vector3 spawnPoint;
  std::vector<BuildButtonInfo> buildButtonInfos;
};

struct LocationData {
  // Bounds on what a record may hold; a larger one is refused.
  static constexpr size_t kMaxTextBytes = 1 << 20;
  static constexpr size_t kMaxBuildings = 16;
  static constexpr size_t kMaxButtons = 16;
  static constexpr size_t kMaxStealingPoints = 64;
  static constexpr float kMaxCoordinate = 1.0e6f;

  std::vector<LocationDataBuildingInfo> buildingInfos;
  std::vector<engine::Vector3> stealingPoints;

  // nullopt and the reason for text that is not such a record or breaks a bound.
  static std::optional<LocationData> Parse(std::string_view xml, std::string* error);

  // Spot i stands at entry i's spawn point (the list position; buildIndex is not read).
  std::optional<engine::Vector3> SpawnPoint(int buildingIndex) const;
  // The button of spot i at level L >= 1: entry L of the first info whose buildIndex is i
  // and whose button list is not empty; at level 0, or without such an entry, the spot itself.
  engine::Vector3 BuildButtonPosition(int buildingIndex, int level, engine::Vector3 spotPosition) const;
};
