// In-process handlers of the main progress loop: level start and completion, the bonus coins
// after the final blast and for a rewarded video, and building.
#include <algorithm>

#include "client/DataLoaders.h"
#include "client/ServerServices.h"
#include "localserver/LocalServerHandlers.h"
#include "protocol/CountMath.h"
#include "rules/BuildingsUtil.h"
#include "rules/ChestLevelsUtil.h"
#include "rules/EventsUtil.h"
#include "rules/LevelsUtils.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/OffersUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"

namespace {

std::string LevelStart(const LocalRequest& r) {
  UserData p = r.Load();
  UserLive& live = PartOf(p.Live);
  if (ServerServices::Build().GetBuildMode() == BuildMode::RELEASE && live.EndlessLiveEndTime == 0) {
    if (live.EnergyAmount < 1) {
      APIStartLevelMessage refused;
      refused.Code = APIMessageCodes::NOT_ENOUGH_LIVES;
      return AnswerText(std::move(refused));
    }
    live.EnergyAmount -= 1;
    UserDataUtil::StartLifeTimerIfNeeded(p);
  }
  const char* chosen[] = {"startBonuses1", "startBonuses2", "startBonuses3"};
  for (int i = 0; i < 3; ++i)
    if (r.Bool(chosen[i])) UserDataUtil::AddStartBonusesAmount(p, i, -1);
  UserBoosters& boosters = PartOf(p.Boosters);
  boosters.LastWinStack = boosters.WinStack;
  boosters.WinStack = 0;
  EventsUtil::UpdateEvents(EventsDataLoader::EventsData(), p);
  SeasonPassUtil::UpdateSeasonPass(p);
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  if (LocalRequest::ChecksClientValues())
    r.Save(p, LocalServerImpl::LevelPlay{});  // a new try: no continues bought, no bonus due
  else r.Save(p);
  APIStartLevelMessage a;
  a.Code = APIMessageCodes::OK;
  a.Live = p.Live;
  a.Boosters = p.Boosters;
  a.UserEvents = p.UserEvents;
  a.SeasonPass = p.UserSeasonPass;
  a.ReadyToStartOffers = std::move(offers.readyToStart);
  a.PendingOffers = std::move(offers.pending);
  return AnswerText(std::move(a));
}

// The coins of a bonus level as the client counts them; -1 for an ordinary level. A release
// build takes no more than one level can hold, and nothing below 0.
int64_t BonusLevelCoins(const LocalRequest& r) {
  const int64_t bonus = r.Has("bonus_amount") ? r.Int64("bonus_amount", -1) : -1;
  if (!LocalRequest::ChecksClientValues()) return bonus;
  if (bonus < 0) return -1;
  return std::min<int64_t>(bonus, kMaxLevelBonusCoins);
}

std::string LevelComplete(const LocalRequest& r) {
  const int64_t bonus = BonusLevelCoins(r);
  // The developer override of the win streak is honoured only where developer tools are.
  const bool streakCheat = !LocalRequest::ChecksClientValues() && r.Bool("stack_bonus_override_by_cheat");
  UserData p = r.Load();

  // The life the start took comes back, up to the maximum.
  UserLive& live = PartOf(p.Live);
  live.EnergyAmount = counts::SaturatingAdd(live.EnergyAmount, 1);
  const int maxLives = UserDataUtil::GetMaxLives(p);
  if (live.EnergyAmount >= maxLives) {
    live.EnergyAmount = maxLives;
    live.AddEnergyTime = 0;
  }

  const std::string levelId = UserDataUtil::GetLevelIdToRun(p);
  const int coins = bonus == -1 ? (LevelsUtils::LevelIsHard(levelId, MovesDataLoader::MovesData()) ? 40 : 20)
                                : counts::SaturatingAdd(20, bonus);
  UserWallet& wallet = PartOf(p.Wallet);
  wallet.MoneyAmount = counts::AddToCount(wallet.MoneyAmount, coins);
  std::vector<RewardData> rewards{RewardData{RewardType::Gold, coins}};

  UserBoosters& boosters = PartOf(p.Boosters);
  if (levelId.find("Chest") != std::string::npos) {
    ChestLevelsUtil::IncreaseChestLevel(MovesDataLoader::MovesData(), p);
    ChestLevelsUtil::AddKeyChestLevels(MovesDataLoader::MovesData(), p);
    rewards.push_back(RewardData{RewardType::ChestKey, 1});
  } else {
    boosters.WinStack =
        UserDataUtil::StackBonusesAvailable(p, streakCheat) ? std::clamp(boosters.LastWinStack + 1, 0, 3) : 0;
    boosters.LastWinStack = 0;
    p.GameLevel = counts::SaturatingAdd(p.GameLevel, 1);
    wallet.StarsAmount = counts::AddToCount(wallet.StarsAmount, 1);
    rewards.push_back(RewardData{RewardType::Star, 1});
  }

  const EventsData& events = EventsDataLoader::EventsData();
  // Activation works on the first record of the id: once is as many times.
  static const std::string knights = "KnightsTournament";
  const auto waiting = [](const std::vector<UserEventData>& list) {
    return std::any_of(list.begin(), list.end(), [](const UserEventData& e) {
      return e.Id && *e.Id == knights && e.State == EventState::Available;
    });
  };
  if (waiting(p.UserEventList())) EventsUtil::ActivateEvent(events, p, knights);

  const bool x2WasActive = TimeUtil::TimeNow(p) < PartOf(p.Boosters).EndlessMultiplierX2;
  const std::map<EventEntityType, int> counted = ReadEventEntities(r.Text("event_entities"));
  std::vector<EventEntitiesData> entities;
  EventsUtil::Count(events, p, &counted, entities, x2WasActive, true);
  EventsUtil::UpdateEvents(events, p);
  std::vector<EventRewardsData> eventRewards;
  EventsUtil::AutoGiveRewards(events, p, eventRewards);

  MoneyEventsUtil::UpdateMoneyEvents(MoneyEventsDataLoader::MoneyEventsData(), p);
  SeasonPassUtil::AddMagicSticksOnLevelComplete(p, entities, x2WasActive);
  SeasonPassUtil::UpdateSeasonPass(p);
  ChestLevelsUtil::UpdateChestLevels(MovesDataLoader::MovesData(), p, false);

  APILevelCompleteMessage a;
  a.Code = APIMessageCodes::OK;
  a.Live = p.Live;
  a.Wallet = p.Wallet;
  a.GameLevel = p.GameLevel;
  a.UserEvents = p.UserEvents;
  a.UserBoosters = p.Boosters;
  a.UserMoneyEvents = p.UserMoneyEvents;
  a.UserChestLevels = p.UserChestLevels;
  // The answer shows the sticks before the surplus turns into coins; the store keeps after.
  if (p.UserSeasonPass) a.UserSeasonPass = p.UserSeasonPass->Copy();
  a.Rewards = std::move(rewards);
  a.EventRewards = std::move(eventRewards);
  a.EventEntitiesAmount = std::move(entities);
  a.X2WasActive = x2WasActive;
  SeasonPassUtil::MagicSticksToGold(SeasonPassDataLoader::SeasonPassData(), p);
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  a.ReadyToStartOffers = std::move(offers.readyToStart);
  a.PendingOffers = std::move(offers.pending);
  if (LocalRequest::ChecksClientValues())
    r.Save(std::move(p), LocalServerImpl::LevelPlay{0, true});  // the final blast's coins are now due, once
  else r.Save(std::move(p));
  return AnswerText(std::move(a));
}

std::string LevelBonus(const LocalRequest& r) {
  int64_t coins = r.Int64("level_bonus");
  const bool checked = LocalRequest::ChecksClientValues();
  if (checked) {
    // Paid once after a completed level, within what one level can give.
    if (!r.StoredLevelPlay().bonusDue || coins < 0) coins = 0;
    coins = std::min<int64_t>(coins, kMaxLevelBonusCoins);
  }
  UserData p = r.Load();
  UserWallet& wallet = PartOf(p.Wallet);
  wallet.MoneyAmount = counts::AddToCount(wallet.MoneyAmount, coins);
  const EventsData& events = EventsDataLoader::EventsData();
  const std::map<EventEntityType, int> counted = ReadEventEntities(r.Text("event_entities"));
  std::vector<EventEntitiesData> entities;
  EventsUtil::Count(events, p, &counted, entities, r.Bool("eventX2"), true);
  std::vector<EventRewardsData> eventRewards;
  EventsUtil::AutoGiveRewards(events, p, eventRewards);
  if (checked) r.Save(p, LocalServerImpl::LevelPlay{});
  else r.Save(p);
  APILevelCompleteMessage a;
  a.Code = APIMessageCodes::OK;
  a.Live = p.Live;
  a.Wallet = p.Wallet;
  a.UserEvents = p.UserEvents;
  a.UserBoosters = p.Boosters;
  a.EventRewards = std::move(eventRewards);
  a.EventEntitiesAmount = std::move(entities);
  return AnswerText(std::move(a));
}

std::string LevelCompleteRewardedVideo(const LocalRequest& r) {
  UserData p = r.Load();
  // Single precision, truncated: 99 gives 19.
  const int coins = static_cast<int>(static_cast<float>(r.Int("level_reward")) * 0.2f);
  UserWallet& wallet = PartOf(p.Wallet);
  wallet.MoneyAmount = counts::AddToCount(wallet.MoneyAmount, coins);
  r.Save(p);
  APIRewardMessage a;
  a.Code = APIMessageCodes::OK;
  a.Content = Converter::ToJson(wallet);
  a.Rewards = std::vector<RewardData>{RewardData{RewardType::Gold, coins}};
  return AnswerText(std::move(a));
}

std::string Build(const LocalRequest& r) {
  UserData p = r.Load();
  const int index = r.Int("buildingIndex", -1);
  APIBuildMessage a;
  // A building the location does not have would take the stars and build nothing.
  if (index < 0 || index >= BuildingsUtil::GetBuildingsAmount(p.MetaLevel)) {
    a.Code = APIMessageCodes::BAD_REQUEST;
    return AnswerText(std::move(a));
  }
  const int level = BuildingsUtil::GetBuildingLevel(p, index);
  if (level >= BuildingsUtil::GetMaxBuildingLevel(p.MetaLevel)) {
    a.Code = APIMessageCodes::BUILDING_MAX_LEVEL;
    return AnswerText(std::move(a));
  }
  const int price =
      BuildingsUtil::GetBuildingPrice(BuildingsPriceDataLoader::BuildingsPriceData(), p.MetaLevel - 1, level + 1);
  // A price below 0 would pay stars out; the file's check refuses one, this guards the rest.
  if (price < 0) {
    a.Code = APIMessageCodes::BAD_REQUEST;
    return AnswerText(std::move(a));
  }
  UserWallet& wallet = PartOf(p.Wallet);
  if (wallet.StarsAmount < price) {
    a.Code = APIMessageCodes::NOT_ENOUGH_MONEY;
    return AnswerText(std::move(a));
  }
  wallet.StarsAmount -= price;  // 0 <= price <= StarsAmount
  BuildingsUtil::SetBuildingLevel(p, index, level + 1);
  a.Code = APIMessageCodes::OK;
  a.UserWallet = p.Wallet;
  a.Live = p.Live;
  a.Boosters = p.Boosters;
  a.UserFortuneWheel = p.FortuneWheel;
  // Taken before the move to the next location: the client sees the completed levels.
  a.UserBuildings = PartOf(p.Buildings).Copy();
  a.Rewards = std::vector<RewardData>{};
  UserDataUtil::LevelComplete(p, ReadMaxMetaLevel());
  r.Save(p);
  return AnswerText(std::move(a));
}

}  // namespace

void AddLevelHandlers(LocalHandlerTable& t) {
  t["level_start"] = LevelStart;
  t["level_complete"] = LevelComplete;
  t["level_bonus"] = LevelBonus;
  t["level_complete_rewarded_video"] = LevelCompleteRewardedVideo;
  t["build"] = Build;
}
