// Building through the in-process server: the answer's timeline, the celebration of a finished
// location, the next location, and a new player who plays levels and builds the first location
// until the second opens, with the profile read back after a restart.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "meta/BuildRequestHandler.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "liveops/RewardsPresenter.h"
#include "shell/RewardItemsAnimationController.h"
#include "meta/MetaScreens.h"
#include "meta/MetaView.h"
#include "engine/core/Transform.h"
#include "rules/BuildingsUtil.h"
#include "client/ServerParametersLoader.h"
#include "shell/Launcher.h"
#include "tests/meta/MetaFixture.h"
#include "support/RecordedAnalytics.h"

namespace {

// Drives builds through the handlers of a hand-made scene, while the server keeps its own stored
// profile. Tests compare three places: the handler's timeline, the client profile in
// UserDataManager and StoredProfile(). The last two can differ on purpose while a location
// celebrates.
class MetaBuildFlowTest : public MetaTest {
 public:
  void SetUp() override {
    MetaTest::SetUp();
    MakeScene();
  }

  // The meta controller and a view with five spots, each with its request handler.
  void MakeScene() {
    // Also called again after a restart, so it creates everything anew and overwrites controller
    // and view.
    engine::GameObject* root = engine::GameObject::Create("Meta");
    controller = root->AddComponent<MetaController>();
    root->AddComponent<RewardsPresenter>();
    engine::GameObject* viewObject = engine::GameObject::Create("MetaView");
    view = viewObject->AddComponent<MetaView>();
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* s = engine::GameObject::Create("Spot" + std::to_string(i), viewObject->transform());
      auto* spot = s->AddComponent<BuildingSpawnPoint>();
      // The index ties the spot to its building, and the spots are added in the same order, so
      // Handler(i) and Build(i) mean the same building.
      spot->buildingIndex = i;
      s->AddComponent<BuildRequestHandler>();
      view->buildingSpawnPoints.emplace_back(spot);
    }
    Step();
  }

  // A won level: one star more.
  void PlayLevel() {
    // A fatal assertion leaves only this helper, not the calling test, which then goes on with the
    // old wallet.
    ASSERT_EQ(Post<APIStartLevelMessage>("level_start").Code, 200);
    FormData won;
    won.Set("event_entities", R"({"LevelComplete":1})");
    APILevelCompleteMessage a = Post<APILevelCompleteMessage>("level_complete", won);
    ASSERT_EQ(a.Code, 200);
    UserData& me = UserDataManager::UserData();
    // Stars() reads the client's profile, so the answer's values are copied there. Without this a
    // won level would add a star on the server only.
    me.GameLevel = a.GameLevel;
    me.Wallet = a.Wallet;
    me.Live = a.Live;
  }

  // Looked up through view on every call, so after MakeScene() it finds the handler of the new
  // scene.
  BuildRequestHandler* Handler(int i) { return view->GetBuilding(i)->GetComponent<BuildRequestHandler>(); }
  int Stars() { return UserDataManager::UserData().Wallet->StarsAmount; }

  MetaController* controller = nullptr;
  MetaView* view = nullptr;
};

