// The daily bonus: what the popup shows for a profile, taking through the in-process server
// (the day's rewards fly, a ready monthly gift opens as a chest), the day timer across a day
// boundary on the hand-set clock, a clock moved back (by years too), and a failing timer answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "client/DataLoaders.h"
#include "client/ServerServices.h"
#include "engine/backend/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "liveops/RewardsHint.h"
#include "liveops/chest/RewardScreen.h"
#include "liveops/daily/DailyBonusLayout.h"
#include "liveops/daily/DailyBonusPopup.h"
#include "liveops/daily/DailyBonusTimer.h"
#include "rules/DailyBonusUtil.h"
#include "rules/TimeUtil.h"
#include "shell/AnimatedPanels.h"
#include "shell/ChestRewardItem.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/Screens.h"
#include "tests/liveops/CountersMatch.h"
#include "tests/meta/MetaFixture.h"

namespace {

constexpr int64_t kDay = TimeUtil::kDayMs;

DailyBonusData Config(std::vector<int> giftDays = {8, 15, 22, 30}) {
  DailyBonusData c;
  c.items.resize(7);
  for (int d : giftDays) c.monthlyItems.push_back({d, {{RewardType::Gold, 500}}});
  return c;
}

UserData Profile(const std::string& daily, int day, const std::string& monthly, int monthDay) {
  UserData p;
  p.DailyBonus->DailyBonusReadyRewards = daily;
  p.DailyBonus->DailyBonusCurrentDay = day;
  p.DailyBonus->MonthlyBonusReadyRewards = monthly;
  p.DailyBonus->MonthlyBonusCurrentDay = monthDay;
  return p;
}

TEST(DailyBonusLayoutTest, DaysGiftsAndTheBar) {
  DailyBonusLayout l = DailyBonusLayout::For(Profile("0,0,1,0,0,0,0", 2, "", 10), Config());
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l.days[i].day, i + 1);
    EXPECT_EQ(l.days[i].taken, i < 2);
    EXPECT_EQ(l.days[i].availableForTake, i == 2);
  }
  ASSERT_EQ(l.gifts.size(), 4u);
  EXPECT_TRUE(l.gifts[0].taken);
  EXPECT_TRUE(l.gifts[0].pointTaken);
  EXPECT_FALSE(l.gifts[1].taken);
  EXPECT_EQ(l.nextRewardIndex, 1);
  EXPECT_NEAR(l.progress, 0.33f + (2.0f / 7.0f) * 0.148f, 1e-5f);
  EXPECT_EQ(l.giftId, 0);

  // A ready gift is not taken, its point shows ready, and it is the one that opens as a chest.
  l = DailyBonusLayout::For(Profile("", 0, "0,1,0,0", 15), Config());
  EXPECT_FALSE(l.gifts[1].taken);
  EXPECT_TRUE(l.gifts[1].pointAvailable);
  EXPECT_EQ(l.giftId, 2);
  // No "1" in the text (or none at all): nothing ready.
  EXPECT_FALSE(DailyBonusLayout::AnythingReady(Profile("0,0,0,0,0,0,0", 3, "", 3)));
  EXPECT_TRUE(DailyBonusLayout::AnythingReady(Profile("", 3, "0,0,1,0", 22)));
  // More flags than gifts: the extra one opens nothing.
  EXPECT_EQ(DailyBonusLayout::For(Profile("", 0, "0,0,0,0,1", 30), Config()).giftId, 0);
}

