// Profile counters and the small profile widgets.
#include <map>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rules/TimeUtil.h"
#include "shell/ProfileWidgets.h"
#include "shell/StringExtend.h"
#include "shell/UIFlyItem.h"
#include "ShellFixture.h"

namespace {

// Rewards in the air by id, as the rewards presentation keeps them.
struct FlyingRewards : IRewardsState {
  // Keyed by reward id, with the type and amount as the value. Tests fill it directly to put a
  // reward in the air.
  std::map<int, std::pair<RewardType, int>> flying;
  // Logs the id of each removal request, even when the id is no longer in flight, so a test can
  // tell two requests from one.
  std::vector<int> removed;
  int RewardsAmount() override { return static_cast<int>(flying.size()); }
  void ShowChestFly(const std::string&, engine::Vector3) override {}
  void SetAddRewardsToAnimationController(bool) override {}
  // Adds up the positive amounts of one type. With 250 and -30 gold in the air it returns 250, not
  // 220, so a price on its way never raises the number a counter shows.
  int GetRewardAmount(RewardType type) override {
    int sum = 0;
    for (auto& [id, r] : flying)
      if (r.first == type && r.second > 0) sum += r.second;
    return sum;
  }
  // Erasing an id the map does not hold does nothing, so a repeated removal leaves the other
  // rewards alone and shows up in the log only.
  void RemoveReward(int id) override {
    removed.push_back(id);
    flying.erase(id);
  }
};

class ProfileWidgetsTest : public ShellTest {
 protected:
  // The rewards service must be in place before a test makes a counter, because a counter works
  // out its number as soon as it is enabled.
  void SetUp() override {
    ShellTest::SetUp();
    ShellServices::rewards = &rewards;
    MakeProfile();
  }
  // The object is built inactive so that the Text is already there when the counter is enabled and
  // draws for the first time. Activating before adding the Text would leave that first draw
  // nothing to write to.
  template <class T>
  T* MakeCounter() {
    T* c = MakeInactive<T>("Counter");
    c->gameObject()->template AddComponent<engine::Text>();
    Activate(c);
    return c;
  }
  static std::string Shown(UserStatAnimated* c) { return c->text()->text; }
  // Drops the spaces that group the thousands before parsing. Without this std::stoi would stop at
  // the first space and read "1 000" as 1. An empty text makes std::stoi throw, so this suits
  // counters that show a number.
  static int ShownNumber(UserStatAnimated* c) {
    std::string digits;
    for (char ch : Shown(c))
      if (ch != ' ') digits += ch;
    return std::stoi(digits);
  }
  // Dereferences the profile's wallet on each call, so the profile must exist first; SetUp makes
  // it.
  static UserWallet& Wallet() { return *UserDataManager::UserData().Wallet; }