TEST_F(MetaBuildFlowTest, AnswerTimeline) {
  RecordedAnalytics analytics;
  PlayLevel();
  ASSERT_EQ(Stars(), 1);
  std::vector<RewardElement> shown;
  // The hook is static and captures a local vector by reference, so it must be cleared before the
  // test ends, or a later reward would write into a dead object.
  RewardItemsAnimationController::rewardShown = [&](const RewardElement& r) { shown.push_back(r); };
  Handler(0)->Build(0);
  BuildRequestHandler* h = Handler(0);
  ASSERT_FALSE(h->timeline.empty());
  // Entries read as name@seconds, counted from the answer, so this one was made in the same frame.
  EXPECT_EQ(h->timeline.front(), "rewards@0.00");
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(UserDataManager::UserData().Buildings->Building1, 1);
  ASSERT_EQ(shown.size(), 1u);  // the star spend, at once
  EXPECT_EQ(shown[0].rewardType, RewardType::Star);
  EXPECT_EQ(shown[0].rewardAmount, -1);
  // The point is still pending here. It drops to 0 only once it has landed, which the check at 3 s
  // shows.
  EXPECT_EQ(RewardItemsAnimationController::GetRewardAmount(RewardType::BuildingPoint), 1);
  StepSeconds(2);
  // The whole list is compared, so an extra or reordered entry fails too.
  EXPECT_EQ(h->timeline, (std::vector<std::string>{"rewards@0.00", "building point@1.00", "glow@1.50"}));
  EXPECT_EQ(shown.size(), 2u) << "the building point flies";
  StepSeconds(1);
  EXPECT_EQ(RewardItemsAnimationController::GetRewardAmount(RewardType::BuildingPoint), 0) << "and has landed";
  EXPECT_EQ(view->glows, 1);
  EXPECT_EQ(view->maxLevelEffects, 0);
  EXPECT_FALSE(controller->metaLevelComplete);
  RewardItemsAnimationController::rewardShown = nullptr;
  // The build is reported with the building, its new level and the location, and so is its spin.
  const std::string id = UserDataManager::Instance()->UserId();
  ASSERT_EQ(analytics.Of("build_up").size(), 1u);
  // The vector comparison also fixes the order and the declared type of the fields.
  EXPECT_EQ(analytics.Of("build_up")[0].fields,
            (std::vector<AnalyticsField>{{"user_id", "text", id},
                                         {"platform", "text", "PC"},
                                         {"location", "int", "1"},
                                         {"building_index", "int", "0"},
                                         {"building_level", "int", "1"}}));
  ASSERT_EQ(analytics.Of("get_spin").size(), 1u);
  const AnalyticsRecord spin = analytics.Of("get_spin")[0];
  EXPECT_EQ(analytics.Field(spin, "count"), "1");
  // total_count is the number of spins before this one was added: a profile that now holds 4 spins
  // reports 3.
  EXPECT_EQ(analytics.Field(spin, "total_count"),
            std::to_string(UserDataManager::UserData().FortuneWheel->SpinsAmount - 1));
  EXPECT_EQ(analytics.Field(spin, "object_id"), "0");
  EXPECT_EQ(analytics.Field(spin, "mastering"), "1");
  EXPECT_TRUE(analytics.Of("stage_complete").empty());
}

TEST_F(MetaBuildFlowTest, NotEnoughStarsIsSilentAndChecksAgain) {
  Handler(1)->Build(1);
  // A new player has no stars, so the build is refused with code 501 at once and nothing else
  // enters the timeline.
  EXPECT_EQ(Handler(1)->timeline, (std::vector<std::string>{"failed 501@0.00"}));
  EXPECT_EQ(UserDataManager::UserData().Buildings->Building2, 0);
}

TEST_F(MetaBuildFlowTest, LastBuildingCelebratesThenMovesOn) {
  RecordedAnalytics analytics;
  // Twelve wins give the twelve stars that the eight builds (four buildings, two levels each) cost
  // together.
  for (int i = 0; i < 12; ++i) PlayLevel();
  // Each building gets both its levels before the next one starts, so the build that completes the
  // location is the second one of building 3.
  for (int b = 0; b < 4; ++b)
    for (int l = 0; l < 2; ++l) {
      Handler(b)->Build(b);
      StepSeconds(0.1f);
    }
  BuildRequestHandler* last = Handler(3);
  EXPECT_EQ(last->timeline.back(), "celebration@0.00");
  EXPECT_TRUE(controller->metaLevelComplete);
  EXPECT_FALSE(controller->MetaInteractable());
  EXPECT_EQ(analytics.Of("build_up").size(), 8u);
  ASSERT_EQ(analytics.Of("stage_complete").size(), 1u);  // location 1 is index 0
  EXPECT_EQ(analytics.Field(analytics.Of("stage_complete")[0], "location"), "0");
  // The answer carries the completed levels; the stored profile is already in location 2.
  EXPECT_EQ(UserDataManager::UserData().MetaLevel, 1);
  EXPECT_EQ(StoredProfile().MetaLevel, 2);
  // Cleared so that back() below can only be a sound played during the celebration.
  controller->soundsPlayed.clear();
  // The steps add up from the last answer: 0.1 + 1.85 = 1.95 s, then 2.05, 2.55 and 3.05 s. Each
  // check thus falls 0.05 s before or after its event, and changing one step shifts all later
  // ones.
  StepSeconds(1.85f);  // 0.1 s went by after the answer
  EXPECT_TRUE(controller->metaMusicOn);
  StepSeconds(0.1f);
  EXPECT_FALSE(controller->metaMusicOn);  // at 2 s
  StepSeconds(0.5f);
  ASSERT_FALSE(controller->soundsPlayed.empty());
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // sound name is free.
  EXPECT_EQ(controller->soundsPlayed.back().rfind("map_end_level_snd", 0), 0u);  // at 2.5 s
  EXPECT_FALSE(controller->confettiShown);
  StepSeconds(0.5f);
  EXPECT_TRUE(controller->confettiShown);  // at 3 s
  EXPECT_EQ(view->maxLevelEffects, 4);  // one per building reaching its maximum
}

