// Random sequences of rule calls on a random profile, checking after every step what the rules
// promise: no currency below zero, lives within their bounds, no reward paid twice for one
// step, and a profile that still reads back from its JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "rules/RulesFixture.h"
#include "rules/BankUtil.h"
#include "rules/BuildingsUtil.h"
#include "rules/ChestLevelsUtil.h"
#include "rules/DailyBonusUtil.h"
#include "rules/EventsBotsUtil.h"
#include "rules/EventsUtil.h"
#include "rules/LevelsUtils.h"
#include "localserver/LocalServerImpl.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/OffersUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/UserDataUtil.h"
#include "tests/io/TempDir.h"

using namespace rules_test;

namespace {

// Eight events that between them reach each branch of the drivers below: single-player events with
// stepped targets, two that set AutoGiveRewards, and three with Players above 1. WildWest (even
// weeks) and Regatta (odd weeks) share one slot. Only Regatta of the three competitions has no
// entry in kBots, so it is the one that takes the branch with plain opponents in
// ActivateSomeEvent.
const char* kEvents = R"(<Events>
  <Event Id="FasterThenRocket" Target="ColorChipRed" AutoGiveRewards="true">
    <Schedule Day="Monday" Duration="72" EvenWeek="true"/><Schedule Day="Monday" Duration="72" EvenWeek="false"/>
    <ActiveDuration Duration="48"/>
    <ActivationReward Reward="Gold" Amount="20"/>
    <EventRewards TargetAmount="10"><Reward Reward="Gold" Amount="50"/></EventRewards>
    <EventRewards TargetAmount="20"><Reward Reward="BoosterHammer" Amount="1"/></EventRewards>
    <EventRewards TargetAmount="30"><Reward Reward="EndlessLives" Amount="30"/></EventRewards>
  </Event>
  <Event Id="ShootingRange" Target="ColorChipBlue">
    <Schedule Day="Thursday" Duration="48" EvenWeek="true"/><Schedule Day="Thursday" Duration="48" EvenWeek="false"/>
    <EventRewards TargetAmount="5"><Reward Reward="Gold" Amount="30"/></EventRewards>
    <EventRewards TargetAmount="5"><Reward Reward="SpinPoint" Amount="1"/></EventRewards>
  </Event>
  <Event Id="WildWest" Target="LevelComplete" TargetAmount="15" Players="5">
    <Schedule Day="Wednesday" Duration="96" EvenWeek="true"/>
    <EventRewards TargetAmount="1"><Reward Reward="Gold" Amount="300"/></EventRewards>
    <EventRewards TargetAmount="1"><Reward Reward="Gold" Amount="200"/></EventRewards>
    <EventRewards TargetAmount="1"><Reward Reward="Gold" Amount="100"/></EventRewards>
  </Event>
  <Event Id="Regatta" Target="LevelComplete" TargetAmount="10" Players="3">
    <Schedule Day="Wednesday" Duration="96" EvenWeek="false"/>
    <EventRewards TargetAmount="1"><Reward Reward="Star" Amount="3"/></EventRewards>
  </Event>
  <Event Id="KnightsTournament" Target="BonusInit" Players="4">
    <Schedule Day="Friday" Duration="48" EvenWeek="true"/><Schedule Day="Friday" Duration="48" EvenWeek="false"/>
    <EventRewards TargetAmount="1"><Reward Reward="Gold" Amount="150"/></EventRewards>
    <EventRewards TargetAmount="1"><Reward Reward="BoosterHand" Amount="2"/></EventRewards>
  </Event>
  <Event Id="BoomTime" Target="ColorChipRed" AutoGiveRewards="true">
    <Schedule Day="Saturday" Duration="24" EvenWeek="true"/><Schedule Day="Saturday" Duration="24" EvenWeek="false"/>
    <EventRewards TargetAmount="5"><Reward Reward="Gold" Amount="10"/></EventRewards>
    <EventRewards TargetAmount="10"><Reward Reward="MultiplierX2" Amount="15"/></EventRewards>
  </Event>
  <Event Id="DiscoParty" Target="ColorChipRed">
    <Schedule Day="Saturday" Duration="24" EvenWeek="true"/>
    <EventRewards TargetAmount="5"><Reward Reward="Gold" Amount="10"/></EventRewards>
  </Event>
  <Event Id="SpringFestival" Target="ColorChipRed">
    <Schedule Day="Sunday" Duration="24" EvenWeek="true"/><Schedule Day="Sunday" Duration="24" EvenWeek="false"/>
    <EventRewards TargetAmount="5"><Reward Reward="Gold" Amount="10"/></EventRewards>
  </Event>
</Events>)";

// Event ids here must match those in kEvents. The WildWest MaxPoints of 15 equals that event's
// TargetAmount. The action probabilities of each bot add up to 1, for instance 0.7 and 0.3 for its
// first bot.
const char* kBots = R"(<EventsBotsData>
  <EventBots EventID="WildWest" MaxPoints="15">
    <Bot LevelHard="1" ActionTime="3600"><Action Points="1" Probability="0.7"/><Action Range="1-3" Probability="0.3"/></Bot>
    <Bot LevelHard="2" ActionTime="1800"><Action Points="2" Probability="1"/></Bot>
  </EventBots>
  <EventBots EventID="KnightsTournament" MaxPoints="0">
    <Bot LevelHard="1" ActionTime="600"><Action Range="0-4" Probability="1"/></Bot>
  </EventBots>
</EventsBotsData>)";

// In both events the second step carries a PurchaseItemId in place of a reward. Those ids name
// items of kBank, so the two texts have to change together.
const char* kMoneyEvents = R"(<Events>
  <Event Id="GreatTreasure" UnlockLevel="3"><Schedule EvenWeek="true"/>
    <EventRewards><Reward Reward="Gold" Amount="100"/></EventRewards>
    <EventRewards PurchaseItemId="moneyeventpack1"/>
    <EventRewards><Reward Reward="BoosterHand" Amount="1"/></EventRewards>
  </Event>
  <Event Id="EpicTreasure"><Schedule EvenWeek="false"/>
    <EventRewards><Reward Reward="SpinPoint" Amount="1"/></EventRewards>
    <EventRewards PurchaseItemId="moneyeventpack2"/>
  </Event>
</Events>)";

// The item seasonpass1 lists no rewards on purpose of the flow: World::BankPurchase turns on the
// pass with a separate SeasonPassPurchased call after giving the item.
const char* kBank = R"(<BankData>
  <Item Id="moneypack1"><Reward Reward="Gold" Amount="1000"/><Reward Reward="Star" Amount="5"/></Item>
  <Item Id="moneyeventpack1"><Reward Reward="Gold" Amount="500"/><Reward Reward="BoosterHand" Amount="2"/></Item>
  <Item Id="moneyeventpack2"><Reward Reward="EndlessLives" Amount="60"/><Reward Reward="SpinPoint" Amount="3"/></Item>
  <Item Id="seasonpass1"/>
</BankData>)";

// Three steps, so the valid reward indexes are 0 to 2. The drivers draw indexes beyond that range
// as well, 0 to 3 in World and -1 to 4 in HandledRequests.
const char* kSeasonPass = R"(<SeasonPass>
  <SeasonPassReward MagicSticksCount="2"><FreeReward Reward="Gold" Amount="50"/><PaidReward Reward="Gold" Amount="100"/></SeasonPassReward>
  <SeasonPassReward MagicSticksCount="3"><FreeReward Reward="BoosterHand" Amount="1"/><PaidReward Reward="EndlessLives" Amount="30"/></SeasonPassReward>
  <SeasonPassReward MagicSticksCount="4"><FreeReward Reward="Star" Amount="1"/><PaidReward Reward="StartBonuses2" Amount="2"/></SeasonPassReward>