  FlyingRewards rewards;
};

TEST_F(ProfileWidgetsTest, CounterShowsTheWalletMinusWhatIsStillFlying) {
  Wallet().MoneyAmount = 1250;
  rewards.flying[7] = {RewardType::Gold, 250};
  rewards.flying[8] = {RewardType::Star, 40};   // another counter's
  rewards.flying[9] = {RewardType::Gold, -30};  // negative amounts do not count
  // 1250 in the wallet less the 250 gold in flight gives 1000. Counting the star would give 960,
  // and letting the negative entry in would give 1030.
  auto* coins = MakeCounter<CurrentPlayerCoinsText>();
  EXPECT_EQ(Shown(coins), "1 000");  // drawn at once on enable

  // A profile refresh while the coin flies still holds the number back.
  Wallet().MoneyAmount = 1300;
  // Writing the wallet field is silent, and this event is the counter's cue to read it again: 1300
  // - 250 = 1050.
  UserDataManager::Instance()->SendDataUpdatedEvent();
  EXPECT_EQ(Shown(coins), "1 050");

  // With nothing in flight the result is -5 itself, and the counter stops at 0 instead of showing
  // a negative number.
  Wallet().MoneyAmount = -5;
  rewards.flying.clear();
  UserDataManager::Instance()->SendDataUpdatedEvent();
  EXPECT_EQ(Shown(coins), "0");
}

TEST_F(ProfileWidgetsTest, CountUpLengthFollowsTheAmountWithinItsBounds) {
  struct Case {
    int amount;
    // The expected length of the count-up. An amount of 3 takes 0.3 s, which is 18 frames; 6
    // reaches the 0.6 s limit exactly at 36, and 7 stays there. The values are all even, so the
    // halves used below add up to the whole.
    int frames;  // at 60 frames a second
  };
  // 0.1 s a unit, at most 0.6 s; no change takes 0.1 s. Negative rewards count down.
  const Case cases[] = {{250, 36}, {3, 18}, {0, 6}, {-4, 24}, {6, 36}, {7, 36}};
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Wallet().MoneyAmount = 1000;
    // The reward has to be in flight before the counter is made, so that the first draw already
    // leaves it out. For the amounts 0 and -4 the entry holds nothing back.
    rewards.flying[++id] = {RewardType::Gold, c.amount};
    auto* coins = MakeCounter<CurrentPlayerCoinsText>();
    // Takes the reward out of the air and starts the run in the same call, which is why the map is
    // empty before a frame has passed.
    coins->AnimateCount(c.amount, id);
    EXPECT_TRUE(rewards.flying.empty());
    if (c.amount >= 0) {  // held back while it flew
      EXPECT_EQ(ShownNumber(coins), 1000 - c.amount);
    }
    // Halfway the number must lie strictly between its ends: for 250 between 750 and 1000, for -4
    // between 1004 and 1000, running down.
    Step(c.frames / 2);
    if (c.amount > 0) {
      EXPECT_GT(ShownNumber(coins), 1000 - c.amount);
      EXPECT_LT(ShownNumber(coins), 1000);
    } else if (c.amount < 0) {
      EXPECT_LT(ShownNumber(coins), 1000 - c.amount);
      EXPECT_GT(ShownNumber(coins), 1000);
    }
    // Stops one frame short of the end, so the next two checks pin the length to the exact frame.
    // For 18 frames the steps are 9, 8 and 1.
    Step(c.frames / 2 - 1);
    EXPECT_TRUE(coins->Counting());
    Step(1);
    EXPECT_FALSE(coins->Counting());
    EXPECT_EQ(Shown(coins), "1 000");
    engine::Destroy(coins->gameObject());
  }
  // The smallest int has no positive counterpart in an int, so a plain negation would overflow.
  // The length must still come out at the upper limit.
  EXPECT_FLOAT_EQ(UserStatAnimated::CountDuration(INT32_MIN), 0.6f);
}

TEST_F(ProfileWidgetsTest, SameRewardIdCountsUpOnce) {
  Wallet().MoneyAmount = 1250;
  rewards.flying[7] = {RewardType::Gold, 250};
  auto* coins = MakeCounter<CurrentPlayerCoinsText>();
  // Starts a run of 36 frames, as 250 is far above the six units that reach the limit.
  coins->AnimateCount(250, 7);
  Step(30);
  coins->AnimateCount(250, 7);  // a second landing of the same item: no new count from 1000
  // The counter asks for the removal on both landings; what it skips for a known id is the second
  // count.
  EXPECT_EQ(rewards.removed, (std::vector<int>{7, 7}));
  // 30 and 6 frames complete the first run of 36. A run started again by the second landing would
  // still have 30 frames to go here.
  Step(6);
  EXPECT_FALSE(coins->Counting());
  EXPECT_EQ(Shown(coins), "1 250");
}

TEST_F(ProfileWidgetsTest, CountingFreezesTheLayoutAndRestoresIt) {
  Wallet().MoneyAmount = 100;
  engine::GameObject* row = engine::GameObject::Create("Row");
  auto* rowLayout = row->AddComponent<engine::HorizontalLayoutGroup>();
  // The counter sits under the row, so the layout group it has to freeze is on its parent, while
  // the fitter is on its own object.
  auto* coins = MakeInactive<CurrentPlayerCoinsText>("Counter", row->transform());
  coins->gameObject()->AddComponent<engine::Text>();
  auto* fitter = coins->gameObject()->AddComponent<engine::ContentSizeFitter>();
  Activate(coins);
  // No reward with id 1 is in flight, and the count runs all the same. Both layout components are
  // off at once, before a frame passes, and the text may overflow, so changing digits neither
  // resize the row nor wrap.
  coins->AnimateCount(10, 1);
  EXPECT_FALSE(rowLayout->enabled());
  EXPECT_FALSE(fitter->enabled());
  EXPECT_EQ(coins->text()->horizontalOverflow, engine::HorizontalWrapMode::Overflow);
  // Ten units reach the 0.6 s limit, so 36 frames end the count and the layout components and the
  // wrap mode must be back.
  Step(36);
  EXPECT_TRUE(rowLayout->enabled());
  EXPECT_TRUE(fitter->enabled());
  EXPECT_EQ(coins->text()->horizontalOverflow, engine::HorizontalWrapMode::Wrap);
}

