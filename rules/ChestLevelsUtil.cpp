/*
 * Runs the life cycle of chest levels in the profile. UpdateChestLevels decides whether the
 * current run goes on, a new one starts or the part is marked complete; NextGroup picks the group,
 * and RunCanStart checks that its levels exist. StartUserChestLevels then resets the counters and
 * draws the rewards of all three chests up front, and AddKeyChestLevels later hands them out as
 * keys come in. The optional level file check is shared by the whole process and is set once
 * through SetLevelFileCheck before it can take effect.
 */
#include "rules/ChestLevelsUtil.h"

#include "protocol/CountMath.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "rules/TimeUtil.h"

namespace {

// 0 when the text is not a number.
int ParseInt(std::string_view s) {
  int v = 0;
  counts::ParseWhole(s, v);
  return v;
}

const RewardType kChestBoosters[] = {RewardType::BoosterHammer,         RewardType::BoosterHand,
                                     RewardType::BoosterHorizontalLine, RewardType::BoosterVerticalLine,
                                     RewardType::StartBonuses1,         RewardType::StartBonuses2,
                                     RewardType::StartBonuses3};

// Removes the drawn kind from the list, so repeated draws from one list give different boosters.
// The list must not be empty, and the index must stay below its size, so this relies on Range
// leaving out its upper bound.
RewardType DrawBooster(std::vector<RewardType>& kinds) {
  size_t i = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())));
  RewardType kind = kinds[i];
  kinds.erase(kinds.begin() + static_cast<std::ptrdiff_t>(i));
  return kind;
}

void NewChestRewards(UserChestLevels& chest) {
  std::vector<RewardData> chest1{{RewardType::Gold, 100}};

  std::vector<RewardType> kinds(std::begin(kChestBoosters), std::end(kChestBoosters));
  std::vector<RewardData> chest2{{RewardType::Gold, 220 + 10 * engine::Random::Range(0, 18)}};
  chest2.push_back({DrawBooster(kinds), 1});

  // The list is refilled because the draw for chest 2 took one kind out. The two boosters of chest
  // 3 therefore differ from each other, but one may repeat that of chest 2.
  kinds.assign(std::begin(kChestBoosters), std::end(kChestBoosters));
  std::vector<RewardData> chest3{{RewardType::Gold, 500 + 10 * engine::Random::Range(0, 30)}};
  chest3.push_back({DrawBooster(kinds), 1});
  chest3.push_back({DrawBooster(kinds), 1});

  chest.SetChestsRewards(chest1, chest2, chest3);
}

}  // namespace

bool ChestLevelsUtil::ParseLevelId(std::string_view levelId, int& levelGroup, int& level) {
  levelGroup = 0;
  level = 0;
  size_t last = levelId.rfind('_');
  if (last == std::string_view::npos) return false;
  // A leading underscore is handled apart because last - 1 would wrap around at 0. For
  // "Chest_03_07", last is 8 and before is 5, so the group part is the two characters from 6,
  // "03". With a single underscore the group part is all the text before it.
  size_t before = last == 0 ? std::string_view::npos : levelId.rfind('_', last - 1);
  std::string_view groupPart =
      before == std::string_view::npos ? levelId.substr(0, last) : levelId.substr(before + 1, last - before - 1);
  levelGroup = ParseInt(groupPart);
  level = ParseInt(levelId.substr(last + 1));
  return true;
}

int ChestLevelsUtil::GetChestMaxGroup(const ::MovesData& movesData) {
  if (movesData.chestMoves.empty()) {
    engine::Log("movesData has no chest levels");
    return 0;
  }
  int group = 0, level = 0;
  // Only the last entry is read, so the list must end with a level of the highest group.
  ParseLevelId(movesData.chestMoves.back().levelId, group, level);
  return group;
}

void ChestLevelsUtil::UpdateChestLevels(const ::MovesData& movesData, UserData& userData, bool autoActivation) {
  auto& part = userData.UserChestLevels;
  const int64_t now = TimeUtil::TimeNow(userData);
  // A run lasts through its end time itself, and one that has ended is still kept while a reward
  // waits, since starting a new run would replace the rewards.
  if (part && part->ChestLevelsIsActive() && (part->EndTime >= now || part->RewardTakeAvailable())) return;
  // With 200 main levels the player must be at level 201 or more. This test comes first so that
  // RunCanStart, which logs its refusals, is not asked for other players. The group checked here
  // is the one StartUserChestLevels picks again, as nothing changes LevelGroup or LastMaxGroup in
  // between.
  if (static_cast<int64_t>(movesData.moves.size()) < userData.GameLevel &&
      RunCanStart(movesData, NextGroup(movesData, part ? *part : UserChestLevels{}).group))
    StartUserChestLevels(movesData, userData, autoActivation);
  else if (part) part->State = static_cast<int>(ChestsState::Complete);
}