</SeasonPass>)";

// Seven daily items and four monthly ones. World indexes these lists by the position of a ready
// flag and counts in arrays of sizes 7 and 4, so adding an item means resizing readyDays_ and
// readyMonthly_ too.
const char* kDailyBonus = R"(<DailyBonusData>
  <Item><Content Type="Gold" Amount="100"/></Item><Item><Content Type="BoosterHammer" Amount="1"/></Item>
  <Item><Content Type="Gold" Amount="200"/></Item><Item><Content Type="SpinPoint" Amount="1"/></Item>
  <Item><Content Type="Gold" Amount="300"/></Item><Item><Content Type="StartBonuses3" Amount="1"/></Item>
  <Item><Content Type="EndlessLives" Amount="60"/><Content Type="Gold" Amount="500"/></Item>
  <MonthlyItem RewardDay="8"><Content Type="Gold" Amount="500"/></MonthlyItem>
  <MonthlyItem RewardDay="15"><Content Type="Star" Amount="2"/></MonthlyItem>
  <MonthlyItem RewardDay="22"><Content Type="Gold" Amount="800"/></MonthlyItem>
  <MonthlyItem RewardDay="30"><Content Type="MultiplierX2" Amount="60"/></MonthlyItem>
</DailyBonusData>)";

// The three offers hold one, three and two packs, which varies the number of slots created for
// them. The starter and triple offers have only conditions, while rescue is marked PendingOffer
// and has a trigger, which World::Offers imitates by chance.
const char* kOffers = R"(<OffersData>
  <Offer OfferID="starter" LifeTime="7200" Type="StartPack" Group="1" OrderInGroup="1">
    <OfferPacks><Pack ProductID="offerstartpack1"><Reward Reward="Gold" Amount="500"/><Reward Reward="BoosterHand" Amount="2"/></Pack></OfferPacks>
    <Conditions><LevelCondition MinLevel="3"/><OfferNotActiveCondition Group="1"/></Conditions>
  </Offer>
  <Offer OfferID="triple" LifeTime="3600" Type="ItemPack" Group="2" OrderInGroup="1">
    <OfferPacks>
      <Pack ProductID="offeritempack11"><Reward Reward="BoosterHammer" Amount="3"/></Pack>
      <Pack ProductID="offeritempack12"><Reward Reward="Gold" Amount="1500"/></Pack>
      <Pack ProductID="offeritempack21"><Reward Reward="StartBonuses1Endless" Amount="120"/></Pack>
    </OfferPacks>
    <Conditions><TimeSinceOfferStartCondition Group="2" TimeAgo="86400"/></Conditions>
  </Offer>
  <Offer OfferID="rescue" LifeTime="1800" Type="HelpPack" PendingOffer="true">
    <OfferPacks><Pack ProductID="HelpPack_1"><Reward Reward="Gold" Amount="900"/></Pack>
      <Pack ProductID="offeritempack22"><Reward Reward="EndlessLives" Amount="30"/></Pack></OfferPacks>
    <Conditions><OrCondition><NegativeCondition><HasPaymentsCondition/></NegativeCondition>
      <LastPaymentCondition TimeAgo="86400"/></OrCondition></Conditions>
    <Triggers><SpentAllMovesTrigger/></Triggers>
  </Offer>
</OffersData>)";

// The order of the packs matters: Spin adds to AttackAmount for index 0 and to RaidAmount for
// index 4, the places of AttackPoints and StealPoints here. The pool amounts add up to 10, and the
// Star pack starts with none.
const char* kWheel = R"(<WheelRewards>
  <Pack><Item><RewardType>AttackPoints</RewardType><Amount>1</Amount></Item><PoolAmount>1</PoolAmount></Pack>
  <Pack><Item><RewardType>Gold</RewardType><Amount>100</Amount></Item><PoolAmount>3</PoolAmount></Pack>
  <Pack><Item><RewardType>BoosterHand</RewardType><Amount>1</Amount></Item><PoolAmount>2</PoolAmount></Pack>
  <Pack><Item><RewardType>Star</RewardType><Amount>1</Amount></Item><PoolAmount>0</PoolAmount></Pack>
  <Pack><Item><RewardType>StealPoints</RewardType><Amount>1</Amount></Item><PoolAmount>1</PoolAmount></Pack>
  <Pack><Item><RewardType>EndlessLives</RewardType><Amount>15</Amount></Item><PoolAmount>1</PoolAmount></Pack>
  <Pack><Item><RewardType>SpinPoint</RewardType><Amount>1</Amount></Item><PoolAmount>1</PoolAmount></Pack>
  <Pack><Item><RewardType>Gold</RewardType><Amount>500</Amount></Item><PoolAmount>1</PoolAmount></Pack>
</WheelRewards>)";

// Builds the level table in code because it is regular: 30 ordinary levels with every fifth one
// hard (5, 10, up to 30), then two chest groups of 15 levels each. RandomProfile may start a
// player at level 40, past the end of the ordinary ones.
std::string MovesXml() {
  std::string xml = "<Moves>";
  for (int i = 1; i <= 30; ++i)
    xml += "<Moves Id=\"" + std::to_string(i) + "\" Moves=\"25\" Hard=\"" + (i % 5 == 0 ? "1" : "0") + "\"/>";
  for (int g = 1; g <= 2; ++g)
    for (int l = 1; l <= 15; ++l) {
      // The ids are zero-padded, from Chest_01_01 to Chest_02_15. LevelComplete recognises a chest
      // level by the word Chest inside the id, so that part must stay.
      char id[32];
      std::snprintf(id, sizeof id, "Chest_%02d_%02d", g, l);
      xml += std::string("<ChestMoves Id=\"") + id + "\" Moves=\"20\"/>";
    }
  return xml + "</Moves>";
}