TEST(DailyBonusLayoutTest, ProgressBarByNextGift) {
  const std::vector<int> d = {8, 15, 22, 30};
  struct Row {
    int k, c;
    float value;
  };
  for (const Row& r : {Row{0, 0, 0}, Row{0, 4, 0.1185f}, Row{0, 9, 0.237f}, Row{1, 8, 0.33f}, Row{1, 15, 0.478f},
                       Row{2, 22, 0.72f}, Row{3, 26, 0.9f}, Row{3, 40, 1}, Row{4, 30, 1}, Row{-1, 3, 1}}) {
    SCOPED_TRACE(std::to_string(r.k) + " at " + std::to_string(r.c));
    EXPECT_NEAR(DailyBonusLayout::ProgressBarValue(r.k, r.c, d), r.value, 1e-5f);
  }
  // Two gifts on one day divide by nothing: the segment reads full.
  EXPECT_FLOAT_EQ(DailyBonusLayout::ProgressBarValue(1, 8, {8, 8, 22, 30}), 0.478f);
}

TEST(DailyBonusRulesTest, AClockMovedBackBehindTheDaysStartRestartsTheDayNow) {
  for (int64_t back : {int64_t{3} * TimeUtil::kHourMs, 5 * 365 * kDay}) {
    SCOPED_TRACE(back);
    engine::ManualWallClock clock{inprocess_test::kStartTime};
    engine::WallClock::Set(&clock);
    UserData p;
    p.DailyBonus->DailyBonusEnterTime = inprocess_test::kStartTime;
    p.DailyBonus->DailyBonusCurrentDay = 2;
    p.DailyBonus->MonthlyBonusEnterTime = inprocess_test::kStartTime;
    p.DailyBonus->MonthlyBonusCurrentDay = 9;
    clock.SetNowMs(inprocess_test::kStartTime - back);
    DailyBonusUtil::UpdateDailyRewardTimer(p, false);
    DailyBonusUtil::UpdateMonthlyRewardTimer(p, false);
    EXPECT_EQ(p.DailyBonus->DailyBonusEnterTime, clock.NowMs());
    EXPECT_EQ(p.DailyBonus->MonthlyBonusEnterTime, clock.NowMs());
    EXPECT_EQ(p.DailyBonus->DailyBonusCurrentDay, 2) << "going back gives nothing";
    // A day after the new start (and not before) the next day is ready.
    clock.AdvanceMs(kDay);
    DailyBonusUtil::UpdateDailyRewardTimer(p, false);
    EXPECT_EQ(p.DailyBonus->DailyBonusCurrentDay, 2);
    clock.AdvanceMs(1);
    DailyBonusUtil::UpdateDailyRewardTimer(p, false);
    DailyBonusUtil::UpdateMonthlyRewardTimer(p, false);
    EXPECT_EQ(p.DailyBonus->DailyBonusCurrentDay, 3);
    EXPECT_EQ(DailyBonusUtil::GetReadyRewards(p)[2], 1);
    EXPECT_EQ(p.DailyBonus->MonthlyBonusCurrentDay, 10);
    engine::WallClock::Set(nullptr);
  }
}

// The in-process server with the timer request failing: every other request goes through.
struct FailingTimerServer : IServerEmulator {
  IServerEmulator* inner = nullptr;
  int timerRequests = 0;
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override {
    if (endpoint == "update_daily_reward_timer") {
      ++timerRequests;
      return std::string(R"({"Code":500})");
    }
    return inner->Handle(endpoint, fields);
  }
};

