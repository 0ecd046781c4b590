// The season pass: a monthly track of steps bought with magic sticks, each with a free and a
// paid reward, and a coin safe filled by the sticks earned past the last step.
#pragma once

#include <string>
#include <vector>

#include "protocol/APIMessages.h"
#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"

class SeasonPassUtil {
 public:
  static constexpr const char* NEW_YEAR_PASS_ID = "NewYearPass";
  static constexpr int NEW_YEAR_PASS_MONTH = 12;
  static constexpr int kStartLevel = 25;
  static constexpr int kSafeLimit = 5000;  // most an unbought safe holds; also one payout

  // The first step not yet reached; the number of steps when every one is.
  static int GetNextRewardIndex(const ::SeasonPassData& seasonPassData, int magicSticks);
  // The step at `index`, or nullptr outside the track.
  static const SeasonPassRewards* GetReward(const ::SeasonPassData& seasonPassData, int index);
  static int GetSeasonPassProgressBegin(int currentRewardIndex, const ::SeasonPassData& seasonPass);
  // Some reached step still has a free reward, or (bought) a paid reward, to take.
  static bool TakeRewardAvailable(const ::SeasonPassData& seasonPassData, const UserSeasonPass& userSeasonPass);

  // From game level 25 a pass starts when none ran yet or the last one is Complete.
  static void UpdateSeasonPass(UserData& userData);
  // A fresh pass ending at 12:00 UTC on the 1st of next month ("NewYearPass" in December);
  // the safe's coins carry over.
  static void StartSeasonPass(UserData& userData);
  static void StartSeasonPassWithDuration(UserData& userData, double durationMs);

  // One stick per completed level (two with x2) while the pass has not ended.
  static void AddMagicSticksOnLevelComplete(UserData& userData, std::vector<EventEntitiesData>& entitiesData, bool x2);
  // Every 10 sticks past the full track become 100 coins in the safe.
  static void MagicSticksToGold(const ::SeasonPassData& seasonPassData, UserData& userData);

  // Codes: 510 no pass, ended or not bought; 511 no such step; 513 already taken.
  static APITakeSeasonPassRewardMessage SeasonPassTakeReward(const ::SeasonPassData& seasonPassData, UserData& userData,
                                                             int rewardIndex, bool takeFreeReward);
  static APITakeSeasonPassRewardMessage SeasonPassTakeSafe(UserData& userData);
  // After the end: everything reached and not taken, merged by kind, Gold first and
  // EndlessLives second; a bought pass also empties its safe.
  static APITakeSeasonPassRewardMessage SeasonPassTakeAllRewards(const ::SeasonPassData& seasonPassData,
                                                                 UserData& userData);

  // The effect of buying the pass: bought, and the lives filled to the new maximum.
  static void SeasonPassPurchased(UserData& user);
};
