/*
 * Fans each game event out to the services that Init chose for the platform. Init has to come
 * first, because with an empty service list Send does nothing; it also plugs one GameAnalytics
 * object into GameFlowServices and ShellServices, so calls through those pointers end in the same
 * static methods. The event methods build a list of names and values for Send, while RealPayment
 * calls the services directly and only for a release build on the Prod server. A flag in the
 * key-value store links SetAfterPurchase to the next BuyForGold.
 */
#include "platform/analytics/AnalyticsUtil.h"

#include <algorithm>
#include <climits>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/analytics/AnalyticsSink.h"
#include "client/GameFlowServices.h"
#include "client/UserDataManager.h"
#include "client/ServerServices.h"
#include "protocol/UserData.h"
#include "shell/ShellServices.h"

namespace {

using V = AnalyticsValue;

// Pins the value to the 32-bit alternative of the variant, which the typed services label "int"; T
// does the same for text. Floats and 64-bit integers are wrapped with V directly.
V I(int v) { return V(static_cast<int32_t>(v)); }
V T(const std::string& v) { return V(v); }

// The seams of the profile manager, the level start and the screens, answered by the facade.
class GameAnalytics : public IAnalytics, public IScreenAnalytics {
 public:
  // The overrides bear the same names as the facade's methods, so the calls must stay qualified: a
  // bare LevelStart here would call itself.
  void LevelStart(const std::string& userId, const std::string& platform, int levelId, bool b1, bool b2, bool b3,
                  int tryCount, int lives) override {
    AnalyticsUtil::LevelStart(userId, platform, levelId, b1, b2, b3, tryCount, lives);
  }
  void GetGold(const std::string& userId, const std::string& platform, int count, int totalCount,
               const std::string& from) override {
    AnalyticsUtil::GetGold(userId, platform, count, totalCount, from);
  }
  void ScreenShown(const std::string& userId, const std::string& screenType) override {
    AnalyticsUtil::ScreenShown(userId, screenType);
  }
};

// One object serves both interfaces. Its address is also how Reset recognises the pointers that
// Init set.
GameAnalytics& Seams() {
  static GameAnalytics seams;
  return seams;
}

}  // namespace

void AnalyticsUtil::Init(const IBuildConfiguration& build, int buildNumber) {
  // A second call changes nothing until Reset, which keeps the services from being added twice and
  // each event from being sent twice.
  if (inited_) return;
  inited_ = true;
  // Copied because RealPayment and StartProductAnalytics need these values later, when the build
  // configuration is no longer at hand.
  buildMode_ = build.GetBuildMode();
  serverMode_ = build.GetServerMode();
  platformMode_ = build.GetPlatformMode();
  version_ = build.GameVersion();
  buildNumber_ = buildNumber;
  // The sink is shared by the whole process, so a path set earlier would otherwise stay in force
  // for a build that is not DEVELOPER.
  AnalyticsSink::Instance().logFile.clear();
  // Set before the services are built, since the attribution constructor already records its start
  // call and that line would otherwise miss the log.
  if (buildMode_ == BuildMode::DEVELOPER && !engine::Paths::PersistentDataPath().empty())
    AnalyticsSink::Instance().logFile = engine::Paths::PersistentDataPath() + "/analytics.log";
  // MOBILE ends up with product, mobile events, attribution and events; AMAZON_ANDROID with the
  // same except mobile events; every other platform with product alone. Send calls them in the
  // order they are added here.
  const bool mobileKey = platformMode_ == PlatformMode::MOBILE || platformMode_ == PlatformMode::AMAZON_ANDROID;
  services_.push_back(std::make_unique<AnalyticsServiceProduct>());
  if (platformMode_ == PlatformMode::MOBILE) services_.push_back(std::make_unique<AnalyticsServiceMobileEvents>());
  if (mobileKey) {
    // The developer key is read only at this point, so it has to be set before Init.
    services_.push_back(std::make_unique<AnalyticsServiceAttribution>(attributionDeveloperKey));
    services_.push_back(std::make_unique<AnalyticsServiceEvents>());
  }
  GameFlowServices::analytics = &Seams();
  ShellServices::analytics = &Seams();
}

