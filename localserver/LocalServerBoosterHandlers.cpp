// In-process handlers that spend and grant the small currencies of play: boosters, start
// bonuses, continues and lives bought with coins, the lives refill and the coins of a
// rewarded video.
#include <algorithm>

#include "localserver/LocalServerHandlers.h"
#include "protocol/CountMath.h"
#include "rules/PriceUtils.h"
#include "rules/UserDataUtil.h"

namespace {

constexpr int kLivesPrice = 900;
// Coins granted for a rewarded video in the meta layer: what the popup shows and reports.
constexpr int kRewardedVideoCoins = 50;

bool IsBooster(int type) { return type >= 0 && type <= 3; }

APIBuyBoostersMessage Refused(int code = APIMessageCodes::BAD_REQUEST) {
  APIBuyBoostersMessage a;
  a.Code = code;
  return a;
}

// The popups post a purchase only when the wallet holds the price; a release build does not
// take that on trust and refuses one the stored wallet cannot pay (nothing is changed).
bool CannotPay(const UserData& p, int price) {
  return LocalRequest::ChecksClientValues() && (p.Wallet ? p.Wallet->MoneyAmount : 0) < price;
}

// Takes the price; a wallet already near INT_MIN stays there instead of wrapping round.
void Charge(UserData& p, int price) {
  int& coins = PartOf(p.Wallet).MoneyAmount;
  coins = counts::SaturatingAdd(coins, -static_cast<int64_t>(price));
}

std::string UseBooster(const LocalRequest& r) {
  const int type = r.Int("used_booster", -1);
  if (!IsBooster(type)) return CodeAnswer(APIMessageCodes::BAD_REQUEST);
  UserData p = r.Load();
  UserDataUtil::AddBooster(p, static_cast<BoosterType>(type), -1);
  r.Save(p);
  return CodeAnswer(APIMessageCodes::OK);
}

std::string BuyBooster(const LocalRequest& r) {
  const int type = r.Int("booster", -1);
  // An unknown kind would take the coins and give nothing.
  if (!IsBooster(type)) return AnswerText(Refused());
  UserData p = r.Load();
  const auto booster = static_cast<BoosterType>(type);
  const int price = PriceUtils::BoosterPrice(booster);
  if (CannotPay(p, price)) return AnswerText(Refused(APIMessageCodes::NOT_ENOUGH_MONEY));
  UserDataUtil::AddBooster(p, booster, PriceUtils::kBoughtPerPurchase);
  Charge(p, price);
  r.Save(p);
  APIBuyBoostersMessage a;
  a.Code = APIMessageCodes::OK;
  a.UserWallet = p.Wallet;
  a.UserBoosters = p.Boosters;
  return AnswerText(std::move(a));
}

std::string BuyStartBonus(const LocalRequest& r) {
  const int index = r.Int("start_bonus_index", -1);
  if (index < 0 || index > 2) return AnswerText(Refused());
  UserData p = r.Load();
  const int price = PriceUtils::StartBonusPrice(index);
  if (CannotPay(p, price)) return AnswerText(Refused(APIMessageCodes::NOT_ENOUGH_MONEY));
  Charge(p, price);
  UserDataUtil::AddStartBonusesAmount(p, index, PriceUtils::kBoughtPerPurchase);
  r.Save(p);
  APIBuyBoostersMessage a;
  a.Code = APIMessageCodes::OK;
  a.UserWallet = p.Wallet;
  a.UserBoosters = p.Boosters;
  return AnswerText(std::move(a));
}

// Charged on the stored profile like every other purchase: the client's copy may lack what
// this server changed without sending it back.
// A release build prices by the continues it counted itself since the level started when
// the client claims fewer.
std::string BuyContinueMoves(const LocalRequest& r) {
  int counter = r.Int("continue_counter");
  const bool checked = LocalRequest::ChecksClientValues();
  LocalServerImpl::LevelPlay play;
  if (checked) {
    play = r.StoredLevelPlay();
    counter = std::max(counter, play.continues);
  }
  UserData p = r.Load();
  const int price = PriceUtils::GetContinuePrice(counter);
  if (CannotPay(p, price)) return AnswerText(Refused(APIMessageCodes::NOT_ENOUGH_MONEY));
  Charge(p, price);
  if (checked) {
    play.continues = counts::SaturatingAdd(counter, 1);
    r.Save(p, play);
  } else {
    r.Save(p);
  }
  APIBuyBoostersMessage a;
  a.Code = APIMessageCodes::OK;
  a.UserWallet = p.Wallet;
  return AnswerText(std::move(a));
}

std::string BuyLives(const LocalRequest& r) {
  UserData p = r.Load();
  if (CannotPay(p, kLivesPrice)) return CodeAnswer(APIMessageCodes::NOT_ENOUGH_MONEY);
  Charge(p, kLivesPrice);
  UserLive& live = PartOf(p.Live);
  live.EnergyAmount = UserDataUtil::GetMaxLives(p);
  live.AddEnergyTime = 0;
  r.Save(p);
  APIBuyLiveMessage a;
  a.Code = APIMessageCodes::OK;
  a.UserWallet = p.Wallet;
  a.UserLive = p.Live;
  return AnswerText(std::move(a));
}

std::string UpdateLiveTimer(const LocalRequest& r) {
  UserData p = r.Load();
  if (UserDataUtil::UpdateLiveTimer(p)) r.Save(p);
  return ContentAnswer(APIMessageCodes::OK, Converter::ToJson(PartOf(p.Live)));
}

std::string RewardedVideo(const LocalRequest& r) {
  UserData p = r.Load();
  UserWallet& wallet = PartOf(p.Wallet);
  wallet.MoneyAmount = counts::AddToCount(wallet.MoneyAmount, kRewardedVideoCoins);
  r.Save(p);
  return ContentAnswer(APIMessageCodes::OK, Converter::ToJson(wallet));
}

}  // namespace

void AddBoosterHandlers(LocalHandlerTable& t) {
  t["use_booster"] = UseBooster;
  t["buy_booster"] = BuyBooster;
  t["buy_start_bonus"] = BuyStartBonus;
  t["buy_continue_moves"] = BuyContinueMoves;
  t["buy_lives"] = BuyLives;
  t["update_live_timer"] = UpdateLiveTimer;
  t["rewarded_video"] = RewardedVideo;
}
