// The analytics events that the profile manager and the level start send.
#pragma once

#include <string>

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // "level_start_custom": the three start-bonus choices, the try count and the lives.
  virtual void LevelStart(const std::string& userId, const std::string& platform, int levelId, bool booster1,
                          bool booster2, bool booster3, int tryCount, int lives) = 0;
  // "get_gold".
  virtual void GetGold(const std::string& userId, const std::string& platform, int count, int totalCount,
                       const std::string& from) = 0;
};