// What may never happen, whatever the sequence.
void CheckProfileSound(const UserData& user, bool passEverBought, int maxMetaLevel) {
  // The ASSERT macros return only from the function they stand in, and need it to return void.
  // Callers therefore have to look at HasFatalFailure afterwards, or the loop would run on with a
  // broken profile.
  ASSERT_GE(user.Wallet->MoneyAmount, 0);
  ASSERT_GE(user.Wallet->StarsAmount, 0);
  const auto& b = *user.Boosters;
  for (int count : {b.HammerBooster, b.HandBooster, b.HorizontalLineBooster, b.VerticalLineBooster,
                    b.StartBonuses1Amount, b.StartBonuses2Amount, b.StartBonuses3Amount})
    ASSERT_GE(count, 0);
  ASSERT_GE(user.FortuneWheel->SpinsAmount, 0);
  // The pool is stored in the profile in an encoded form, so it goes through GetSpinsRewardsPool
  // before each pack's remaining count can be compared with zero.
  for (int pool : UserDataUtil::GetSpinsRewardsPool(user.FortuneWheel->SpinsRewardsPool)) ASSERT_GE(pool, 0);
  ASSERT_GE(user.Live->EnergyAmount, 0);
  ASSERT_LE(user.Live->EnergyAmount, UserDataUtil::kMaxLivesWithSeasonPass);
  // The lower bound holds only as long as no pass was ever bought. The flag stays on after the
  // pass itself has gone, so from the first purchase onwards only the higher bound above is
  // checked.
  if (!passEverBought) { ASSERT_LE(user.Live->EnergyAmount, UserDataUtil::kMaxLives); }
  if (user.UserSeasonPass) {
    ASSERT_GE(user.UserSeasonPass->Coins, 0);
    ASSERT_GE(user.UserSeasonPass->MagicSticks, 0);
    // Coins are capped at kSafeLimit only for a pass that is not purchased. A purchased one has no
    // upper bound here.
    if (!user.UserSeasonPass->Purchased) { ASSERT_LE(user.UserSeasonPass->Coins, SeasonPassUtil::kSafeLimit); }
  }
  // Five building slots are checked from above only, since RandomProfile deliberately writes some
  // negative levels. The 3 matches the longest price list in the buildingsPriceData text that
  // SetUp installs.
  for (int i = 0; i < 5; ++i) ASSERT_LE(BuildingsUtil::GetBuildingLevel(user, i), 3);
  ASSERT_GE(user.MetaLevel, 1);
  ASSERT_LE(user.MetaLevel, maxMetaLevel);

  // The profile reads back from its JSON, embedded lists included.
  const std::string text = Converter::Write(user);
  UserData back;
  std::string error;
  ASSERT_TRUE(Converter::Read(text, back, &error)) << error;
  // Writing the read copy again and comparing the texts catches a field that is lost or altered on
  // the way, which a successful Read alone would not show.
  ASSERT_EQ(Converter::Write(back), text);
  // The capture starts after the round trip, so the check below sees only what the following
  // getters log. Their results are dropped on purpose: the calls are made for the parsing they do.
  engine::LogCapture log(false);
  back.GetUserEvents();
  back.GetUserMoneyEvents();
  if (back.UserSeasonPass) back.UserSeasonPass->GetTakenFreeRewardsList();
  if (back.UserChestLevels) back.UserChestLevels->GetChestsRewards();
  // Asking for the first line is fine here because gtest evaluates the streamed message only when
  // the assertion fails, and then at least one line was logged.
  ASSERT_FALSE(log.Contains("Unreadable")) << log.Lines().front();
}


// Plays the part of the client on a bare profile: each step picks one action, calls the rule
// functions directly in a fixed order and notes every tracked payment under a key that may occur
// once. Time comes in through two functions, because the fixture's clock helpers are protected
// members of the test class.
class World {
 public:
  World(uint64_t seed, std::function<void(int64_t)> advance, std::function<int64_t()> now)
      : rng_(seed), advance_(std::move(advance)), now_(std::move(now)) {
    // These pointers refer to records held by the loaders. All configuration must be installed
    // before a World is built, and ForgetKeptRecords must not be called while it lives, or they
    // could point at dropped records.
    events_ = &EventsDataLoader::EventsData();
    money_ = &MoneyEventsDataLoader::MoneyEventsData();
    pass_ = &SeasonPassDataLoader::SeasonPassData();
    moves_ = &MovesDataLoader::MovesData();
    daily_ = &DailyBonusDataLoader::DailyBonusData();
    bots_ = &EventsBotsDataLoader::EventsBotsData();
    bank_ = BankDataLoader::BankData();
    wheel_ = FortuneWheelDataLoader::FortuneWheelData();
    maxMeta_ = XMLUtil::LoadXmlData<MaxMetaLevelData>("maxMetaLevel");
    // Has to come last, since it draws from rng_, reads the time through now_ and uses maxMeta_ to
    // bound the meta level.
    RandomProfile();
  }

  UserData user;

  // One draw picks one of 19 cases. Starting and completing a level own two cases each, so each
  // comes up about twice as often as any other action.
  void Step() {
    switch (Pick(19)) {
      case 0: Wait(); break;
      case 1: Reward(); break;
      case 2: Boosters(); break;
      case 3:
      case 4: LevelStart(); break;
      case 5:
      case 6: LevelComplete(); break;
      case 7: UserDataUtil::UpdateLiveTimer(user); break;
      case 8: ActivateSomeEvent(); break;
      case 9: TakeSomeEventReward(); break;
      case 10: Leaderboard(); break;
      case 11: TakeMoneyStep(); break;
      case 12: SeasonPass(); break;
      case 13: DailyBonus(); break;
      case 14: Spin(); break;
      case 15: Build(); break;
      case 16: ChestReward(); break;
      case 17: Offers(); break;
      case 18: BankPurchase(); break;
    }
    // Runs after every action so that a restart caused by this step is counted before the next
    // step builds a payment key.
    Observe();
  }

  // The scoped trace adds the step number to each failure reported from the shared check, which
  // has no idea of steps itself.
  void CheckInvariants(int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    CheckProfileSound(user, passEverBought_, maxMeta_.MaxMetaLevel);
  }
  std::string duplicate;  // the first reward paid twice, if any
  int paidSteps = 0;

 private:
  // Gives 0 to n - 1, so n must be at least 1; callers return early on an empty list. The
  // generator is separate from engine::Random, which the tests seed with the same value. The
  // standard leaves the distribution's algorithm open, so one seed can give different sequences
  // with different standard libraries.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  int64_t Now() const { return now_(); }

  // A set refuses a key it already holds, which is how a second payment shows. Only the first such
  // key is kept for the report, while paidSteps counts each call. A key must name the run or
  // window as well as the step, or a legitimate reward of a later run would look like a repeat.
  void Paid(const std::string& key) {
    ++paidSteps;
    if (!ledger_.insert(key).second && duplicate.empty()) duplicate = key;
  }

  // Starts from a profile in mid-game instead of a fresh one, so that the rules meet varied
  // levels, balances and buildings from the first step.
  void RandomProfile() {
    user.GameLevel = 1 + Pick(40);
    user.MetaLevel = 1 + Pick(maxMeta_.MaxMetaLevel);
    user.Wallet->MoneyAmount = Pick(5000);
    user.Wallet->StarsAmount = Pick(30);
    user.Live->EnergyAmount = Pick(6);
    // The amount drawn is 0 to 5. Below 5 the refill timer has to be running, as it would be after
    // lives were spent in play.
    if (user.Live->EnergyAmount < 5) UserDataUtil::StartLifeTimerIfNeeded(user);
    user.Boosters->HammerBooster = Pick(5);
    user.Boosters->StartBonuses2Amount = Pick(5);
    user.UserStat->AttackAmount = Pick(2);
    user.DailyBonus->DailyBonusCurrentDay = Pick(7);
    // Records the rules have no event for: one of no known family, one since removed.
    UserEventData mystery, removed;
    mystery.Id = "Mystery";
    mystery.State = EventState::Active;
    mystery.EndTime = Now() + kDay;
    removed.Id = "AristocratTreasure";
    removed.State = EventState::Available;
    removed.EndTime = Now() + 2 * kDay;
    user.SetUserEvents({mystery, removed});
    const int max = BuildingsUtil::GetBuildingMaxLevel(user.MetaLevel);
    for (int i = 0; i < BuildingsUtil::GetBuildingsAmount(user.MetaLevel); ++i)
      BuildingsUtil::SetBuildingLevel(user, i, Pick(max + 1) * (Chance(10) ? -1 : 1));
  }

  void Wait() {
    // From one minute to three days, so that timers, daily flags and event windows are crossed
    // both in small steps and in jumps over several at once. Up to 999 extra milliseconds keep the
    // clock off round values.
    static const int64_t spans[] = {kMinute, 17 * kMinute, kHour, 5 * kHour, kDay + kMinute, 3 * kDay};
    advance_(spans[Pick(6)] + Pick(1000));
  }

