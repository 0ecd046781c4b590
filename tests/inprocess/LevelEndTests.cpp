// A won level's request and the order in which its answer reaches the profile, the rewards
// presentation, analytics and the offers client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/live/BoardScene.h"
#include "field/DataParser.h"
#include "field/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "match/views/GoalFlights.h"
#include "level/FinalBlast.h"
#include "level/GameScene.h"
#include "level/GoalsList.h"
#include "level/GoalsPanel.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/MainGameScreen.h"
#include "level/LevelCompleteController.h"
#include "level/LevelCompleteScreen.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "shell/SoundSheduler.h"
#include "shell/SoundsResources.h"
#include "tests/inprocess/InProcessFixture.h"

namespace inprocess_test {
namespace {

// Every neighbour writes into one log, with the profile as it stands at the call.
struct OrderLog {
  std::vector<std::string> calls;
  // The text is built from the global profile at the moment of the call, so a logged line tells
  // whether the profile had already been changed when the neighbour was reached. Wallet, Live and
  // Boosters are dereferenced unchecked: call it only once a login has filled them.
  static std::string Profile() {
    const UserData& p = UserDataManager::UserData();
    return "level " + std::to_string(p.GameLevel) + " coins " + std::to_string(p.Wallet->MoneyAmount) + " lives " +
           std::to_string(p.Live->EnergyAmount) + " stack " + std::to_string(p.Boosters->WinStack);
  }
};
struct OrderRewards : IRewardsPresentation {
  OrderLog& log;
  explicit OrderRewards(OrderLog& l) : log(l) {}
  // The type is logged as its number, so an expected line has to cast the RewardType the same way.
  // The profile is read inside the call; reading it later would show the end state for each reward
  // and hide a wrong order.
  void AddReward(RewardType type, int amount, int buildingIndex) override {
    log.calls.push_back("reward " + std::to_string(static_cast<int>(type)) + " " + std::to_string(amount) + " " +
                        std::to_string(buildingIndex) + " | " + OrderLog::Profile());
  }
  void ShowReward(float) override {}
  void ResetRewardsAndUpdateUserData() override {}
};
struct OrderAnalytics : IAnalytics {
  OrderLog& log;
  explicit OrderAnalytics(OrderLog& l) : log(l) {}
  void LevelStart(const std::string&, const std::string&, int, bool, bool, bool, int, int) override {}
  // The total is logged as the caller passes it, not read from the profile, so a caller that
  // reports a stale wallet shows up. The first two strings are left out of the line.
  void GetGold(const std::string&, const std::string&, int count, int total, const std::string& from) override {
    log.calls.push_back("get_gold " + std::to_string(count) + " " + std::to_string(total) + " " + from);
  }
};
struct OrderOffers : IOffersClient {
  OrderLog& log;
  explicit OrderOffers(OrderLog& l) : log(l) {}
  // Just the sizes of the two lists are logged: one ready offer and none pending read "offers 1
  // 0".
  void UpdateReceivedOffersData(const std::vector<Offer>& ready, const std::vector<Offer>& pending) override {
    log.calls.push_back("offers " + std::to_string(ready.size()) + " " + std::to_string(pending.size()));
  }
};

// Puts the three recorders in place of the game's services and gives each test a fresh
// LevelCompleteController. Tests either hand that controller an answer directly or let it ask the
// in-process server; the game scene test uses the controller of the loaded scene instead.
class LevelEndTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    LoadConfiguration();
    Login();
    // Set after the base set-up and the login, so whatever those two do through these services
    // cannot enter the log and each test starts with an empty one.
    GameFlowServices::rewards = &orderRewards;
    GameFlowServices::analytics = &orderAnalytics;
    GameFlowServices::offers = &orderOffers;
    end = engine::GameObject::Create("LevelEnd")->AddComponent<LevelCompleteController>();
  }
  // Declared before the recorders, which keep a reference to it: members are built in this order
  // and destroyed in reverse, so the log outlives all three.
  OrderLog log;
  OrderRewards orderRewards{log};
  OrderAnalytics orderAnalytics{log};
  OrderOffers orderOffers{log};
  LevelCompleteController* end = nullptr;
};