class DailyBonusPopupTest : public MetaSceneFixture {
 public:
  void SetUp() override {
    MetaSceneFixture::SetUp();
    // A player past level 22 whose bonus started a day ago on day 3 of the week.
    UserData& p = Me();
    p.GameLevel = 30;
    p.DailyBonus->DailyBonusEnterTime = inprocess_test::kStartTime - kDay - 1;
    p.DailyBonus->DailyBonusCurrentDay = 2;
    p.DailyBonus->MonthlyBonusEnterTime = inprocess_test::kStartTime - kDay - 1;
    p.DailyBonus->MonthlyBonusCurrentDay = 14;
    ASSERT_TRUE(server.SaveProfile(p));
    Login();
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.5f);
    screens = Screens::Instance();
    ASSERT_TRUE(screens);
    popup = dynamic_cast<DailyBonusPopup*>(screens->GetScreen(ScreenType::DailyBonusPopup));
    ASSERT_TRUE(popup);
    // The main meta screen's timer moves the day on; the popup's only shows the countdown.
    for (DailyBonusTimer* t : engine::SceneManager::FindObjectsOfType<DailyBonusTimer>(true))
      (t->sendUpdateEvent ? timer : popupTimer) = t;
    ASSERT_TRUE(timer && popupTimer);
  }
  void Open() {
    screens->ShowPopup(ScreenType::DailyBonusPopup, std::any{}, false);
    Step();
  }
  std::string TimerText() { return popupTimer->timerText.Get() ? popupTimer->timerText->text : ""; }

  Screens* screens = nullptr;
  DailyBonusPopup* popup = nullptr;
  DailyBonusTimer* timer = nullptr;
  DailyBonusTimer* popupTimer = nullptr;
};

TEST_F(DailyBonusPopupTest, TakingGivesTheDayAndTheMonthlyGiftOpensAsAChest) {
  // The login moved both counters: day 3 of the week and gift 2 (day 15) are ready.
  EXPECT_TRUE(UserDataManager::DailyBonusAvailableForTake());
  Open();
  ASSERT_TRUE(popup->IsShow());
  EXPECT_TRUE(popup->days[2]->availableForTake->activeSelf());
  EXPECT_TRUE(popup->days[0]->taken->activeSelf());
  EXPECT_EQ(popup->giftID, 2);
  const int coins = Me().Wallet->MoneyAmount;
  // The take control is dead for the first second.
  popup->OnTakeClicked();
  popup->OnTakeClicked();
  EXPECT_FALSE(popup->takeInProcess);
  StepSeconds(1.1f);
  popup->OnTakeClicked();
  EXPECT_FALSE(popup->IsShow()) << "the popup closes as the request goes out";
  StepSeconds(0.2f);
  EXPECT_FALSE(popup->takeInProcess);
  const DailyBonusData& config = DailyBonusDataLoader::DailyBonusData();
  int gold = 0;
  for (const auto& c : config.items[2].content) gold += c.type == RewardType::Gold ? c.amount : 0;
  for (const auto& c : config.monthlyItems[1].content) gold += c.type == RewardType::Gold ? c.amount : 0;
  EXPECT_EQ(Me().Wallet->MoneyAmount, coins + gold);
  EXPECT_FALSE(UserDataManager::DailyBonusAvailableForTake());
  // The gift's chest flies in and the reward screen shows its rewards.
  auto* chest = dynamic_cast<RewardScreen*>(screens->GetScreen(ScreenType::RewardScreen));
  ASSERT_TRUE(chest);
  StepSeconds(1.2f);
  EXPECT_TRUE(chest->IsShow());
  EXPECT_EQ(chest->chestId, "Gift2");
  EXPECT_EQ(chest->rewardsData.size(), config.monthlyItems[1].content.size());
  // Opened and closed, the gift's contents land once: the counters show the profile.
  for (int i = 0; i < 600 && !chest->interactable; ++i) Step();
  Tap();
  for (int i = 0; i < 600 && !(chest->interactable && chest->currentState == RewardScreen::ShowState::RewardsShow); ++i)
    Step();
  Tap();
  StepSeconds(5.0f);
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  ExpectCountersShowTheProfile();
}

