// The chest-level endpoints of the in-process server: each takes the loaded profile, changes
// it and returns the answer record for the server to store and send.
#pragma once

#include "protocol/APIMessages.h"
#include "protocol/UserData.h"

class RequestHandlers {
 public:
  static constexpr int kUnlockPrice = 700;

  // Available -> Active; any other state (or no part) stays.
  static void ChestLevelsActivate(UserData& userData);
  static APIChestLevelsUnlockMessage ChestLevelsUpdate(UserData& userData);
  // 700 coins end the running chest levels (and let the next ones start when due); 501 with
  // fewer coins, nothing changed.
  static APIChestLevelsUnlockMessage ChestLevelsUnlock(UserData& userData);
  // Grants the waiting chest rewards once; 505 when none waits.
  static APITakeSeasonPassRewardMessage ChestLevelsGetReward(UserData& userData);
};