TEST_F(ProfileWidgetsTest, StarsAndSpinsCountersReadTheirOwnFields) {
  Wallet().StarsAmount = 12;
  UserDataManager::UserData().FortuneWheel->SpinsAmount = 3;
  // One reward of each type is in flight, so a counter that read the wrong field or the wrong type
  // would miss its number: 12 - 2 = 10 stars and 3 - 1 = 2 spins.
  rewards.flying[1] = {RewardType::Star, 2};
  rewards.flying[2] = {RewardType::SpinPoint, 1};
  EXPECT_EQ(Shown(MakeCounter<CurrentPlayerStarsText>()), "10");
  EXPECT_EQ(Shown(MakeCounter<CurrentPlayerSpinsText>()), "2");

  // With a notification badge: the plain number, nothing at 0.
  auto* spins = MakeInactive<CurrentPlayerSpinsText>("Spins");
  spins->gameObject()->AddComponent<engine::Text>();
  auto* badge = engine::GameObject::Create("Badge")->AddComponent<engine::Image>();
  // Set before the activation, so the first draw already treats the counter as one with a badge.
  spins->notificationBack = badge;
  Activate(spins);
  EXPECT_EQ(Shown(spins), "2");
  EXPECT_TRUE(badge->enabled());
  // The badge follows the shown number, not the stored one: 1 spin less the 1 still in flight is
  // 0, so the text empties and the badge goes dark.
  UserDataManager::UserData().FortuneWheel->SpinsAmount = 1;
  UserDataManager::Instance()->SendDataUpdatedEvent();
  EXPECT_EQ(Shown(spins), "");
  EXPECT_FALSE(badge->enabled());
}

// A coin item lands on the counter and the counter runs up to the wallet.
TEST_F(ProfileWidgetsTest, LandingCoinItemCountsTheCounterUpToTheWallet) {
  struct CoinItem : UIFLyItem {
    CurrentPlayerCoinsText* counter = nullptr;
    // Hands over the amount and id that Init gave the item, so the counter can take exactly this
    // reward out of the air.
    void FlyDone() override {
      counter->AnimateCount(rewardAmount, rewardId);
      RemoveEffect();  // the count-up outlives the item
    }
  };
  Wallet().MoneyAmount = 1250;
  rewards.flying[5] = {RewardType::Gold, 250};
  auto* coins = MakeCounter<CurrentPlayerCoinsText>();
  engine::GameObject* target = engine::GameObject::Create("CoinIcon");
  target->AddComponent<engine::RectTransform>();
  target->transform()->SetPosition({-200, 700, 0});
  coins->coinRect = target->GetComponent<engine::RectTransform>();
  auto* item = engine::GameObject::Create("Coin")->AddComponent<CoinItem>();
  item->counter = coins;
  // The id 5 and the amount 250 must match the entry in flight. With another id the entry would
  // stay in the map and go on being subtracted from the wallet.
  item->Init(coins->FlyTarget(), {300, -400, 0}, 5, 250);
  Step(60);  // popping out and flying
  EXPECT_EQ(Shown(coins), "1 000");
  // By frame 120 the item has landed and the count is still running, so the landing falls late in
  // this second.
  Step(60);
  EXPECT_TRUE(coins->Counting());
  EXPECT_TRUE(rewards.flying.empty());
  // A count of 250 lasts 36 frames, so this many are enough wherever in the run the previous step
  // ended.
  Step(36);
  EXPECT_EQ(Shown(coins), "1 250");
}