TEST_F(DailyBonusPopupTest, TappingAGiftShowsWhatItHoldsOrThatItIsTaken) {
  // The first gift (before the current day, not ready) was taken; the second is ready.
  Open();
  StepSeconds(0.2f);
  DailyBonusGift* taken = popup->gifts[0].Get();
  DailyBonusGift* next = popup->gifts[1].Get();
  ASSERT_TRUE(taken && next && next->rewardsHintPanel.Get() && taken->textHintPanel.Get());
  next->OnClick();
  StepSeconds(0.1f);
  RewardsHintPanel* hint = next->rewardsHintPanel.Get();
  EXPECT_TRUE(hint->IsShow());
  engine::Transform* content = hint->transform()->GetChild(0);
  EXPECT_TRUE(content->gameObject()->activeSelf());
  int icons = 0;
  for (int i = 0; i < content->childCount(); ++i)
    icons += content->GetChild(i)->gameObject()->GetComponent<ChestRewardItem>() != nullptr;
  EXPECT_EQ(icons, static_cast<int>(DailyBonusDataLoader::DailyBonusData().monthlyItems[1].content.size()));
  EXPECT_FALSE(taken->textHintPanel->IsShow());
  taken->OnClick();
  StepSeconds(0.1f);
  EXPECT_TRUE(taken->textHintPanel->IsShow());
  EXPECT_EQ(taken->textHintPanel->text->text, "Already taken");
  EXPECT_GT(taken->textHintPanel->GetComponent<engine::CanvasGroup>()->alpha, 0);
  StepSeconds(HintPanel::kShowSeconds + 0.1f);
  EXPECT_FALSE(hint->IsShow());
  EXPECT_FALSE(content->gameObject()->activeSelf()) << "hidden again after a while";
  EXPECT_EQ(taken->textHintPanel->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST_F(DailyBonusPopupTest, TheTimerCountsToTheNextDayAndAsksOnceWhenItRunsOut) {
  // The login started the day now.
  Open();
  Step(2);
  EXPECT_EQ(DailyBonusTimer::Remaining(Me()), kDay);
  EXPECT_FALSE(TimerText().empty());
  EXPECT_EQ(timer->requestsSent, 0);
  EXPECT_FALSE(popup->days[3]->availableForTake->activeSelf());
  // One second before the day ends nothing is asked; just after, one request moves the day.
  clock.AdvanceMs(kDay - 1000);
  Step(2);
  EXPECT_EQ(TimerText(), "0:01");
  EXPECT_EQ(timer->requestsSent, 0);
  EXPECT_TRUE(popupTimer->timerText->gameObject()->activeInHierarchy());
  clock.AdvanceMs(2000);
  StepSeconds(0.5f);
  EXPECT_EQ(timer->requestsSent, 1);
  EXPECT_TRUE(popup->days[3]->availableForTake->activeSelf()) << "the popup shows the new day";
  EXPECT_EQ(DailyBonusTimer::Remaining(Me()), kDay);
  EXPECT_TRUE(popupTimer->timerText->gameObject()->activeInHierarchy());
  StepSeconds(2);
  EXPECT_EQ(timer->requestsSent, 1);
}

TEST_F(DailyBonusPopupTest, AFailingTimerAnswerIsAskedAgainOnlyAfterAPauseAndShownOnce) {
  FailingTimerServer failing;
  failing.inner = ServerServices::emulator;
  ServerServices::emulator = &failing;
  Open();
  clock.AdvanceMs(2 * kDay);
  StepSeconds(1);
  EXPECT_EQ(failing.timerRequests, 1) << "not one a frame";
  EXPECT_EQ(window.shown.size(), 1u);
  StepSeconds(timer->retrySeconds + 0.5f);
  EXPECT_EQ(failing.timerRequests, 2);
  EXPECT_EQ(window.shown.size(), 1u) << "the same failure is shown once";
  ServerServices::emulator = failing.inner;
  StepSeconds(timer->retrySeconds + 0.5f);
  EXPECT_EQ(failing.timerRequests, 2);
  EXPECT_GT(TimerText().size(), 0u);
  EXPECT_TRUE(popupTimer->timerText->gameObject()->activeInHierarchy()) << "the working server moved the day";
}

TEST_F(DailyBonusPopupTest, TheWeeksLastDayWaitingToBeTakenIsAskedForOnce) {
  // Day 7 is the current day: the server marks it ready and leaves the day's start as it was.
  UserData& p = Me();
  p.DailyBonus->DailyBonusCurrentDay = 6;
  p.DailyBonus->DailyBonusReadyRewards = "0,0,0,0,0,0,0";
  p.DailyBonus->MonthlyBonusReadyRewards = "0,0,0,0";  // no gift chest to cover the meta
  ASSERT_TRUE(server.SaveProfile(p));
  clock.AdvanceMs(kDay + 1000);
  StepSeconds(1);
  EXPECT_EQ(timer->requestsSent, 1);
  EXPECT_EQ(DailyBonusUtil::GetReadyRewards(Me())[6], 1);
  EXPECT_LT(DailyBonusTimer::Remaining(Me()), 0);
  StepSeconds(3 * timer->retrySeconds);
  EXPECT_EQ(timer->requestsSent, 1) << "an answer that moves nothing is not asked again";
  // Taking moves the day on; its end is asked for again a day later.
  Open();
  StepSeconds(1.1f);
  popup->OnTakeClicked();
  StepSeconds(0.5f);
  EXPECT_EQ(Me().DailyBonus->DailyBonusCurrentDay, 0);
  clock.AdvanceMs(kDay + 1000);
  StepSeconds(1);
  EXPECT_EQ(timer->requestsSent, 2);
}

TEST_F(DailyBonusPopupTest, AClockMovedBackYearsAsksTheServerOnceAndCountsADay) {
  Open();
  clock.AdvanceMs(-10 * 365 * kDay);
  StepSeconds(1);
  EXPECT_EQ(timer->requestsSent, 1);
  EXPECT_EQ(Me().DailyBonus->DailyBonusEnterTime, clock.NowMs()) << "the day starts again now";
  EXPECT_EQ(DailyBonusTimer::Remaining(Me()), kDay);
  StepSeconds(timer->retrySeconds + 1);
  EXPECT_EQ(timer->requestsSent, 1);
}

TEST_F(DailyBonusPopupTest, AtLevelTwentyOneTheTimerStaysOff) {
  for (int level : {21, 22}) {
    SCOPED_TRACE(level);
    Me().GameLevel = level;
    engine::GameObject* view = engine::GameObject::Create("TimerView");
    auto* t = view->AddComponent<DailyBonusTimer>();
    t->sendUpdateEvent = true;
    clock.AdvanceMs(2 * kDay);
    Step(2);
    EXPECT_EQ(t->enabled(), level > 21);
    EXPECT_EQ(t->requestsSent, level > 21 ? 1 : 0);
    engine::Destroy(view);
    Step();
  }
}

}  // namespace

// With LIVEOPS_SHOTS=DIR: the popup with the ready gift's hint open, and the gift's chest open on
// the reward screen, drawn offscreen.
TEST_F(DailyBonusPopupTest, Screenshots) {
  const char* dir = std::getenv("LIVEOPS_SHOTS");
  if (!dir) GTEST_SKIP() << "set LIVEOPS_SHOTS to a folder";
  engine::Runner runner(Eng(), engine::BackendKind::Offscreen);
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  engine::ui::Install(Eng(), &runner.backend());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  };
  Open();
  frames(70);
  popup->gifts[1]->OnClick();
  frames(10);
  EXPECT_TRUE(runner.SaveScreenshot(std::string(dir) + "/daily_bonus_gift_hint.png", error)) << error;
  frames(200);
  popup->OnTakeClicked();
  auto* chest = dynamic_cast<RewardScreen*>(screens->GetScreen(ScreenType::RewardScreen));
  for (int i = 0; i < 600 && !(chest->interactable && chest->currentState == RewardScreen::ShowState::ChestOpen); ++i)
    runner.Step();
  chest->StartOpenChest();
  frames(150);
  EXPECT_TRUE(runner.SaveScreenshot(std::string(dir) + "/chest_screen_daily_gift.png", error)) << error;
}