// The answer is built by hand and given to AdoptAnswer, so no server or frame step takes part and
// the order seen is that of the one call.
TEST_F(LevelEndTest, AnswerReachesTheProfileBeforeRewardsAnalyticsAndOffersInThatOrder) {
  UserData& me = UserDataManager::UserData();
  // The boosters are copied into the answer further down, so the profile and the answer both hold
  // a last streak of 1 when the new streak of 2 arrives.
  me.Boosters->LastWinStack = 1;
  APILevelCompleteMessage a;
  a.Code = 200;
  a.GameLevel = 8;
  // The wallet, lives and boosters of the answer begin as copies of the profile's, so the fields
  // set after each copy are the sole differences.
  a.Wallet = *me.Wallet;
  a.Wallet->MoneyAmount = 4321;
  a.Live = *me.Live;
  a.Live->EnergyAmount = 3;
  a.UserBoosters = *me.Boosters;
  a.UserBoosters->WinStack = 2;
  // Two Gold rewards with different amounts tell the last one (35) apart from the first (20) and
  // from the sum (55).
  a.Rewards = std::vector<RewardData>{{RewardType::Gold, 20}, {RewardType::Star, 1}, {RewardType::Gold, 35}};
  a.X2WasActive = true;
  a.ReadyToStartOffers = std::vector<Offer>(1);

  EXPECT_EQ(end->AdoptAnswer(a), 35) << "the last Gold reward is the level's coins";
  // The same ending is expected on all three reward lines. The coins stay at 4321 while 20 and 35
  // are presented: the wallet of the answer already is the final amount, and adding the rewards to
  // it again would count them twice.
  const std::string profile = " | level 8 coins 4321 lives 3 stack 2";
  // Comparing the whole list at once checks the order, the number of calls and their arguments
  // together; an extra or repeated call fails as well.
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "reward " + std::to_string(static_cast<int>(RewardType::Gold)) + " 20 -1" + profile,
                           "reward " + std::to_string(static_cast<int>(RewardType::Star)) + " 1 -1" + profile,
                           "reward " + std::to_string(static_cast<int>(RewardType::Gold)) + " 35 -1" + profile,
                           "get_gold 35 4321 game_level",
                           "offers 1 0",
                       }));
  EXPECT_EQ(end->levelCompleteCoinsAmount, 35);
  EXPECT_TRUE(end->winStackedIncreased) << "the streak went from 1 to 2";
  EXPECT_TRUE(end->x2WasActive);
}

TEST_F(LevelEndTest, AnswerWithoutGoldOrStreakRiseCountsNoCoins) {
  // The last streak and the answer's streak are both 3, the border case: an equal streak is not a
  // rise. The answer also carries no wallet, lives or rewards, so AdoptAnswer has to cope with
  // missing parts.
  UserDataManager::UserData().Boosters->LastWinStack = 3;
  APILevelCompleteMessage a;
  a.Code = 200;
  a.GameLevel = 2;
  a.UserBoosters = *UserDataManager::UserData().Boosters;
  a.UserBoosters->WinStack = 3;
  EXPECT_EQ(end->AdoptAnswer(a), 0);
  EXPECT_FALSE(end->winStackedIncreased);
  EXPECT_EQ(end->BonusCoinsAmount(), end->LevelReward());
  ASSERT_EQ(log.calls.size(), 2u);
  // rfind with position 0 returns 0 just when the line starts with the text, so the amount is
  // checked and the total and source stay free.
  EXPECT_EQ(log.calls[0].rfind("get_gold 0 ", 0), 0u) << log.calls[0];
}

// Through the in-process server: one request per level, the profile moves on, and the event
// items are cleared once sent.
TEST_F(LevelEndTest, RequestIsSentOnceAndTheServersAnswerMovesTheProfileOn) {
  const int64_t coins = UserDataManager::UserData().Wallet->MoneyAmount;
  end->eventEntities[EventEntityType::ColorChipRed] = 12;
  // Two calls with no frame step between them. A second request would move the profile to level 3
  // and pay the 20 coins again, which the checks of the stored profile would catch.
  end->LevelCompleteServer();
  end->LevelCompleteServer();
  ASSERT_TRUE(StepUntilIdle([&] { return end->finalBlastStarted; }));
  // The id is that of the level just won, although the profile has moved on to level 2 by now.
  EXPECT_EQ(end->CompletedLevelId, "1");
  EXPECT_TRUE(end->eventEntities.empty());
  const UserData& me = UserDataManager::UserData();
  EXPECT_EQ(me.GameLevel, 2);
  EXPECT_EQ(me.Wallet->MoneyAmount, coins + 20);
  EXPECT_EQ(end->levelCompleteCoinsAmount, 20);
  // Read from the server's store and not from the client's copy, so the two sides are checked
  // separately.
  UserData stored = StoredProfile();
  EXPECT_EQ(stored.GameLevel, 2) << "one request: one level";
  EXPECT_EQ(stored.Wallet->MoneyAmount, coins + 20);
}