// The shipped shows, as the meta scene places them: confetti once, fireworks looping with their
// sound, both stopped and cleared when the building store opens.
TEST_F(MetaBuildFlowTest, ACompletedLocationShowsConfettiAndFireworksUntilTheStoreOpens) {
  auto* confetti = engine::GameObject::Create("Confetti")->AddComponent<RandomConfetti>();
  confetti->objects = {"Effects/MetaConfetti1", "Effects/MetaConfetti2"};
  confetti->positions = {{{-1, 1}, {1, 2}}, {{-2, 0}, {2, 1}}};
  confetti->delay = 0.1f;
  auto* fireworks = engine::GameObject::Create("Fireworks")->AddComponent<RandomFireworks>();
  fireworks->objects = {"Effects/MetaFirework1"};
  fireworks->positions = {{{0, 0}, {1, 1}}};
  fireworks->delay = 0.5f;
  fireworks->loop = true;
  controller->confetti = confetti;
  controller->fireworks = fireworks;
  controller->LevelComplete(0);
  // Just short of the 1 s mark, so nothing may have been spawned yet.
  StepSeconds(0.95f);
  EXPECT_EQ(confetti->transform()->childCount(), 0);
  StepSeconds(0.35f);  // the show starts at 1 s
  // At 1.3 s both confetti objects are out, since they are only 0.1 s apart.
  EXPECT_EQ(confetti->transform()->childCount(), 2);
  EXPECT_TRUE(fireworks->soundPlay);
  StepSeconds(1.0f);
  EXPECT_EQ(confetti->transform()->childCount(), 2) << "confetti runs once";
  // At 2.3 s, more than two delays of 0.5 s have passed since the show began, so a looping show
  // has spawned again.
  EXPECT_GE(fireworks->transform()->childCount(), 2) << "fireworks go on";
  controller->ShowBuildingStore();
  Step();
  EXPECT_EQ(confetti->transform()->childCount(), 0);
  EXPECT_EQ(fireworks->transform()->childCount(), 0);
  EXPECT_FALSE(fireworks->soundPlay);
  // Two more delays pass. A loop that had been cleared but not stopped would have spawned new
  // fireworks by now.
  StepSeconds(1.0f);
  EXPECT_EQ(fireworks->transform()->childCount(), 0);
}

TEST_F(MetaBuildFlowTest, PlayDoesNothingWhileTheLocationCelebrates) {
  int started = 0;
  MetaController::startLevel = [&] { ++started; };
  // Starts the celebration directly, without any build. Opening the store is what ends it and lets
  // play through again.
  controller->LevelComplete(0);
  controller->PlayMatch3Level();
  EXPECT_EQ(started, 0);
  controller->ShowBuildingStore();
  controller->PlayMatch3Level();
  EXPECT_EQ(started, 1);
  MetaController::startLevel = nullptr;
}

TEST_F(MetaBuildFlowTest, NewPlayerBuildsTheFirstLocationAcrossRestarts) {
  int restarts = 0;
  // Each round either plays one level or makes one build, so 12 levels and 8 builds take 20
  // rounds; 40 only keeps a failing run from looping forever. The stored profile is asked because
  // the client's MetaLevel still says 1 after the last build.
  for (int round = 0; round < 40 && StoredProfile().MetaLevel == 1; ++round) {
    UserData& me = UserDataManager::UserData();
    int cheapest = INT_MAX, index = -1;
    for (int b = 0; b < BuildingsUtil::GetBuildingsAmount(me.MetaLevel); ++b) {
      int price = users->GetBuildingPrice(b);
      // The strict comparison gives a tie to the lowest index. If no price were below INT_MAX,
      // index would stay -1 and the assertion below would stop the test.
      if (price < cheapest) cheapest = price, index = b;
    }
    ASSERT_GE(index, 0);
    if (Stars() < cheapest) {
      PlayLevel();
      continue;
    }
    Handler(index)->Build(index);
    StepSeconds(0.2f);
    // Holds for rounds 3, 10, 17 and so on, but rounds that played a level have already gone
    // through continue. The count of restarts is therefore checked after the loop.
    if (round % 7 == 3) {
      // A new process over the same data folder: the profile reads back as it was stored.
      std::string before = Converter::Write(*StoredProfile().Buildings);
      Restart();
      LoadConfiguration();
      Login();
      // The next round uses view through Handler(), so the scene must exist again before then.
      MakeScene();
      ++restarts;
      EXPECT_EQ(Converter::Write(*UserDataManager::UserData().Buildings), before);
    }
  }
  EXPECT_GT(restarts, 0);
  UserData stored = StoredProfile();
  EXPECT_EQ(stored.MetaLevel, 2);
  // The buildings start over at level 0 in the new location.
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(stored, 0), 0);
  EXPECT_EQ(stored.Wallet->StarsAmount, 0);  // 12 levels played, 12 stars spent
  // A new player starts at level 1, and twelve wins lead to 13.
  EXPECT_EQ(stored.GameLevel, 13);
  Restart();
  LoadConfiguration();
  Login();
  EXPECT_EQ(UserDataManager::UserData().MetaLevel, 2);
}

