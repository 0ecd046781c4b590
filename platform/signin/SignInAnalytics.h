// The analytics the login sends: the product-analytics start with the player's id, and the
// start event ("first_start" on the first session, else "game_start_custom"). A narrow seam:
// while no sink is installed each call is one log line.
#pragma once

#include <string>

class ISignInAnalytics {
 public:
  virtual ~ISignInAnalytics() = default;
  virtual void ProductInit(const std::string& userId) = 0;
  virtual void FirstStart(const std::string& userId, const std::string& platform) = 0;
  virtual void GameStartCustom(const std::string& userId, const std::string& platform, int sessions, int coins,
                               int level, int lives) = 0;
};

struct SignInAnalytics {
  static inline ISignInAnalytics* sink = nullptr;

  static void ProductInit(const std::string& userId);
  // The start event of the current profile.
  static void SendStart();
};
