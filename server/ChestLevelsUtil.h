// Chest levels: 8-hour runs of numbered level groups for players past every main level, in
// which completed levels earn keys and keys 4, 8 and 15 open three chests.
#pragma once

#include <cstdint>
#include <string_view>

#include "server/ConfigRecords.h"
#include "server/UserData.h"

class ChestLevelsUtil {
 public:
  static constexpr int64_t kRunMs = 28800000;  // 8 hours

  // "Chest_03_07" -> group 3, level 7; a part that does not parse gives 0. False (and both 0)
  // for an id without two parts.
  static bool ParseLevelId(std::string_view levelId, int& levelGroup, int& level);
  // The group of the last chest level of "movesData"; 0 without chest levels.
  static int GetChestMaxGroup();
  static int GetChestMaxGroup(const ::MovesData& movesData);

  // Leaves a running run (or one with a chest reward waiting) alone; otherwise starts the next
  // run for a player past every main level, or completes the part.
  static void UpdateChestLevels(UserData& userData, bool autoActivation);
  static void UpdateChestLevels(const ::MovesData& movesData, UserData& userData, bool autoActivation);
  // The next group (wrapping to 1 after the last, and back to the new groups when the file has
  // grown since), level 1, no keys and freshly drawn chest rewards.
  static void StartUserChestLevels(UserData& userData, bool autoActivation);
  static void StartUserChestLevels(const ::MovesData& movesData, UserData& userData, bool autoActivation);

  // Each starts a run without activation when the part is missing.
  static void AddKeyChestLevels(UserData& userData);
  static void AddKeyChestLevels(const ::MovesData& movesData, UserData& userData);
  static void IncreaseChestLevel(UserData& userData);
  static void IncreaseChestLevel(const ::MovesData& movesData, UserData& userData);

  static const ::MovesData& MovesData();
};