TEST_F(MetaBuildFlowTest, NextLocationButtonBranches) {
  // With 3 as the last location, the first click has nowhere to go: it ends the celebration and
  // keeps MetaLevel.
  ServerParametersLoader::MaxMetaLevel = 3;
  engine::GameObject* g = engine::GameObject::Create("Complete");
  auto* screen = g->AddComponent<MetaLevelCompleteScreen>();
  UserData& me = UserDataManager::UserData();
  me.MetaLevel = 3;
  BuildingsUtil::SetBuildingsData(me, 3, 3, 3, 3, 3);
  controller->metaLevelComplete = true;
  screen->NextLevelClick();
  EXPECT_EQ(screen->lastBranch, NextLocationBranch::LastLocation);
  EXPECT_FALSE(controller->metaLevelComplete);
  EXPECT_EQ(me.MetaLevel, 3);

  me.MetaLevel = 1;
  // The fifth building may stay at 0, because location 1 has only four.
  BuildingsUtil::SetBuildingsData(me, 2, 2, 2, 2, 0);
  screen->NextLevelClick();
  EXPECT_EQ(screen->lastBranch, NextLocationBranch::NextLocation);
  EXPECT_EQ(me.MetaLevel, 2);
  // Compares the profile's buildings with a copy of themselves whose five levels are set to 0, so
  // it passes only if the click has reset all of them.
  EXPECT_EQ(Converter::Write(*me.Buildings), Converter::Write([] {
              UserBuildings b = UserDataManager::UserData().Buildings.value();
              b.Building1 = b.Building2 = b.Building3 = b.Building4 = b.Building5 = 0;
              return b;
            }()));
}

}  // namespace

namespace {

TEST_F(MetaBuildFlowTest, LocationChestHoldsTheMetaForThreeSecondsThenCelebrates) {
  // An answer with the location chest for the last building of location 1.
  UserData& me = UserDataManager::UserData();
  // The answer is written by hand and given straight to Response(), so no server state changes.
  // Buildings 1 to 4 at level 2 make location 1 complete, and the filled ChestRewards selects the
  // chest sequence.
  APIBuildMessage answer;
  answer.Code = 200;
  answer.UserWallet = me.Wallet;
  answer.UserBuildings = me.Buildings;
  answer.UserBuildings->Building1 = answer.UserBuildings->Building2 = answer.UserBuildings->Building3 =
      answer.UserBuildings->Building4 = 2;
  answer.Rewards = std::vector<RewardData>{};
  answer.ChestRewards = std::vector<RewardData>{{RewardType::Gold, 50}};
  std::vector<RewardElement> shown;
  RewardItemsAnimationController::rewardShown = [&](const RewardElement& r) { shown.push_back(r); };
  BuildRequestHandler* h = Handler(3);
  // Set by hand because Build(), which is normally given the index, is not called here.
  h->buildingIndex = 3;
  h->Response(answer);
  EXPECT_TRUE(controller->modeChangeInProcess);
  EXPECT_FALSE(controller->MetaInteractable());
  // 2.45 s is just before the chest flies and 3.05 s just after the reward screen. The meta must
  // stay locked through the first and be free by the second.
  StepSeconds(2.45f);
  EXPECT_TRUE(controller->modeChangeInProcess);
  StepSeconds(0.6f);
  EXPECT_FALSE(controller->modeChangeInProcess);
  EXPECT_EQ(h->timeline, (std::vector<std::string>{"rewards@0.00", "building point@1.00", "glow max@1.50",
                                                   "chest flies@2.50", "reward screen@3.00"}));
  // The chest's gold (queued without a building) was given, then the celebration began.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().rewardType, RewardType::Gold);
  EXPECT_EQ(shown.back().buildingIndex, -1);
  EXPECT_TRUE(controller->metaLevelComplete);
  RewardItemsAnimationController::rewardShown = nullptr;
}

}  // namespace
