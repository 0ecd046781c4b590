// Chest levels: 8-hour runs of numbered level groups for players past every main level, in
// which completed levels earn keys and keys 4, 8 and 15 open three chests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"

class ChestLevelsUtil {
 public:
  static constexpr int64_t kRunMs = 28800000;  // 8 hours
  static constexpr int kLevelsPerGroup = 15;

  // "Chest_03_07" for group 3, level 7.
  static std::string LevelId(int group, int level);

  // "Chest_03_07" -> group 3, level 7; a part that does not parse gives 0. False (and both 0)
  // for an id without two parts.
  static bool ParseLevelId(std::string_view levelId, int& levelGroup, int& level);
  // The group of the last chest level of "movesData"; 0 without chest levels.
  static int GetChestMaxGroup(const ::MovesData& movesData);

  // Leaves a running run (or one with a chest reward waiting) alone; otherwise starts the next
  // run for a player past every main level when that run can start, or completes the part.
  static void UpdateChestLevels(const ::MovesData& movesData, UserData& userData, bool autoActivation);
  // The next group (wrapping to 1 after the last, and back to the new groups when the file has
  // grown since), level 1, no keys and freshly drawn chest rewards.
  static void StartUserChestLevels(const ::MovesData& movesData, UserData& userData, bool autoActivation);

  // The group the next run plays and the LastMaxGroup it leaves; group 0 when "movesData"
  // names no group.
  struct NextRun {
    int group = 0;
    int lastMaxGroup = 0;
  };
  static NextRun NextGroup(const ::MovesData& movesData, const UserChestLevels& chest);
  // A run of a group starts only when "movesData" lists its 15 levels and each level file is
  // there (logs why not).
  static bool RunCanStart(const ::MovesData& movesData, int group);
  // Where the level files are local, how to tell that one is there; without a check every
  // listed level counts as present (a remote server holds the files).
  using LevelFileCheck = std::function<bool(const std::string& levelId)>;
  static void SetLevelFileCheck(LevelFileCheck check);

  // Each starts a run without activation when the part is missing.
  static void AddKeyChestLevels(const ::MovesData& movesData, UserData& userData);
  static void IncreaseChestLevel(const ::MovesData& movesData, UserData& userData);
};