// LastMaxGroup remembers how many groups there were at the last wrap. With 5 groups, the run after
// group 5 is {1, 5}. If the file then grows to 7 groups, the next run is {6, 0}, followed by 7,
// and then the wrap gives {1, 7}. The 0 marks that the new groups are being played, so the jump
// happens once.
ChestLevelsUtil::NextRun ChestLevelsUtil::NextGroup(const ::MovesData& movesData, const UserChestLevels& chest) {
  const int max = GetChestMaxGroup(movesData);
  if (max <= 0) return {0, chest.LastMaxGroup};
  NextRun next{counts::SaturatingAdd(chest.LevelGroup, 1), chest.LastMaxGroup};
  if (chest.LastMaxGroup != 0 && chest.LastMaxGroup < max) {
    // Groups were added since the last wrap-around: play the new ones first.
    next = {counts::SaturatingAdd(chest.LastMaxGroup, 1), 0};
  }
  // Also catches a stored group below 0, or one past the end because the file has become shorter.
  if (next.group > max || next.group < 1) next = {1, max};
  return next;
}

namespace {
// Created on first use, so it can be set at any point of start-up. An empty function means that no
// file check is made.
ChestLevelsUtil::LevelFileCheck& FileCheck() {
  static ChestLevelsUtil::LevelFileCheck check;
  return check;
}
}  // namespace

void ChestLevelsUtil::SetLevelFileCheck(LevelFileCheck check) { FileCheck() = std::move(check); }

bool ChestLevelsUtil::RunCanStart(const ::MovesData& movesData, int group) {
  if (group < 1) {
    engine::Log("No chest run starts: movesData names no chest level group");
    return false;
  }
  // Stops at the first level that fails, so the log names just that one.
  for (int level = 1; level <= kLevelsPerGroup; ++level) {
    const std::string id = LevelId(group, level);
    bool listed = false;
    for (const MoveData& m : movesData.chestMoves) listed |= m.levelId == id;
    if (!listed) {
      engine::Log("No chest run starts: movesData lacks " + id);
      return false;
    }
    if (FileCheck() && !FileCheck()(id)) {
      engine::Log("No chest run starts: the level file of " + id + " is missing");
      return false;
    }
  }
  return true;
}

std::string ChestLevelsUtil::LevelId(int group, int level) {
  // Pads to at least two digits and never cuts: group 100 gives "Chest_100_07", which ParseLevelId
  // reads back correctly.
  auto two = [](int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
  };
  return "Chest_" + two(group) + "_" + two(level);
}

void ChestLevelsUtil::StartUserChestLevels(const ::MovesData& movesData, UserData& userData, bool autoActivation) {
  if (!userData.UserChestLevels) userData.UserChestLevels.emplace();
  UserChestLevels& chest = *userData.UserChestLevels;
  chest.State = static_cast<int>(autoActivation ? ChestsState::Active : ChestsState::Available);
  chest.EndTime = counts::SaturatingAdd64(TimeUtil::TimeNow(userData), kRunMs);

  // Must be computed before the fields below are overwritten, as it reads the group and
  // LastMaxGroup of the previous run.
  const NextRun next = NextGroup(movesData, chest);
  chest.LevelGroup = next.group;
  chest.LastMaxGroup = next.lastMaxGroup;
  chest.Level = 1;
  chest.KeysAmount = 0;
  NewChestRewards(chest);
}

void ChestLevelsUtil::AddKeyChestLevels(const ::MovesData& movesData, UserData& userData) {
  if (!userData.UserChestLevels) StartUserChestLevels(movesData, userData, false);
  UserChestLevels& chest = *userData.UserChestLevels;
  // Keys go up one at a time and the tests below are for equality, so each chest is given once in
  // a run; further keys after the 15th give nothing. The count returns to 0 when a new run starts.
  chest.KeysAmount = counts::SaturatingAdd(chest.KeysAmount, 1);
  // The chests' rewards are read only when a key opens one.
  if (chest.KeysAmount == 4) chest.SetRewardForGiven(chest.GetChestsRewards().chest1Reward);
  else if (chest.KeysAmount == 8) chest.SetRewardForGiven(chest.GetChestsRewards().chest2Reward);
  else if (chest.KeysAmount == 15) chest.SetRewardForGiven(chest.GetChestsRewards().chest3Reward);
}

void ChestLevelsUtil::IncreaseChestLevel(const ::MovesData& movesData, UserData& userData) {
  if (!userData.UserChestLevels) StartUserChestLevels(movesData, userData, false);
  userData.UserChestLevels->Level = counts::SaturatingAdd(userData.UserChestLevels->Level, 1);
}
