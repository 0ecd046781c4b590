// In-process handlers of visits: another player's location by id ("user_preview", also a
// drawn target for -1 and -2), and the coins of an attack and of a whole steal.
#include "client/UserDataManager.h"
#include "engine/io/KeyValueStore.h"
#include "localserver/LocalServerHandlers.h"
#include "localserver/VisitBots.h"
#include "protocol/APIPaths.h"
#include "protocol/CountMath.h"
#include "rules/BuildingsUtil.h"
#include "rules/UserDataUtil.h"

namespace {

std::string BotsKey(const LocalRequest& r) { return r.server.Key() + ".visit_bots"; }

// The bot last drawn as a visit's target: a release build pays one attack or one steal on it,
// so a client cannot cash a steal again and again without a visit.
std::string TargetKey(const LocalRequest& r) { return r.server.Key() + ".visit_target"; }

bool PaysTarget(const LocalRequest& r, int userId) {
  if (!LocalRequest::ChecksClientValues()) return true;
  engine::KeyValueStore& store = r.server.Store();
  if (store.GetInt(TargetKey(r), 0) != userId) return false;
  store.DeleteKey(TargetKey(r));
  return true;
}

std::vector<VisitBot> Bots(const LocalRequest& r) {
  return VisitBots::Load(r.server.Store(), BotsKey(r), VisitBots::Shipped());
}

// Wallet as content, the coins won as the one reward.
std::string RewardAnswer(const UserData& p, int coins) {
  APIRewardMessage a;
  a.Code = APIMessageCodes::OK;
  a.Content = Converter::ToJson(p.Wallet.value_or(UserWallet{}));
  a.Rewards = std::vector<RewardData>{RewardData{RewardType::Gold, coins}};
  return AnswerText(std::move(a));
}

// Pays the visit's coins on the stored profile and counts it.
template <class Coins>
std::string Pay(const LocalRequest& r, Coins coinsFor, int ::UserStat::*counter) {
  UserData p = r.Load();
  const int coins = coinsFor(p);
  UserWallet& wallet = PartOf(p.Wallet);
  wallet.MoneyAmount = counts::AddToCount(wallet.MoneyAmount, coins);
  ::UserStat& stat = PartOf(p.UserStat);
  stat.*counter = counts::AddToCount(stat.*counter, 1);
  r.Save(p);
  return RewardAnswer(p, coins);
}

std::string UserPreview(const LocalRequest& r) {
  const int userId = r.Int("userId", 0);
  const UserData me = r.Load();
  if (userId == me.Id) return CodeAnswer(APIMessageCodes::BAD_REQUEST);
  std::vector<VisitBot> bots = Bots(r);
  const VisitBot* bot = nullptr;
  if (userId > 0) {
    bot = VisitBots::Find(bots, userId);
    if (!bot) return CodeAnswer(APIMessageCodes::USER_NOT_EXIST);
  } else if (userId == -1 || userId == -2) {
    // -1: any target; -2: another one than the player was shown.
    const int exceptId = userId == -2 ? r.Int("exceptId", 0) : 0;
    const bool forAttack = r.Bool("forAttack");
    bot = VisitBots::Pick(bots, exceptId, forAttack);
    if (!bot && forAttack) {
      // Every bot is wrecked: they have rebuilt.
      VisitBots::SaveAttacked(r.server.Store(), BotsKey(r), {});
      bots = Bots(r);
      bot = VisitBots::Pick(bots, exceptId, forAttack);
    }
    if (!bot) return CodeAnswer(APIMessageCodes::USER_NOT_EXIST);
    r.server.Store().SetInt(TargetKey(r), bot->Id);
    r.server.Store().Save();
  } else {
    return CodeAnswer(APIMessageCodes::BAD_REQUEST);
  }
  return ContentAnswer(APIMessageCodes::OK, Converter::ToJson(VisitBots::Preview(*bot)));
}

std::string Attack(const LocalRequest& r) {
  std::vector<VisitBot> bots = Bots(r);
  const VisitBot* found = VisitBots::Find(bots, r.Int("userId", 0));
  if (!found) return CodeAnswer(APIMessageCodes::USER_NOT_EXIST);
  VisitBot& bot = bots[static_cast<size_t>(found - bots.data())];
  const int index = r.Int("buildingIndex", -1);
  if (bot.Shields > 0 || index < 0 || index >= BuildingsUtil::GetBuildingsAmount(bot.MetaLevel) ||
      BuildingsUtil::GetBuildingLevel(bot.Buildings, index) <= 0 || !PaysTarget(r, bot.Id))
    return CodeAnswer(APIMessageCodes::BAD_REQUEST);
  UserDataManager::AttackBuilding(bot.Buildings, index);
  VisitBots::SaveAttacked(r.server.Store(), BotsKey(r), bots);
  return Pay(
      r, [](const UserData& p) { return VisitBots::AttackReward(p); }, &::UserStat::AttackAmount);
}

std::string Steal(const LocalRequest& r) {
  std::vector<VisitBot> bots = Bots(r);
  if (!VisitBots::Find(bots, r.Int("userId", 0))) return CodeAnswer(APIMessageCodes::USER_NOT_EXIST);
  const int percent = r.Int("percent", -1);
  if (!VisitBots::IsStealPercentSum(percent) || !PaysTarget(r, r.Int("userId", 0)))
    return CodeAnswer(APIMessageCodes::BAD_REQUEST);
  return Pay(
      r, [percent](const UserData& p) { return UserDataUtil::GetStealSum(p, percent); }, &::UserStat::RaidAmount);
}

}  // namespace

void AddVisitHandlers(LocalHandlerTable& table) {
  table.emplace(std::string(APIPaths::USER_PREVIEW), UserPreview);
  table.emplace(std::string(APIPaths::ATTACK), Attack);
  table.emplace(std::string(APIPaths::STEAL), Steal);
}