void AnalyticsUtil::StartProductAnalytics(const std::string& userId) {
  // The platform's enum value is the index into productKeys, so the order of the keys must follow
  // the enum. A platform beyond the end of the list starts nothing, and neither does an empty key,
  // which AnalyticsServiceProduct::Init turns away.
  const int mode = static_cast<int>(platformMode_);
  if (!inited_ || mode < 0 || mode >= static_cast<int>(productKeys.size())) return;
  AnalyticsServiceProduct::Init(userId, productKeys[static_cast<size_t>(mode)], version_, buildNumber_);
}

void AnalyticsUtil::SessionStarted(const UserData& p) {
  const std::string userId = std::to_string(p.Id);
  const std::string platform = UserDataManager::Platform();
  // Comes before the events below, so the product start is recorded ahead of the session's first
  // event.
  StartProductAnalytics(userId);
  // Missing parts of the profile count as 0 here and in the launch event below, so an incomplete
  // profile still gets its event.
  const int sessions = p.UserStat ? p.UserStat->SessionsAmount : 0;
  // Exactly one session means a first start. A profile without UserStat has 0 sessions and is
  // therefore reported as an ordinary launch.
  if (sessions == 1) {
    FirstStart(userId, platform, GameFlowServices::language ? GameFlowServices::language->CurrentLanguage() : "");
    return;
  }
  GameLaunch(userId, platform, sessions, p.Wallet ? p.Wallet->MoneyAmount : 0, p.GameLevel,
             p.Live ? p.Live->EnergyAmount : 0);
}

// Undoes Init so that it can run again, with other settings if need be. The records already in the
// sink are kept; clearing them is a separate call.
void AnalyticsUtil::Reset() {
  services_.clear();
  inited_ = false;
  AnalyticsSink::Instance().logFile.clear();
  // Only the facade's own object is withdrawn; another implementation put in its place since Init
  // stays.
  if (GameFlowServices::analytics == &Seams()) GameFlowServices::analytics = nullptr;
  if (ShellServices::analytics == &Seams()) ShellServices::analytics = nullptr;
}

// Every service gets the same list and translates it by itself. A service may still drop the
// event, as AnalyticsServiceEvents does while servicesReady is false.
void AnalyticsUtil::Send(const std::string& name, const AnalyticsParams& data) {
  for (const auto& service : services_) service->SendEvent(name, data);
}

void AnalyticsUtil::FirstStart(const std::string& userId, const std::string& platform, const std::string& locale) {
  Send("first_start", {{"user_id", T(userId)}, {"platform", T(platform)}, {"game_locale", T(locale)}});
}

void AnalyticsUtil::GameLaunch(const std::string& userId, const std::string& platform, int sessionsAmount, int coins,
                               int level, int lives) {
  Send("game_start_custom", {{"user_id", T(userId)},
                             {"platform", T(platform)},
                             {"sessions", I(sessionsAmount)},
                             {"coins", I(coins)},
                             {"level", I(level)},
                             {"lives", I(lives)}});
}

void AnalyticsUtil::StartScreenPlay(const std::string& userId, const std::string& platform) {
  Send("start_screen_custom", {{"user_id", T(userId)}, {"platform", T(platform)}, {"press", I(1)}});
}

// Reads the flag and clears it in one go, so a purchase marks only the first gold spending after
// it: SetAfterPurchase, then two calls of this method, send afterPurchase 1 and then 0. The flag
// is used up even when there is no service to send to.
void AnalyticsUtil::BuyForGold(const std::string& userId, const std::string& platform, const std::string& entity) {
  engine::KeyValueStore& store = ServerServices::Store();
  const int afterPurchase = store.GetInt(AFTER_PURCHASE_KEY, 0);
  store.SetInt(AFTER_PURCHASE_KEY, 0);
  Send("buy_for_gold",
       {{"user_id", T(userId)}, {"platform", T(platform)}, {"entity", T(entity)}, {"afterPurchase", I(afterPurchase)}});
}