  void Reward() {
    // Drawing from the enum's name table means that a reward type added to that table is tried
    // here without a change. The amount runs from 0 to 119, so an empty reward occurs too.
    const auto& table = engine::EnumNames<RewardType>::table;
    const RewardType type = table[static_cast<size_t>(Pick(static_cast<int>(std::size(table))))].first;
    UserDataUtil::GiveReward(user, RewardData{type, Pick(120)});
  }

  void Boosters() {
    // Arguments go past both ends on purpose: booster types from -1 to 4 with amounts from -4 to
    // 2, and below that start bonuses from -1 to 3 with amounts from -3 to 2. The lean towards
    // negative amounts presses on the rule that no count drops below zero.
    UserDataUtil::AddBooster(user, static_cast<BoosterType>(Pick(6) - 1), Pick(7) - 4);
    UserDataUtil::AddStartBonusesAmount(user, Pick(5) - 1, Pick(6) - 3);
  }

  void LevelStart() {
    UserLive& live = *user.Live;
    // Zero means that no endless lives are running, so the level costs a life. Without a life the
    // attempt ends here and nothing else is updated. The timer starts after the life is taken,
    // because the need for it depends on the new amount.
    if (live.EndlessLiveEndTime == 0) {
      if (live.EnergyAmount < 1) return;
      live.EnergyAmount -= 1;
      UserDataUtil::StartLifeTimerIfNeeded(user);
    }
    for (int i = 0; i < 3; ++i)
      if (Chance(30)) UserDataUtil::AddStartBonusesAmount(user, i, -1);
    EventsUtil::UpdateEvents(*events_, user);
    ObserveEvents();
    SeasonPassUtil::UpdateSeasonPass(user);
    OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), user);
  }

  void LevelComplete() {
    UserLive& live = *user.Live;
    // Returns the life that LevelStart took. A completion can also be drawn with no start before
    // it, or under endless lives, so the amount is cut to the current maximum, and at the maximum
    // the refill time is cleared.
    live.EnergyAmount += 1;
    if (live.EnergyAmount >= UserDataUtil::GetMaxLives(user)) {
      live.EnergyAmount = UserDataUtil::GetMaxLives(user);
      live.AddEnergyTime = 0;
    }
    // Read before anything below moves the player on. The same id decides the gold, 40 for a hard
    // level and 20 otherwise, and whether the chest progress or GameLevel advances.
    const std::string levelId = UserDataUtil::GetLevelIdToRun(user);
    UserDataUtil::GiveReward(user, {RewardType::Gold, LevelsUtils::LevelIsHard(levelId, *moves_) ? 40 : 20});
    if (levelId.find("Chest") != std::string::npos) {
      ChestLevelsUtil::IncreaseChestLevel(*moves_, user);
      ChestLevelsUtil::AddKeyChestLevels(*moves_, user);
    } else {
      user.GameLevel += 1;
      UserDataUtil::GiveReward(user, {RewardType::Star, 1});
    }
    for (auto e : user.GetUserEvents())
      if (*e.Id == "KnightsTournament" && e.State == EventState::Available)
        EventsUtil::ActivateEvent(*events_, user, "KnightsTournament");
    const bool x2 = Now() < user.Boosters->EndlessMultiplierX2;
    const std::map<EventEntityType, int> counter = {{EventEntityType::ColorChipRed, Pick(6)},
                                                    {EventEntityType::ColorChipBlue, Pick(3)},
                                                    {EventEntityType::LevelComplete, 1},
                                                    {EventEntityType::BonusInit, Pick(3)}};
    std::vector<EventEntitiesData> entities;
    // Takes the still empty entities list by name, and the season pass reads that list further
    // down for its magic sticks, so the count has to come before AddMagicSticksOnLevelComplete.
    EventsUtil::Count(*events_, user, &counter, entities, x2, true);
    EventsUtil::UpdateEvents(*events_, user);
    // Must stand between UpdateEvents and AutoGiveRewards. If the update restarts an event, its
    // run number has to rise first; otherwise step 0 of the new run would get the key of the old
    // one, such as event/BoomTime#0/step0, and be reported as a repeat.
    ObserveEvents();
    std::vector<EventRewardsData> paid;
    EventsUtil::AutoGiveRewards(*events_, user, paid);
    for (const auto& e : paid)
      for (const auto& item : *e.Rewards) Paid(EventKey(*e.EventId) + "/step" + std::to_string(item.RewardIndex));
    MoneyEventsUtil::UpdateMoneyEvents(*money_, user);
    SeasonPassUtil::AddMagicSticksOnLevelComplete(user, entities, x2);
    SeasonPassUtil::UpdateSeasonPass(user);
    ChestLevelsUtil::UpdateChestLevels(*moves_, user, false);
    SeasonPassUtil::MagicSticksToGold(*pass_, user);
    OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), user);
  }

  // Activates a random record, then fills in the opponents of a competition as a separate action,
  // because the records hold none until someone supplies them.
  void ActivateSomeEvent() {
    auto list = user.GetUserEvents();
    if (list.empty()) return;
    const std::string id = *list[static_cast<size_t>(Pick(static_cast<int>(list.size())))].Id;
    EventsUtil::ActivateEvent(*events_, user, id);
    const EventData* event = EventsUtil::GetEvent(*events_, id);
    auto record = user.GetUserEvent(id);
    // Leaves out records with no configuration (the two odd ones from RandomProfile),
    // single-player events, activations that did not take effect, and competitions that already
    // have opponents, which must keep their scores.
    if (!event || event->players < 2 || record->State != EventState::Active || record->EventOpponentsData) return;
    record->EventOpponentsData.emplace();
    if (EventsBotsUtil::HasBotsConfigForEvent(*bots_, id)) {
      const auto losses = user.UserStat->GetEventsLostStat();
      auto it = losses.find(id);
      // Three or more recorded losses in this event switch to the weak bots. The losses come from
      // UpdateLossStatistics in TakeSomeEventReward. In both cases the list gets one opponent
      // fewer than players, to leave room for the user.
      if (it != losses.end() && it->second >= 3)
        EventsBotsUtil::FillWeakOpponentsDataBots(*bots_, user, *record->EventOpponentsData, event->players - 1, id);
      else
        EventsBotsUtil::FillRandomOpponentsDataBots(*bots_, user, *record->EventOpponentsData, event->players - 1, id);
    } else {
      // Regatta has 3 players, so it gets opponents 1 and 2, with every other number at zero.
      for (int i = 1; i < event->players; ++i) record->EventOpponentsData->push_back({i, 0, 0, 0, 0, 0, {}});
    }
    // The record is a copy, so the opponents reach the profile only through this call.
    user.SetUserEvent(*record);
  }

  void Leaderboard() {
    for (auto record : user.GetUserEvents()) {
      if (!record.EventOpponentsData || !EventsBotsUtil::HasBotsConfigForEvent(*bots_, *record.Id)) continue;
      EventsBotsUtil::UpdateBotsState(*bots_, user, *record.EventOpponentsData, *record.Id, record.EndTime);
      user.SetUserEvent(record);
    }
  }

  void TakeSomeEventReward() {
    auto list = user.GetUserEvents();
    if (list.empty()) return;
    // Copied before the reward is taken, because taking it may move CurrentRewardIndex on, and the
    // payment key needs the index of the step that was paid.
    const UserEventData before = list[static_cast<size_t>(Pick(static_cast<int>(list.size())))];
    const std::string id = *before.Id;
    const EventData* event = EventsUtil::GetEvent(*events_, id);
    // The client offers a reward only when the event needs the player.
    if (!EventsUtil::UserInteractionNeeded(*events_, before, user) && !Chance(20)) return;
    // Places run from 1 to 6, while the largest competition has 5 players, so a place outside the
    // table is tried too.
    const int place = 1 + Pick(6);
    if (event && event->players > 1 && EventsBotsUtil::HasBotsConfigForEvent(*bots_, id))
      EventsUtil::UpdateLossStatistics(*events_, user, id, place);
    auto answer = EventsUtil::TakeEventReward(*events_, user, id, place);
    if (answer.Code != 200 || answer.Rewards->empty()) return;
    // A competition pays once per run, whatever the place, so its key has no step. For example
    // event/WildWest#0/place may occur once, while ShootingRange may be paid for step0 and step1
    // of the same run.
    if (event->players > 1)
      Paid(EventKey(id) + "/place");
    else
      Paid(EventKey(id) + "/step" + std::to_string(before.CurrentRewardIndex));
  }

  void TakeMoneyStep() {
    for (const auto& e : money_->events) {
      // Fetched before the call, so the key holds the window and step as they were when the reward
      // was asked for. The end time tells one occurrence of the event from the next.
      auto record = user.GetUserMoneyEvent(e.id);
      if (!record) continue;
      auto answer = MoneyEventsUtil::TakeMoneyEventReward(*money_, user, e.id);
      if (answer.Code == 200 && !answer.Rewards->empty())
        Paid("money/" + e.id + "@" + std::to_string(record->EndTime) + "/" + std::to_string(record->CurrentRewardIndex));
    }
  }

  void SeasonPass() {
    auto& pass = user.UserSeasonPass;
    if (!pass) return;
    // Both lists are copied before any action, since pass refers to the live profile and the
    // take-all case finds what was paid by comparing the lists before and after.
    const auto free = pass->GetTakenFreeRewardsList();
    const auto paid = pass->GetTakenPaidRewardsList();
    const std::string instance = "pass@" + std::to_string(pass->EndTime);
    switch (Pick(5)) {
      case 0: {
        // Index 3 lies one past the three configured steps. Repeated draws of the same index also
        // try to take a step twice; only an answer of 200 is entered as a payment.
        const int index = Pick(4);
        const bool isFree = Chance(50);
        if (SeasonPassUtil::SeasonPassTakeReward(*pass_, user, index, isFree).Code == 200)
          Paid(instance + (isFree ? "/free" : "/paid") + std::to_string(index));
        break;
      }
      case 1: SeasonPassUtil::SeasonPassTakeSafe(user); break;
      case 2:
        if (SeasonPassUtil::SeasonPassTakeAllRewards(*pass_, user).Code == 200) {
          // Only indexes missing from the earlier list count as paid now. If steps 0 and 1 were
          // taken before and the list now holds 0, 1 and 2, only free2 is entered.
          for (int i : pass->GetTakenFreeRewardsList())
            if (std::find(free.begin(), free.end(), i) == free.end()) Paid(instance + "/free" + std::to_string(i));
          for (int i : pass->GetTakenPaidRewardsList())
            if (std::find(paid.begin(), paid.end(), i) == paid.end()) Paid(instance + "/paid" + std::to_string(i));
          pass->State = static_cast<int>(SeasonPassState::Complete);  // what the completion request does
        }
        break;
      case 3:
        if (pass->State == static_cast<int>(SeasonPassState::Available)) pass->State = 1;
        break;
      case 4:
        // A pass is bought rarely and only before its end time, so that long stretches of the run
        // test the limits of an unpaid pass.
        if (Chance(20) && pass->EndTime >= Now()) {
          SeasonPassUtil::SeasonPassPurchased(user);
          passEverBought_ = true;
        }
        break;
    }
  }

  // A day's reward is due once for every time a timer step turns its flag on.
  void DailyTimers(bool force) {
    const auto days = DailyBonusUtil::GetReadyRewards(user);
    const auto months = DailyBonusUtil::GetReadyMonthlyRewards(user);
    DailyBonusUtil::UpdateDailyRewardTimer(user, force);
    DailyBonusUtil::UpdateMonthlyRewardTimer(user, force);
    const auto daysAfter = DailyBonusUtil::GetReadyRewards(user);
    const auto monthsAfter = DailyBonusUtil::GetReadyMonthlyRewards(user);
    for (size_t d = 0; d < days.size(); ++d)
      if (days[d] != 1 && daysAfter[d] == 1) readyDays_[d] += 1;
    for (size_t m = 0; m < months.size(); ++m)
      if (months[m] != 1 && monthsAfter[m] == 1) readyMonthly_[m] += 1;
  }

  // Half of the calls only move the timers on; the other half force them and then collect every
  // ready reward. Both go through DailyTimers, so that no flag raised here escapes the count.
  void DailyBonus() {
    if (Chance(50)) {
      DailyTimers(false);
      return;
    }
    DailyTimers(true);
    const auto flags = DailyBonusUtil::GetReadyRewards(user);
    for (size_t d = 0; d < flags.size(); ++d) {
      if (flags[d] != 1) continue;
      // The daily rules keep only flags, so the content is paid here from the configuration and
      // the flag is cleared by hand right after it, which stops the next collection from paying
      // the day again.
      for (const auto& c : daily_->items[d].content) UserDataUtil::GiveReward(user, {c.type, c.amount});
      DailyBonusUtil::SetReadyReward(user, static_cast<int>(d), 0);
      // Exactly one raised flag must stand behind each payment. A count of 0 means the day was
      // ready without a seen change, and 2 means it was raised twice since the last payment. Days
      // use this counter in place of the ledger because the same day comes round again
      // legitimately.
      if (readyDays_[d] != 1) duplicate = duplicate.empty() ? "daily day " + std::to_string(d) : duplicate;
      readyDays_[d] = 0;
      ++paidSteps;
    }
    const auto monthly = DailyBonusUtil::GetReadyMonthlyRewards(user);
    for (size_t m = 0; m < monthly.size(); ++m) {
      if (monthly[m] != 1) continue;
      for (const auto& c : daily_->monthlyItems[m].content) UserDataUtil::GiveReward(user, {c.type, c.amount});
      DailyBonusUtil::SetMonthlyReadyReward(user, static_cast<int>(m), 0);
      if (readyMonthly_[m] != 1) duplicate = duplicate.empty() ? "monthly " + std::to_string(m) : duplicate;
      readyMonthly_[m] = 0;
      ++paidSteps;
    }
  }

  void Spin() {
    if (Chance(30)) user.FortuneWheel->SpinsAmount += 1;
    if (user.FortuneWheel->SpinsAmount < 1) return;
    // The spin is spent before the draw. Below, the assertions end only this function on a bad
    // index, before it is used on the packs; the test loop notices the failure after Step.
    user.FortuneWheel->SpinsAmount -= 1;
    const int index = UserDataUtil::GetSpinRewardIndex(user, wheel_);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(wheel_.packs.size()));
    for (const auto& item : wheel_.packs[static_cast<size_t>(index)].items)
      UserDataUtil::GiveReward(user, {item.reward, item.amount});
    // The two packs that stand for attacks and raids in kWheel also raise their own counters here,
    // besides going through GiveReward.
    if (index == 0) user.UserStat->AttackAmount += 1;
    if (index == 4) user.UserStat->RaidAmount += 1;
  }

  void Build() {
    if (Chance(10)) UserDataUtil::FixBuildings(user);
    const int index = Pick(5);
    const int level = BuildingsUtil::GetBuildingLevel(user, index);
    if (level >= BuildingsUtil::GetMaxBuildingLevel(user.MetaLevel)) return;
    const int price =
        BuildingsUtil::GetBuildingPrice(BuildingsPriceDataLoader::BuildingsPriceData(), user.MetaLevel - 1, level + 1);
    if (user.Wallet->StarsAmount < price) return;
    user.Wallet->StarsAmount -= price;
    BuildingsUtil::SetBuildingLevel(user, index, level + 1);
    // Called after each purchase, because the last building may complete the location. maxMeta_ is
    // handed over as the limit that CheckProfileSound later holds MetaLevel to.
    UserDataUtil::LevelComplete(user, maxMeta_);
  }

  void ChestReward() {
    auto& chest = user.UserChestLevels;
    if (!chest) return;
    auto waiting = chest->GetRewardForGiven();
    if (!waiting) return;
    for (const auto& r : *waiting) UserDataUtil::GiveReward(user, r);
    // Clearing the stored text marks the reward as given; without it the next call would pay it
    // again. The key joins the chest window's end time and the key count, so two payments with the
    // same number of keys in one window count as a repeat.
    chest->RewardForGiven = std::string();
    Paid("chest@" + std::to_string(chest->EndTime) + "/keys" + std::to_string(chest->KeysAmount));
  }

  void Offers() {
    auto lists = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), user);
    std::vector<Offer> startable = lists.readyToStart;
    if (Chance(30)) startable.insert(startable.end(), lists.pending.begin(), lists.pending.end());  // a trigger fired
    if (!startable.empty() && Chance(50)) {
      const Offer& offer = startable[static_cast<size_t>(Pick(static_cast<int>(startable.size())))];
      auto& offers = *user.UserOffers;
      auto it = std::find_if(offers.begin(), offers.end(), [&](const UserOffer& o) { return o.OfferId == offer.offerID; });
      // An offer that ran before reuses its record, which keeps one record for each offer id.
      // Every field is then set again, so nothing of the earlier run remains.
      if (it == offers.end()) it = offers.insert(offers.end(), UserOffer{});
      it->OfferId = offer.offerID;
      it->StartTime = Now();
      it->EndTime = Now() + TimeUtil::UnixTimeToTimeToMilliseconds(offer.lifeTime);
      it->OfferGroup = offer.group;
      it->OfferOrder = offer.orderInGroup;
      it->Type = std::string(EnumName(offer.type));
      it->State = static_cast<int>(SpecialOfferState::Active);
      it->LastChanceUsed = false;
      // The old slots go first, then one slot is made for each pack, three in the case of triple.
      // The purchase part below relies on slot number and pack number being the same.
      it->SlotsState.clear();
      OffersUtil::CreateSlots(*it, static_cast<int>(offer.offerPacks->offerPacks.size()));
      // Numbers the starts of each offer, so that buying slot 0 again after a new start gives
      // offer/triple#2/slot0 and not a repeat of #1.
      offerStarts_[offer.offerID] += 1;
      return;
    }
    // Buy an available slot of an active offer.
    for (auto& o : *user.UserOffers) {
      if (o.State != static_cast<int>(SpecialOfferState::Active) || !Chance(50)) continue;
      const Offer* offer = OffersUtil::GetOfferData(OffersDataLoader::OffersData(), o.OfferId);
      auto slots = o.GetSlotsStates();
      ASSERT_EQ(slots.size(), offer->offerPacks->offerPacks.size()) << o.OfferId;
      const int slot = Pick(static_cast<int>(slots.size()));
      // Zero is a slot still for sale and 1 a bought one. A bought slot passes the turn to the
      // next offer, and after one purchase the loop ends.
      if (slots[static_cast<size_t>(slot)] != 0) continue;
      slots[static_cast<size_t>(slot)] = 1;
      o.SetSlotStates(slots);
      const Pack& pack = offer->offerPacks->offerPacks[static_cast<size_t>(slot)];
      UserPaymentData payment;
      payment.PaymentAmount = BankUtil::GetItemPrice(pack.productID);
      payment.PaymentTime = Now();
      // The payment has to be recorded, not just rewarded: the rescue offer has conditions on
      // whether and when the user last paid.
      user.PaymentsData->push_back(payment);
      for (const auto& r : pack.rewards) UserDataUtil::GiveReward(user, r);
      Paid("offer/" + o.OfferId + "#" + std::to_string(offerStarts_[o.OfferId]) + "/slot" + std::to_string(slot));
      break;
    }
  }

  // Purchases are not entered in the ledger, because buying the same item twice is meant to pay
  // twice. Only the soundness of the profile is checked for them.
  void BankPurchase() {
    const auto& item = bank_.items[static_cast<size_t>(Pick(static_cast<int>(bank_.items.size())))];
    UserDataUtil::GiveBankDataItem(*money_, user, item);
    if (item.itemId == "seasonpass1" && user.UserSeasonPass) {
      SeasonPassUtil::SeasonPassPurchased(user);
      passEverBought_ = true;
    }
    UserPaymentData payment;
    payment.PaymentAmount = BankUtil::GetItemPrice(item.itemId);
    payment.PaymentTime = Now();
    user.PaymentsData->push_back(payment);
  }

  // A record seen starting afresh (after being complete, or counters going back) is a new run.
  std::string EventKey(const std::string& id) { return "event/" + id + "#" + std::to_string(eventRuns_[id]); }

  void Observe() { ObserveEvents(); }

  void ObserveEvents() {
    for (const auto& e : user.GetUserEvents()) {
      // The first look at an id creates an entry with known off, so it never counts as a restart
      // and the runs of each event start at 0.
      auto& seen = seenEvents_[*e.Id];
      const bool fresh = !seen.known || (seen.state == EventState::Complete && e.State != EventState::Complete) ||
                         (seen.state == EventState::Active && e.State == EventState::Available) ||
                         e.ShareCounter < seen.share || e.CurrentRewardIndex < seen.index;
      // For example, a record that goes from Complete to Active moves the run from 0 to 1, and its
      // steps may be paid again under keys with #1.
      if (fresh && seen.known) eventRuns_[*e.Id] += 1;
      seen = {true, e.State, e.ShareCounter, e.CurrentRewardIndex};
    }
  }

  struct SeenEvent {
    bool known = false;
    EventState state = EventState::Available;
    int share = 0, index = 0;
  };

  std::mt19937_64 rng_;
  std::function<void(int64_t)> advance_;
  std::function<int64_t()> now_;
  const EventsData* events_;
  const MoneyEventsData* money_;
  const SeasonPassData* pass_;
  const MovesData* moves_;
  const DailyBonusData* daily_;
  const EventsBotsData* bots_;
  BankData bank_;
  FortuneWheelsRewardsData wheel_;
  MaxMetaLevelData maxMeta_;
  std::set<std::string> ledger_;
  std::map<std::string, int> eventRuns_;
  std::map<std::string, SeenEvent> seenEvents_;
  std::map<std::string, int> offerStarts_;
  // One counter for each daily item and each monthly item of kDailyBonus, holding how often the
  // flag was raised since the last payment.
  std::array<int, 7> readyDays_{};
  std::array<int, 4> readyMonthly_{};
  bool passEverBought_ = false;
};