TEST_F(ProfileWidgetsTest, CrownsLevelTextsAndTheStarRow) {
  auto* crowns = MakeInactive<PlayButtonCrownUpdateListener>("Crowns");
  for (int i = 0; i < 3; ++i) crowns->crowns.emplace_back(engine::GameObject::Create("Crown"));
  // Reads the on and off states in crown order, so that one comparison covers both which crown is
  // lit and that the others are dark.
  auto active = [&] {
    std::vector<bool> out;
    for (auto& c : crowns->crowns) out.push_back(c.Get()->activeSelf());
    return out;
  };
  Activate(crowns);
  EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));  // win stack 0
  // A win stack of 2 lights the second crown alone, not the first two. The crowns are already
  // active, so they change only with the event sent below.
  UserDataManager::UserData().Boosters->WinStack = 2;
  UserDataManager::UserData().GameLevel = 14;
  UserDataManager::UserData().MetaLevel = 3;
  auto* game = MakeInactive<CurrentGameLevelText>("Game");
  game->gameObject()->AddComponent<engine::Text>();
  auto* meta = MakeInactive<CurrentMetaLevelText>("Meta");
  meta->gameObject()->AddComponent<engine::Text>();
  Activate(game);
  Activate(meta);
  UserDataManager::Instance()->SendDataUpdatedEvent();
  EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(game->GetComponent<engine::Text>()->text, "14");
  EXPECT_EQ(meta->GetComponent<engine::Text>()->text, "3");

  // UpdateStars(2, 3) on five stars: two lit, one dark, two hidden; labels under the dark one.
  auto* row = MakeInactive<StarsUI>("Stars");
  row->starOn = "on";
  row->starOff = "off";
  // With this on, the animators wait for the row's activation and start one after another.
  row->animatedStars = true;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* s = engine::GameObject::Create("Star", row->transform());
    row->starsImages.emplace_back(s->AddComponent<engine::Image>());
    s->AddComponent<engine::Animator>();
    row->starsText.emplace_back(engine::GameObject::Create("Label"));
  }
  // Called while the row is still inactive: sprites, visibility and labels are settled here, and
  // only the animation is left for the activation.
  row->UpdateStars(2, 3);
  ASSERT_EQ(row->GetActiveStars().size(), 3u);
  std::vector<std::string> sprites;
  for (auto* g : row->GetActiveStars()) sprites.push_back(g->GetComponent<engine::Image>()->sprite);
  EXPECT_EQ(sprites, (std::vector<std::string>{"on", "on", "off"}));
  EXPECT_FALSE(row->starsText[1].Get()->activeSelf());
  EXPECT_TRUE(row->starsText[2].Get()->activeSelf());
  auto animatorOn = [&](int i) { return row->starsImages[i].Get()->GetComponent<engine::Animator>()->enabled(); };
  EXPECT_FALSE(animatorOn(0));
  Activate(row);  // the stars appear 0.1 s apart
  // At 60 frames a second 0.1 s is 6 frames. The first star starts on frame 1, the second is on by
  // frame 7 and the third by frame 13.
  Step(1);
  EXPECT_TRUE(animatorOn(0));
  EXPECT_FALSE(animatorOn(1));
  Step(6);
  EXPECT_TRUE(animatorOn(1));
  EXPECT_FALSE(animatorOn(2));
  Step(6);
  EXPECT_TRUE(animatorOn(2));
}

TEST_F(ProfileWidgetsTest, DoubleRewardTimerShowsOnlyBeforeItsEnd) {
  auto* timer = MakeInactive<PlayButtonX2Timer>("X2");
  engine::GameObject* tag = engine::GameObject::Create("Tag");
  engine::GameObject* holder = engine::GameObject::Create("TimerHolder");
  // The timer is given only this text, yet the checks expect its parent, the holder, to be
  // switched on and off with it.
  auto* text = engine::GameObject::Create("Time", holder->transform())->AddComponent<engine::Text>();
  // The tag and the holder start dark, so finding them lit later shows that the timer lit them.
  tag->SetActive(false);
  holder->SetActive(false);
  timer->x2Tag = tag;
  timer->timerText = text;
  Activate(timer);
  UserData& p = UserDataManager::UserData();
  // The end time is in milliseconds. The extra 500 keep the remaining time above 90 whole seconds
  // after the frame below has passed, so the text reads 90 and not 89.
  p.Boosters->EndlessMultiplierX2 = TimeUtil::TimeNow(p) + 90'500;
  Step();
  EXPECT_TRUE(tag->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(text->text, StringExtend::GetTimerString(90));

  // An end one millisecond in the past already counts as over.
  p.Boosters->EndlessMultiplierX2 = TimeUtil::TimeNow(p) - 1;
  Step();
  EXPECT_FALSE(tag->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