// The flag first changes only the event name; the parameters stay the same. Unlike RealPayment,
// this event is sent in every build and server mode.
void AnalyticsUtil::PaymentSucceed(const std::string& userId, const std::string& platform, const std::string& sku,
                                   const std::string& currency, float price, const std::string& inappType,
                                   int levelId, bool first) {
  Send(first ? "first_payment_succeed" : "payment_succeed", {{"user_id", T(userId)},
                                                             {"platform", T(platform)},
                                                             {"inapp_id", T(sku)},
                                                             {"currency", T(currency)},
                                                             {"value", V(price)},
                                                             {"inapp_type", T(inappType)},
                                                             {"level_id", I(levelId)}});
}

namespace {
// Shared by BuildUp and BuildFix, so their events differ in name only. The ints arrive as building
// index, building level and location but leave with the location first; since all are plain ints,
// the compiler will not notice swapped arguments.
AnalyticsParams BuildParams(const std::string& userId, const std::string& platform, int buildingIndex,
                            int buildingLevel, int locationIndex) {
  return {{"user_id", T(userId)},
          {"platform", T(platform)},
          {"location", I(locationIndex)},
          {"building_index", I(buildingIndex)},
          {"building_level", I(buildingLevel)}};
}
}  // namespace

void AnalyticsUtil::BuildUp(const std::string& userId, const std::string& platform, int buildingIndex,
                            int buildingLevel, int locationIndex) {
  Send("build_up", BuildParams(userId, platform, buildingIndex, buildingLevel, locationIndex));
}

void AnalyticsUtil::BuildFix(const std::string& userId, const std::string& platform, int buildingIndex,
                             int buildingLevel, int locationIndex) {
  Send("build_fix", BuildParams(userId, platform, buildingIndex, buildingLevel, locationIndex));
}

// Takes its ints in the order of BuildUp, with the location after the building, and adds the
// target and the attack count.
void AnalyticsUtil::Attack(const std::string& userId, const std::string& platform, const std::string& userIdTarget,
                           int buildingIndex, int buildingLevel, int locationIndex, int attackAmount) {
  Send("attack", {{"user_id", T(userId)},
                  {"platform", T(platform)},
                  {"user_id_target", T(userIdTarget)},
                  {"location", I(locationIndex)},
                  {"building_index", I(buildingIndex)},
                  {"building_level", I(buildingLevel)},
                  {"count", I(attackAmount)}});
}

void AnalyticsUtil::Raid(const std::string& userId, const std::string& platform, const std::string& userIdTarget,
                         int raidAmount) {
  Send("raid", {{"user_id", T(userId)},
                {"platform", T(platform)},
                {"user_id_target", T(userIdTarget)},
                {"count", I(raidAmount)}});
}

void AnalyticsUtil::StageComplete(const std::string& userId, const std::string& platform, int locationIndex) {
  Send("stage_complete", {{"user_id", T(userId)}, {"platform", T(platform)}, {"location", I(locationIndex)}});
}

void AnalyticsUtil::LevelStart(const std::string& userId, const std::string& platform, int levelId,
                               bool booster1uses, bool booster2uses, bool booster3uses, int tryCount, int lives) {
  // The services translate integers, floats and text, so each booster flag is sent as 1 or 0.
  Send("level_start_custom", {{"user_id", T(userId)},
                              {"platform", T(platform)},
                              {"level_id", I(levelId)},
                              {"booster_1_uses", I(booster1uses ? 1 : 0)},
                              {"booster_2_uses", I(booster2uses ? 1 : 0)},
                              {"booster_3_uses", I(booster3uses ? 1 : 0)},
                              {"try", I(tryCount)},
                              {"lives", I(lives)}});
}

void AnalyticsUtil::GetCard(const std::string& userId, const std::string& platform, const std::string& collectionId,
                            const std::string& cardId) {
  Send("get_card", {{"user_id", T(userId)},
                    {"platform", T(platform)},
                    {"collection_id", T(collectionId)},
                    {"card_id", T(cardId)}});
}

void AnalyticsUtil::CollectionComplete(const std::string& userId, const std::string& platform,
                                       const std::string& collectionId) {
  Send("collection_complete",
       {{"user_id", T(userId)}, {"platform", T(platform)}, {"collection_id", T(collectionId)}});
}