class RulesPropertyTest : public RulesTest, public ::testing::WithParamInterface<uint64_t> {
 protected:
  // The base class must run first, since it empties the XML cache and would wipe the texts added
  // here. AddToCache alone keeps records parsed earlier, so one ForgetKeptRecords after the last
  // text makes the loaders read the new ones.
  void SetUp() override {
    RulesTest::SetUp();
    XMLUtil::AddToCache("eventsData", kEvents);
    XMLUtil::AddToCache("eventsBotsData", kBots);
    XMLUtil::AddToCache("moneyEventsData", kMoneyEvents);
    XMLUtil::AddToCache("bankData", kBank);
    XMLUtil::AddToCache("seasonPassData", kSeasonPass);
    XMLUtil::AddToCache("dailyBonusData", kDailyBonus);
    XMLUtil::AddToCache("offersData", kOffers);
    XMLUtil::AddToCache("fortuneWheelRewardsData", kWheel);
    XMLUtil::AddToCache("movesData", MovesXml());
    XMLUtil::AddToCache("maxMetaLevel", R"(<MaxMetaLevelData MaxMetaLevel="3"/>)");
    XMLUtil::AddToCache("buildingsPriceData",
                        "<BuildingsPrice><Location><Price>2</Price><Price>4</Price></Location>"
                        "<Location><Price>3</Price><Price>5</Price><Price>8</Price></Location></BuildingsPrice>");
    ForgetKeptRecords();
  }
};

