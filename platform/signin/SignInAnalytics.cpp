/*
 * Forwards the login's analytics to the installed sink, or writes a log line in its place. The
 * start event is built from the current profile, so it has to be sent after a login has filled
 * that profile; without one SendStart neither sends nor logs.
 */
#include "platform/signin/SignInAnalytics.h"

#include "engine/io/Log.h"
#include "server/UserDataManager.h"

void SignInAnalytics::ProductInit(const std::string& userId) {
  if (sink) sink->ProductInit(userId);
  else engine::Log("Analytics: product analytics started");
}

void SignInAnalytics::SendStart() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const UserData& p = UserDataManager::UserData();
  // A profile without statistics counts as 0 sessions and so takes the custom event, not the first
  // start.
  const int sessions = p.UserStat ? p.UserStat->SessionsAmount : 0;
  const std::string id = users->UserId(), platform = UserDataManager::Platform();
  if (sessions == 1) {
    if (sink) sink->FirstStart(id, platform);
    else engine::Log("Analytics: first_start");
    return;
  }
  const int coins = p.Wallet ? p.Wallet->MoneyAmount : 0;
  const int lives = p.Live ? p.Live->EnergyAmount : 0;
  if (sink) sink->GameStartCustom(id, platform, sessions, coins, p.GameLevel, lives);
  else engine::Log("Analytics: game_start_custom sessions " + std::to_string(sessions));
}