void AnalyticsUtil::TutorialStart(const std::string& userId, const std::string& platform,
                                  const std::string& tutorialId) {
  Send("tutorial_start", {{"user_id", T(userId)}, {"platform", T(platform)}, {"tutorial_id", T(tutorialId)}});
}

// Start, step and complete carry the tutorial under the same key, tutorial_id, which ties the
// three events together. The step index is passed on as given, with no check that steps come in
// order.
void AnalyticsUtil::TutorialStepStart(const std::string& userId, const std::string& platform,
                                      const std::string& tutorialId, int stepIndex) {
  Send("tutorial_step", {{"user_id", T(userId)},
                         {"platform", T(platform)},
                         {"tutorial_id", T(tutorialId)},
                         {"step_index", I(stepIndex)}});
}

void AnalyticsUtil::TutorialComplete(const std::string& userId, const std::string& platform,
                                     const std::string& tutorialId) {
  Send("tutorial_complete", {{"user_id", T(userId)}, {"platform", T(platform)}, {"tutorial_id", T(tutorialId)}});
}

// The one event here that carries no user_id. The number of tries comes from the counters, while
// time, lives and win stack are arguments of their own.
void AnalyticsUtil::LevelFinish(const std::string& result, int levelId, int time, int lives,
                                const LevelFinishCounters& c, int winStack) {
  Send("level_finish_new", {{"result", T(result)},
                            {"level_id", I(levelId)},
                            {"starting_step", I(c.startingStep)},
                            {"extra_steps_bought", I(c.buyExtra)},
                            {"no_more_moves_views", I(c.noMoreMoves)},
                            {"hammer_uses", I(c.useHammer)},
                            {"hand_uses", I(c.useHand)},
                            {"horizontal_line_uses", I(c.useHorizontalLine)},
                            {"vertival_line_uses", I(c.useVerticalLine)},
                            {"booster_1_uses", I(c.useBooster1)},
                            {"booster_2_uses", I(c.useBooster2)},
                            {"booster_3_uses", I(c.useBooster3)},
                            {"try", I(c.tryCount)},
                            {"time", I(time)},
                            {"lives", I(lives)},
                            {"win_stack", I(winStack)}});
}

// Carries no platform, and the screen type is sent as popup_id. Calls made through
// ShellServices::analytics arrive here too.
void AnalyticsUtil::ScreenShown(const std::string& userId, const std::string& screenType) {
  Send("popup_open", {{"user_id", T(userId)}, {"popup_id", T(screenType)}});
}

// The meta level index is sent as "location" and the game level as "game_level", the reverse of
// the order in which the two arguments come.
void AnalyticsUtil::AdWatched(const std::string& userId, const std::string& platform, const std::string& origin,
                              int gameLevel, int metaLevelIndex, bool isPayer) {
  Send("ad_watched", {{"user_id", T(userId)},
                      {"platform", T(platform)},
                      {"origin", T(origin)},
                      {"location", I(metaLevelIndex)},
                      {"game_level", I(gameLevel)},
                      {"is_payer", I(isPayer ? 1 : 0)}});
}

void AnalyticsUtil::GetSpin(const std::string& userId, const std::string& platform, int count, int totalCount,
                            int location, int objectId, int mastering) {
  Send("get_spin", {{"user_id", T(userId)},
                    {"platform", T(platform)},
                    {"count", I(count)},
                    {"total_count", I(totalCount)},
                    {"location", I(location)},
                    {"object_id", I(objectId)},
                    {"mastering", I(mastering)}});
}

void AnalyticsUtil::WheelActivate(const std::string& userId, const std::string& platform, int totalCount,
                                  const std::string& reward) {
  Send("wheel_activate",
       {{"user_id", T(userId)}, {"platform", T(platform)}, {"total_count", I(totalCount)}, {"reward", T(reward)}});
}

void AnalyticsUtil::GetGold(const std::string& userId, const std::string& platform, int count, int totalCount,
                            const std::string& from) {
  Send("get_gold", {{"user_id", T(userId)},
                    {"platform", T(platform)},
                    {"count", I(count)},
                    {"total_count", I(totalCount)},
                    {"from", T(from)}});
}

void AnalyticsUtil::ShareButtonPress(const std::string& userId, const std::string& platform, int location) {
  Send("share_button_press", {{"user_id", T(userId)}, {"platform", T(platform)}, {"location", I(location)}});
}