TEST_P(RulesPropertyTest, RandomRuleSequencesKeepTheProfileSound) {
  const uint64_t seed = GetParam();
  engine::Random::Seed(seed);
  // Moves the start by up to 96 times 7 hours from Monday, 1 January 2024, so seeds begin at
  // different weekdays and hours. Seed 2024 leaves 84, that is 588 hours or 24.5 days, and starts
  // on 25 January at noon.
  SetNow(Utc(2024, 1, 1) + static_cast<int64_t>(seed % 97) * 7 * kHour);
  engine::LogCapture quiet(false);  // unknown events are logged on purpose
  World world(
      seed, [this](int64_t ms) { Advance(ms); }, [this] { return Now(); });
  constexpr int kSteps = 1500;
  for (int step = 0; step < kSteps; ++step) {
    world.Step();
    // Checked right after the step because an assertion inside it, as in Spin or Offers, only
    // leaves that method. The second check below does the same for the invariants.
    ASSERT_FALSE(HasFatalFailure());
    world.CheckInvariants(step);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(world.duplicate, "") << "paid twice at step " << step;
  }
  // The sequence really exercised the reward paths.
  EXPECT_GT(world.paidSteps, 20);
  EXPECT_GT(world.user.GameLevel, 1);
}

// Each seed runs both tests of this suite, twelve runs in all. The seed fixes the start time, the
// driver's choices and the draws inside the rules, so a failure can be repeated by its parameter.
INSTANTIATE_TEST_SUITE_P(Seeds, RulesPropertyTest, ::testing::Values(1u, 3u, 5u, 7u, 2024u, 99991u));