TEST_F(LevelEndTest, RefusedAnswerShowsTheErrorAndStartsNoFinalBlast) {
  APILevelCompleteMessage refused;
  refused.Code = 500;
  end->LevelCompleteResponse(refused);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_FALSE(end->finalBlastStarted);
  // A refused answer is not adopted at all: the level stays at 1 and none of the recorders is
  // called.
  EXPECT_EQ(UserDataManager::UserData().GameLevel, 1);
  EXPECT_TRUE(log.calls.empty());
}

// The game scene as the meta's play opens it: the game screen shows the level's own goals and
// takes the goal flights; a win with moves left sends one "level_complete", turns the moves
// into bonuses in the final blast and ends on the level-complete step once. The level's music
// plays until the blast opens, the blast's own music half a second later.
TEST_F(LevelEndTest, GameSceneWinsThroughTheGameScreenAndTheFinalBlast) {
  auto clips = std::make_shared<SoundsResources>();
  clips->audioSource = {"m3_start_level_snd", "m3_end_level_snd", GameController::kGameMusic, FinalBlast::kMusic};
  SoundsResources::SetInstance(clips);
  SoundSheduler* sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundSheduler>();
  Step(10);  // past the sound guard's first tenth of a second
  auto record = std::make_shared<GameFieldSaveData>();
  std::string error;
  ASSERT_TRUE(DataParser::ReadLevelFile(BoardScene::LevelPath(1), *record, error)) << error;
  // The moves left at the win are what the final blast turns into bonuses, so the level must not
  // be won with its last move.
  record->levelGoals.movesCount = 40;  // plenty left at the win
  // A static that outlives the scene, set before the load so that the scene starts with this
  // record and cleared again at the end of the test.
  GameScene::levelOverride = record;
  std::string lost;
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameScene"));
  Step();
  GameScene* scene = LevelAutoplay::RunningGameScene();
  ASSERT_TRUE(scene && scene->Game());
  // Asked for again after the load, so the checks go to the scheduler that is current in the
  // loaded scene and not to the one created above.
  sounds = SoundSheduler::Instance();
  ASSERT_TRUE(sounds);
  EXPECT_EQ(engine::Audio::Recording()->PlayCount("m3_start_level_snd"), 1u);
  EXPECT_TRUE(sounds->MusicIsPlaying(GameController::kGameMusic));
  GameController* game = scene->Game();
  MainGameScreen* screen = engine::SceneManager::FindObjectOfType<MainGameScreen>();
  ASSERT_TRUE(screen && screen->goalsList);
  GoalsPanel* panel = screen->goalsList.Get();
  // Addresses are compared: the panel has to show the game's own goals object, since a copy would
  // not follow the play.
  EXPECT_EQ(panel->Goals(), &game->Goals());
  EXPECT_EQ(IGoalFlights::Instance(), panel);
  EXPECT_EQ(panel->entries().size(), record->levelGoals.goals.size());

  const int64_t coins = UserDataManager::UserData().Wallet->MoneyAmount;
  // The callback keeps the game and its requests moving while the level is played: waiting HTTP
  // work is pumped briefly when there is some, then one frame is stepped.
  LevelPlay play = LevelAutoplay::PlayToEnd(*scene, 1, [this] {
    if (engine::Http::PendingCount() > 0) engine::Http::PumpUntilIdle(0.002);
    Step();
  });
  ASSERT_EQ(play.end, LevelPlay::End::Won) << play.reason << " " << lost;
  // Kept now because the blast uses the moves up; the number is compared with the bonuses counted
  // later.
  const int movesLeft = game->Goals().MovesLeft();
  ASSERT_GT(movesLeft, 0);
  LevelCompleteController* end = scene->LevelEnd();
  ASSERT_TRUE(StepUntilIdle([&] { return end->Blast() != nullptr; }));
  EXPECT_FALSE(sounds->MusicIsPlaying(GameController::kGameMusic)) << "the blast stops the level's music";
  ASSERT_TRUE(screen->levelCompleteMessage);
  EXPECT_TRUE(screen->levelCompleteMessage->activeSelf()) << "the banner shows as the blast opens";
  EXPECT_FALSE(sounds->MusicIsPlaying(FinalBlast::kMusic));
  // Taken right after the blast is first seen. The tolerance of 0.05 is needed because the music
  // is noticed at the end of a frame, not at the exact time.
  const double opened = engine::Time::GameTime();
  ASSERT_TRUE(StepUntilIdle([&] { return sounds->MusicIsPlaying(FinalBlast::kMusic); }));
  EXPECT_NEAR(engine::Time::GameTime() - opened, FinalBlast::kMusicDelay, 0.05);
  int bonuses = 0;
  // Attached after the wait for the music, so the count can equal the moves left only if no bonus
  // is made before that.
  end->Blast()->onBonusCreated = [&](GameItem kind) {
    EXPECT_TRUE(kind == GameItem::LineVertical || kind == GameItem::LineHorizontal || kind == GameItem::Bomb);
    ++bonuses;
  };
  ASSERT_TRUE(StepUntilIdle([&] { return end->Blast()->AddCoinState(); }));
  Step();
  ASSERT_FALSE(panel->entries().empty());
  for (const GoalsPanel::Entry& e : panel->entries()) EXPECT_FALSE(e.hidden) << "the coin counter is shown";
  {
    // The tap-to-continue label is drawn clear of the boosters panel, which is drawn over it.
    engine::GameObject* label = screen->tapToContinueText.Get();
    engine::GameObject* boosters = engine::GameObject::Find("BoostersUI/BoostersPanel");
    ASSERT_TRUE(label && boosters);
    EXPECT_TRUE(label->activeInHierarchy());
    auto* labelRect = dynamic_cast<engine::RectTransform*>(label->transform());
    auto* panelRect = dynamic_cast<engine::RectTransform*>(boosters->transform());
    ASSERT_TRUE(labelRect && panelRect);
    // Corner 0 gives the label's bottom edge and corner 1 the panel's top edge, with y growing
    // upwards; touching edges still pass.
    EXPECT_GE(labelRect->GetWorldCorners()[0].y, panelRect->GetWorldCorners()[1].y)
        << "the label's bottom edge is above the panel's top edge";
  }
  LevelCompleteScreen* complete = engine::SceneManager::FindObjectOfType<LevelCompleteScreen>(true);
  ASSERT_TRUE(complete);
  ASSERT_TRUE(StepUntilIdle([&] { return complete->IsShow(); }, 60 * 600));
  EXPECT_FALSE(sounds->MusicIsPlaying(FinalBlast::kMusic)) << "the level-complete screen ends the blast's music";
  EXPECT_EQ(bonuses, movesLeft) << "every move left became a bonus";
  EXPECT_EQ(game->Goals().MovesLeft(), 0);
  EXPECT_EQ(end->skipBonusAmount, 0) << "nothing was skipped";
  EXPECT_FALSE(complete->TapAvailable()) << "not before the level bonus is in and 1 s has passed";
  // A tap that comes too early: HideScreen must leave the screen untapped. The same call succeeds
  // below once TapAvailable() is true.
  complete->HideScreen();
  EXPECT_FALSE(complete->Tapped());
  ASSERT_TRUE(StepUntilIdle([&] { return complete->TapAvailable(); }, 600));
  const UserData stored = StoredProfile();
  EXPECT_EQ(stored.GameLevel, 2) << "one request: one level";
  // The win is paid in two parts, the level's own coins and the bonus coins. Comparing with the
  // sum shows that neither is lost or paid twice.
  EXPECT_EQ(stored.Wallet->MoneyAmount, coins + end->levelCompleteCoinsAmount + end->BonusCoinsAmount())
      << "the level bonus pays the coins of the final blast";
  EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, stored.Wallet->MoneyAmount);
  complete->HideScreen();
  EXPECT_TRUE(complete->Tapped());
  GameScene::levelOverride.reset();
  SoundsResources::SetInstance(nullptr);
}

}  // namespace
}  // namespace inprocess_test
