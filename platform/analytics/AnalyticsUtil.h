// The one entry for game analytics: one operation per game event builds the event's parameter
// list and hands the same list to every registered service, in registration order. Which
// services run is fixed once by Init from the platform mode. Nothing here changes game state
// or waits for an answer; events sent before Init reach no service.
//
//   AnalyticsUtil::LevelStart(users->UserId(), UserDataManager::Platform(), 12, true, false, false, 1, 5);
//
// Init also installs the game's analytics seams (GameFlowServices::analytics for the profile
// manager and the level start, ShellServices::analytics for shown screens).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/IAnalyticsService.h"
#include "client/IBuildConfiguration.h"

struct UserData;
struct UserEventData;

// The level counters that "level_finish_new" carries.
struct LevelFinishCounters {
  int startingStep = 0;
  int buyExtra = 0;
  int noMoreMoves = 0;
  int useHammer = 0;
  int useHand = 0;
  int useHorizontalLine = 0;
  int useVerticalLine = 0;
  int useBooster1 = 0;
  int useBooster2 = 0;
  int useBooster3 = 0;
  int tryCount = 0;
};

class AnalyticsUtil {
 public:
  static constexpr const char* AFTER_PURCHASE_KEY = "AFTER_PURCHASE_KEY";

  // One row of a finished competitive event.
  struct LeaderboardItem {
    int UserId = 0;
    std::string TypeBot;
    int Place = 0;
    int EntityCount = 0;
  };

  // Settings of the build: the product-analytics key of each platform mode (PC .. YA) and the
  // attribution developer key. Stand-in placeholders until real keys are set.
  static inline std::array<std::string, 7> productKeys = {
      "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000001",
      "00000000-0000-0000-0000-000000000002", "00000000-0000-0000-0000-000000000003",
      "00000000-0000-0000-0000-000000000004", "00000000-0000-0000-0000-000000000005",
      "00000000-0000-0000-0000-000000000006"};
  static inline std::string attributionDeveloperKey = "StandInDeveloperKey000";

  // Registers the services of the platform mode (once; a second call is ignored). Developer
  // builds write the stand-in SDKs' records to "analytics.log" in the persistent data folder.
  static void Init(const IBuildConfiguration& build, int buildNumber = 0);
  // Starts product analytics for the logged-in player (after every successful login).
  static void StartProductAnalytics(const std::string& userId);
  // Tests and restarts: forgets the services and the installed seams.
  static void Reset();
  // After a successful start-up login: starts product analytics for the profile and sends
  // "first_start" for the player's first session (SessionsAmount 1), else "game_start_custom".
  static void SessionStarted(const UserData& profile);
  static size_t ServiceCount() { return services_.size(); }

  static void FirstStart(const std::string& userId, const std::string& platform, const std::string& gameLocale);
  static void GameLaunch(const std::string& userId, const std::string& platform, int sessionsAmount, int coins,
                         int level, int lives);
  static void StartScreenPlay(const std::string& userId, const std::string& platform);
  // Reads the after-purchase mark (0 when absent), stores 0, and sends what it read.
  static void BuyForGold(const std::string& userId, const std::string& platform, const std::string& entity);
  static void PaymentSucceed(const std::string& userId, const std::string& platform, const std::string& sku,
                             const std::string& currency, float price, const std::string& inappType, int levelId,
                             bool first);
  static void BuildUp(const std::string& userId, const std::string& platform, int buildingIndex, int buildingLevel,
                      int locationIndex);
  static void BuildFix(const std::string& userId, const std::string& platform, int buildingIndex, int buildingLevel,
                       int locationIndex);
  static void Attack(const std::string& userId, const std::string& platform, const std::string& userIdTarget,
                     int buildingIndex, int buildingLevel, int locationIndex, int attackAmount);
  static void Raid(const std::string& userId, const std::string& platform, const std::string& userIdTarget,
                   int raidAmount);
  static void StageComplete(const std::string& userId, const std::string& platform, int locationIndex);
  static void LevelStart(const std::string& userId, const std::string& platform, int levelId, bool booster1uses,
                         bool booster2uses, bool booster3uses, int tryCount, int lives);
  static void GetCard(const std::string& userId, const std::string& platform, const std::string& collectionId,
                      const std::string& cardId);
  static void CollectionComplete(const std::string& userId, const std::string& platform,
                                 const std::string& collectionId);
  static void TutorialStart(const std::string& userId, const std::string& platform, const std::string& tutorialId);
  static void TutorialStepStart(const std::string& userId, const std::string& platform,
                                const std::string& tutorialId, int stepIndex);
  static void TutorialComplete(const std::string& userId, const std::string& platform,
                               const std::string& tutorialId);
  // "level_finish_new": result "complete" or "fail"; no user id and no platform.
  static void LevelFinish(const std::string& result, int levelId, int time, int lives,
                          const LevelFinishCounters& counters, int winStack);
  static void ScreenShown(const std::string& userId, const std::string& screenType);
  static void AdWatched(const std::string& userId, const std::string& platform, const std::string& origin,
                        int gameLevel, int metaLevelIndex, bool isPayer);
  static void GetSpin(const std::string& userId, const std::string& platform, int count, int totalCount,
                      int location, int objectId, int mastering);
  static void WheelActivate(const std::string& userId, const std::string& platform, int totalCount,
                            const std::string& reward);
  static void GetGold(const std::string& userId, const std::string& platform, int count, int totalCount,
                      const std::string& from);
  static void ShareButtonPress(const std::string& userId, const std::string& platform, int location);
  static void InviteButtonPress(const std::string& userId, const std::string& platform);
  static void StartOffer(const std::string& userId, const std::string& nameEvent, int userPayStatus, int64_t date,
                         int isDouble);
  // The player's row (id `profileId`) and one per opponent, ordered by EventLeaderboardComparsion.
  static void FinishCompetitiveEvent(const std::string& userId, int profileId, const UserEventData& userEvent,
                                     int64_t now);
  // Revenue: forwarded to every service only in a RELEASE build against the production server.
  static void RealPayment(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                          const std::string& inAppCurrencyISOCode, const std::string& itemId);
  // Marks that a store payment completed (before "payment_succeed").
  static void SetAfterPurchase();

  // Row order of "finish_competitive_event": more entities first; then a row with a place
  // (above 0) before a lower-placed or unplaced one; then the player's row. A strict weak order:
  // rows without a place count as placed after every placed row.
  static bool EventLeaderboardComparsion(const LeaderboardItem& x, const LeaderboardItem& y, int profileId);

 private:
  static void Send(const std::string& name, const AnalyticsParams& data);
  static inline std::vector<std::unique_ptr<IAnalyticsService>> services_;
  static inline bool inited_ = false;
  static inline BuildMode buildMode_ = BuildMode::RELEASE;
  static inline ServerMode serverMode_ = ServerMode::None;
  static inline PlatformMode platformMode_ = PlatformMode::PC;
  static inline std::string version_;
  static inline int buildNumber_ = 0;
};