// The same promises with the real handlers in their own order: random requests through the
// in-process server, amounts drawn from both sides of zero.
class HandledRequests {
 public:
  // Keeps a reference to the server, which must outlive this object. All profile changes go
  // through it; the class only reads the stored profile back.
  HandledRequests(uint64_t seed, LocalServerImpl& server, std::function<void(int64_t)> advance)
      : rng_(seed), server_(server), advance_(std::move(advance)) {}

  void Step() {
    static const char* kEventIds[] = {"FasterThenRocket", "ShootingRange", "WildWest", "Regatta",
                                      "KnightsTournament", "BoomTime", "DiscoParty", "Mystery"};
    // Mystery is the one id without an entry in kEvents, so requests for an unknown event are part
    // of the mix.
    const std::string eventId = kEventIds[Pick(8)];
    switch (Pick(24)) {
      // Moves time by 0 to 4,319 whole minutes, just under three days.
      case 0: advance_(std::int64_t{Pick(3 * 24 * 60)} * kMinute); break;
      case 1: Ask("login"); break;
      case 2:
      case 3: Ask("level_start"); break;
      case 4:
      case 5: {
        FormData f{{"event_entities", Entities()}};
        if (Chance(30)) f.Set("bonus_amount", Amount());
        Ask("level_complete", f);
        break;
      }
      case 6: Ask("level_bonus", {{"level_bonus", Amount()}, {"event_entities", Entities()}}); break;
      case 7: Ask("level_complete_rewarded_video", {{"level_reward", Amount()}}); break;
      // The numbers sent here and in the cases around it start below zero, booster from -1 to 6
      // for instance, so that the handlers meet values outside the valid range.
      case 8: Buy("buy_booster", {{"booster", std::int64_t{Pick(8) - 1}}}); break;
      case 9: Ask("use_booster", {{"used_booster", std::int64_t{Pick(7) - 1}}}); break;
      case 10: Buy("buy_continue_moves", {{"continue_counter", std::int64_t{Pick(9) - 3}}}); break;
      case 11: Buy("buy_lives", {}); break;
      case 12: Ask("event_activation", {{"eventId", eventId}}); break;
      case 13: TakeEventReward(eventId); break;
      case 14: Ask("get_event_leaderboard", {{"eventId", eventId}}); break;
      case 15: SeasonPass(); break;
      case 16: Ask(Chance(50) ? "take_daily_bonus" : "update_daily_reward_timer"); break;
      case 17: Ask("roll_fortune_wheel"); break;
      case 18: Ask("build", {{"buildingIndex", std::int64_t{Pick(7) - 1}}}); break;
      case 19: Ask(Chance(50) ? "chest_levels_get_reward" : "chest_levels_unlock"); break;
      case 20: Ask("update_live_timer"); break;
      case 21: {
        // Pairs an endpoint with the name of the field that carries its amount, since the handlers
        // do not share one name.
        static const char* kCheats[][2] = {{"cheat_add_money", "moneyAmount"},
                                           {"cheat_add_stars", "moneyAmount"},
                                           {"cheat_add_spins", "spinsAmount"},
                                           {"give_endless_lives", "minutes"},
                                           {"cheat_add_event_amount", "amount"}};
        const auto& cheat = kCheats[Pick(5)];
        Ask(cheat[0], {{cheat[1], Amount()}, {"eventId", eventId}});
        break;
      }
      case 22: {
        // The first four are items of kBank; the last is not in it, which tries a purchase of an
        // unknown item.
        static const char* kItems[] = {"moneypack1", "moneyeventpack1", "moneyeventpack2", "seasonpass1", "nope"};
        Ask("androidpay", {{"itemId", kItems[Pick(5)]}});
        break;
      }
      // Lengths from -2 to 7 days, so a pass can be started that is already over or has no length.
      case 23: Ask("cheat_start_season_pass", {{"duration", static_cast<double>(Pick(10) - 2) * kDay}}); break;
    }
    // Loads what the server stored, so the checks see the saved profile and not one held in memory
    // by the driver. The purchase flag is taken from it too, because a request to buy may be
    // turned down.
    user = server_.Load();
    if (user.UserSeasonPass && user.UserSeasonPass->Purchased) passEverBought = true;
  }