void AnalyticsUtil::InviteButtonPress(const std::string& userId, const std::string& platform) {
  Send("invite_button_press", {{"user_id", T(userId)}, {"platform", T(platform)}});
}

void AnalyticsUtil::StartOffer(const std::string& userId, const std::string& nameEvent, int userPayStatus,
                               int64_t date, int isDouble) {
  Send("start_offer", {{"user_id", T(userId)},
                       {"name_event", T(nameEvent)},
                       {"user_pay_status", I(userPayStatus)},
                       {"date", V(date)},
                       {"is_double", I(isDouble)}});
}

// Returns true when x ranks before y: the higher count wins, then the better place, then the row
// of the given profile. Two rows that tie on all three are equal both ways, as a sort needs.
bool AnalyticsUtil::EventLeaderboardComparsion(const LeaderboardItem& x, const LeaderboardItem& y, int profileId) {
  if (x.EntityCount != y.EntityCount) return x.EntityCount > y.EntityCount;
  // A place of 0 or below means none and goes behind every real one: with equal counts, place 2
  // comes before place 0.
  const int px = x.Place > 0 ? x.Place : INT_MAX;
  const int py = y.Place > 0 ? y.Place : INT_MAX;
  if (px != py) return px < py;
  return x.UserId == profileId && y.UserId != profileId;
}

// Ranks the player and the opponents together and sends the whole table in one event, with two
// parameters for each row.
void AnalyticsUtil::FinishCompetitiveEvent(const std::string& userId, int profileId, const UserEventData& userEvent,
                                           int64_t now) {
  std::vector<LeaderboardItem> rows;
  rows.push_back({profileId, "gamer", userEvent.SavedPlace, userEvent.ActiveEventCounter});
  // Without opponents the table holds the player's row alone. Opponents get the user id 0, so the
  // last tie rule can tell the player's row apart as long as profileId is not 0.
  if (userEvent.EventOpponentsData)
    for (const UserEventOpponentData& o : *userEvent.EventOpponentsData)
      rows.push_back({0, std::to_string(o.BotLevelHard), o.SavedPlace, o.Counter});
  // The stable sort keeps opponents that tie completely in the order of the event data, so the
  // same data gives the same event.
  std::stable_sort(rows.begin(), rows.end(), [profileId](const LeaderboardItem& a, const LeaderboardItem& b) {
    return EventLeaderboardComparsion(a, b, profileId);
  });
  // result_user is the saved place, not the rank worked out above, so the two can differ. A
  // missing event id is sent as empty text.
  AnalyticsParams p = {{"user_id", T(userId)},
                       {"name_event", T(userEvent.Id.value_or(""))},
                       {"result_user", I(userEvent.SavedPlace)},
                       {"date", V(now)},
                       {"count_entity_user", I(userEvent.ActiveEventCounter)}};
  // With no saved places, a player with 30 against bots of level 1 with 40 and level 2 with 30
  // gives type_bot_1_place "1", type_bot_2_place "gamer" and type_bot_3_place "2", with the counts
  // 40, 30 and 30.
  for (size_t n = 0; n < rows.size(); ++n) {
    const std::string place = std::to_string(n + 1);
    p.emplace_back("type_bot_" + place + "_place", T(rows[n].TypeBot));
    p.emplace_back("count_entity_" + place + "_place", I(rows[n].EntityCount));
  }
  Send("finish_competitive_event", p);
}

void AnalyticsUtil::RealPayment(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                                const std::string& inAppCurrencyISOCode, const std::string& itemId) {
  // Payments from other builds or servers must not count as revenue. Both modes are the ones Init
  // stored.
  if (buildMode_ != BuildMode::RELEASE || serverMode_ != ServerMode::Prod) return;
  for (const auto& service : services_)
    service->RealPayment(transactionId, inAppPrice, inAppName, inAppCurrencyISOCode, itemId);
}

// Kept in the store rather than in memory, so gold spent after a restart is still marked.
void AnalyticsUtil::SetAfterPurchase() { ServerServices::Store().SetInt(AFTER_PURCHASE_KEY, 1); }