  UserData user;
  bool passEverBought = false;
  std::string duplicate;
  int paidSteps = 0, answered = 0;
  std::string last;  // the latest endpoint asked

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Pick(100) < percent; }
  // Mostly small, sometimes negative, now and then at the ends of the range.
  std::int64_t Amount() {
    switch (Pick(10)) {
      // One draw in ten gives an end of the int range, where adding to or negating the value would
      // overflow an int. Three in ten give 0 down to -4999, and the rest 0 to 499.
      case 0: return Chance(50) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
      case 1:
      case 2:
      case 3: return -Pick(5000);
      default: return Pick(500);
    }
  }
  // Written by hand as JSON, so that counts may be negative: red chips run from -4 to 7, blue from
  // -2 to 3 and BonusInit from -2 to 2.
  std::string Entities() {
    return "{\"ColorChipRed\":" + std::to_string(Pick(12) - 4) + ",\"ColorChipBlue\":" + std::to_string(Pick(6) - 2) +
           ",\"LevelComplete\":1,\"BonusInit\":" + std::to_string(Pick(5) - 2) + "}";
  }
  int Ask(const std::string& endpoint, const FormData& fields = {}) {
    // Set before the call, so that a failure inside it is already traced to the right endpoint.
    last = endpoint;
    const std::optional<std::string> text = server_.Handle(endpoint, fields);
    // EXPECT is used because ASSERT cannot return from a function with a result. Every endpoint
    // asked must give some text; a text that does not read as an APIMessage yields -1 and is left
    // out of answered.
    EXPECT_TRUE(text) << endpoint;
    APIMessage a;
    if (!text || !Converter::Read(*text, a)) return -1;
    ++answered;
    return a.Code;
  }
  void Paid(const std::string& key) {
    ++paidSteps;
    if (!ledger_.insert(key).second && duplicate.empty()) duplicate = key;
  }
  // The purchase handlers leave the balance check to their callers: post only with the
  // dearest price (3,900) in the wallet.
  void Buy(const std::string& endpoint, const FormData& fields) {
    const UserData p = server_.Load();
    if (p.Wallet && p.Wallet->MoneyAmount >= 3900) Ask(endpoint, fields);
  }
  void TakeEventReward(const std::string& id) {
    const auto before = server_.Load().GetUserEvent(id);
    // Calls the server directly, as the rewards in the answer are needed and Ask hands back only
    // the code. An answer without rewards is no payment, even with code 200.
    const std::optional<std::string> text =
        server_.Handle("event_take_reward", {{"eventId", id}, {"place", std::int64_t{Pick(9) - 2}}});
    APITakeEventRewardMessage a;
    if (!before || !text || !Converter::Read(*text, a) || a.Code != 200 || !a.Rewards || a.Rewards->empty()) return;
    const EventData* event = EventsUtil::GetEvent(EventsDataLoader::EventsData(), id);
    const bool competition = event && event->players > 1;
    // A restartable event starts again in the same window once Complete: a new run, with
    // rewards of its own.
    const std::string instance = id + "@" + std::to_string(before->EndTime);
    int& run = runs_[instance];
    // The erase gives 1 only if this window was seen Complete after an earlier payment, and then
    // the new payment belongs to the next run. Its keys change from #0 to #1, so step0 may be paid
    // again once.
    if (completed_.erase(instance)) ++run;
    Paid(instance + "#" + std::to_string(run) +
         (competition ? std::string("/place") : "/step" + std::to_string(before->CurrentRewardIndex)));
    const auto after = server_.Load().GetUserEvent(id);
    const auto& restartable = EventsUtil::CanBeRestartedEvents;
    // Only restartable events in the same window are remembered. For the others the run number
    // stays as it is, so a second payment of the same step in one window is reported.
    if (after && after->EndTime == before->EndTime && after->State == EventState::Complete &&
        std::find(restartable.begin(), restartable.end(), id) != restartable.end())
      completed_.insert(instance);
  }
  void SeasonPass() {
    const UserData before = server_.Load();
    // With no pass there is nothing to take, so the request activates one or asks for the coins.
    // With a pass the same happens in one case out of five.
    if (!before.UserSeasonPass || Chance(20)) {
      Ask(Chance(50) ? "season_pass_activate" : "season_pass_take_safe");
      return;
    }
    const std::string instance = "pass@" + std::to_string(before.UserSeasonPass->EndTime);
    const auto free = before.UserSeasonPass->GetTakenFreeRewardsList();
    const auto paid = before.UserSeasonPass->GetTakenPaidRewardsList();
    if (Chance(50)) {
      Ask("season_pass_take_all_rewards");
    } else {
      const bool isFree = Chance(50);
      // Indexes run from -1 to 4 for three steps. The answer's code is not looked at, since the
      // lists of taken steps show what was really marked.
      Ask("season_pass_take_reward", {{"rewardIndex", std::int64_t{Pick(6) - 1}}, {"freeReward", isFree}});
    }
    // Every step newly marked taken is one payment.
    const UserData after = server_.Load();
    // A pass with another end time is a different one, and comparing its lists with the old ones
    // would enter wrong payments.
    if (!after.UserSeasonPass || after.UserSeasonPass->EndTime != before.UserSeasonPass->EndTime) return;
    // A step that vanished from the list and was taken again in the same pass would be new in this
    // comparison, but its key is already in the ledger, so it would be reported.
    for (int i : after.UserSeasonPass->GetTakenFreeRewardsList())
      if (std::find(free.begin(), free.end(), i) == free.end()) Paid(instance + "/free" + std::to_string(i));
    for (int i : after.UserSeasonPass->GetTakenPaidRewardsList())
      if (std::find(paid.begin(), paid.end(), i) == paid.end()) Paid(instance + "/paid" + std::to_string(i));
  }

  std::mt19937_64 rng_;
  LocalServerImpl& server_;
  std::function<void(int64_t)> advance_;
  std::set<std::string> ledger_;
  // The second part of the key, the end time, separates two weeks of the same event; the number
  // separates restarts within one week.
  std::map<std::string, int> runs_;    // by event and window: the run rewards are taken from
  std::set<std::string> completed_;  // event windows whose run was seen Complete
};

TEST_P(RulesPropertyTest, RandomRequestsThroughTheServerKeepTheProfileSound) {
  const uint64_t seed = GetParam();
  engine::Random::Seed(seed);
  SetNow(Utc(2024, 1, 1) + static_cast<int64_t>(seed % 97) * 7 * kHour);
  engine::LogCapture quiet(false);
  // Locals are destroyed in reverse order, so the requests, the server and the store go before the
  // folder that holds the database file. Keep this order when adding to the set-up.
  TempDir folder;
  engine::KeyValueStore store;
  ASSERT_TRUE(store.Open(folder / "prefs.sqlite"));
  LocalServerImpl server(store);
  // Step also asks cheat endpoints, which are the quickest way to extreme balances and to a
  // running pass.
  server.allowCheats = true;
  HandledRequests requests(seed, server, [this](int64_t ms) { Advance(ms); });
  const int maxMeta = XMLUtil::LoadXmlData<MaxMetaLevelData>("maxMetaLevel").MaxMetaLevel;
  constexpr int kSteps = 1500;
  for (int step = 0; step < kSteps; ++step) {
    requests.Step();
    // Stays in force to the end of the loop body, so failures of the shared check below name the
    // request that led to them.
    SCOPED_TRACE("request " + std::to_string(step) + ": " + requests.last);
    CheckProfileSound(requests.user, requests.passEverBought, maxMeta);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(requests.duplicate, "") << "paid twice at request " << step;
  }
  // At least half of the steps must have produced a readable answer. Waiting, purchases skipped
  // for lack of money and event rewards add nothing to this count, which leaves room below the
  // full 1,500.
  EXPECT_GT(requests.answered, kSteps / 2);  // answers that read as answers
  EXPECT_GT(requests.paidSteps, 5);
  EXPECT_GT(requests.user.GameLevel, 1);
}

}  // namespace
