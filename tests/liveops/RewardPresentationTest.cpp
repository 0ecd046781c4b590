// The reward presentation in the meta scene: the loop's order and pacing, two chains at once,
// a scene change in the middle, where each kind starts and lands, and the counters once landed.
#include <gtest/gtest.h>

#include <map>

#include "client/GameFlowServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/RewardItemAnimated.h"
#include "liveops/RewardQueue.h"
#include "liveops/RewardsPresenter.h"
#include "meta/MetaView.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "tests/meta/MetaFixture.h"

namespace {

using Queue = RewardItemsAnimationController;

// Runs the reward presentation in a loaded meta scene, frame by frame. The fixture puts the real
// queue behind the services and records every presented element with its frame number. Tests queue
// rewards, start a chain or wait for the scene's own start, then step frames and compare the
// record, the flying icons and the counter texts. The queue is static and outlives a scene, while
// the presenter belongs to the scene, so LoadMeta has to run before the presenter is used.
class RewardPresentationTest : public MetaSceneFixture {
 public:
  // The current services are saved before Install, so that TearDown can put back what was there.
  void SetUp() override {
    MetaSceneFixture::SetUp();
    // The game's own queue behind the counters, as the game binary installs it.
    flowRewards = GameFlowServices::rewards;
    shellRewards = ShellServices::rewards;
    RewardQueue::Install();
    // The hook is static and captures this fixture, so it must be cleared before the fixture goes.
    Queue::rewardShown = [this](const RewardElement& e) { shown.push_back({frame, e}); };
  }
  void TearDown() override {
    Queue::rewardShown = nullptr;
    GameFlowServices::rewards = flowRewards;
    ShellServices::rewards = shellRewards;
    MetaSceneFixture::TearDown();
  }
  void LoadMeta() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    Frames(1);
    presenter = RewardsPresenter::Find();
    ASSERT_TRUE(presenter);
  }
  // Advances the scene and the counter together. An element shown during a step is stamped with
  // the number of steps finished before it, so differences between stamps are exact frame
  // distances. Stepping without this helper would leave the counter behind.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      ++frame;
    }
  }
  // A missing object or text yields a message with its path, so the comparison fails readably
  // instead of reading through a null pointer.
  static std::string TextAt(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
  static engine::RectTransform* RectAt(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return g ? g->GetComponent<engine::RectTransform>() : nullptr;
  }
  // Counts the live icons by type. Looking up a type that has none in the returned map reads 0.
  std::map<RewardType, int> Flying() {
    std::map<RewardType, int> out;
    for (RewardItemAnimated* i : engine::SceneManager::FindObjectsOfType<RewardItemAnimated>()) ++out[i->type];
    return out;
  }

  struct Shown {
    int frame;
    RewardElement element;
  };
  std::vector<Shown> shown;
  int frame = 0;
  RewardsPresenter* presenter = nullptr;
  IRewardsPresentation* flowRewards = nullptr;
  IRewardsState* shellRewards = nullptr;
};

const std::string kMain = "Meta UI/Screens/MainMeta";

TEST_F(RewardPresentationTest, PlainRewardsFlyAQuarterSecondApartThenTheEventGainsAndBuildingsWait) {
  LoadMeta();
  Frames(70);  // past the start-up presentation (nothing queued)
  // Drops anything recorded so far, so that the indices below start at this test's first element.
  shown.clear();
  Queue::AddReward(RewardType::Gold, 40, -1);
  Queue::AddReward(RewardType::BuildingPoint, 1, 2);  // waits for its building
  Queue::AddReward(RewardType::Star, 3, -1);
  Queue::AddReward(RewardType::SpinPoint, 2, -1);
  Queue::SetEventEntities({{std::string("Aerobatics"), 4}});
  Queue::ShowReward(0);
  Frames(60);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].element.rewardType, RewardType::Gold);
  EXPECT_EQ(shown[1].element.rewardType, RewardType::Star);
  EXPECT_EQ(shown[2].element.rewardType, RewardType::SpinPoint);
  // Fifteen frames at 60 a second.
  EXPECT_EQ(shown[1].frame - shown[0].frame, 15) << "0.25 s apart";
  EXPECT_EQ(shown[2].frame - shown[1].frame, 15);
  EXPECT_TRUE(Queue::EventEntities().empty()) << "the gain went after the plain rewards";
  ASSERT_EQ(Queue::RewardsAmount(), 1);
  EXPECT_EQ(Queue::Rewards()[0].buildingIndex, 2);
  // Alone, the building's element starts nothing; its own call presents it at once.
  Queue::ShowReward(0);
  // Twice the 15-frame gap, so a chain that wrongly took the building's element would have shown
  // it by now.
  Frames(30);
  EXPECT_EQ(shown.size(), 3u);
  Queue::ShowBuildingRewards(2);
  // No frame is stepped in between: the call itself presents the element.
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(Queue::RewardsAmount(), 0);
}

TEST_F(RewardPresentationTest, TwoChainsAtOnceGoFasterAndPresentEachElementOnce) {
  LoadMeta();
  Frames(70);
  shown.clear();
  // Five different kinds, so nothing merges and five elements are queued.
  for (RewardType t : {RewardType::Gold, RewardType::Star, RewardType::SpinPoint, RewardType::BoosterHammer,
                       RewardType::ChestKey})
    Queue::AddReward(t, 2, -1);
  Queue::ShowReward(0);
  Queue::ShowReward(0);
  Frames(60);
  ASSERT_EQ(shown.size(), 5u);
  std::set<int> ids;
  for (const Shown& s : shown) ids.insert(s.element.rewardId);
  EXPECT_EQ(ids.size(), 5u) << "no element twice";
  EXPECT_EQ(shown[0].frame, shown[1].frame) << "both chains take one in the same frame";
  // Each chain keeps its own 15-frame gap, so the elements appear at frames 0, 0, 15, 15 and 30. A
  // single chain would need four gaps, 60 frames.
  EXPECT_EQ(shown[4].frame - shown[0].frame, 30) << "five in 0.5 s instead of 1 s";
}

TEST_F(RewardPresentationTest, ASceneChangeMidPresentationKeepsTheRestForTheNextScenesPresenter) {
  LoadMeta();
  Frames(70);
  shown.clear();
  for (RewardType t : {RewardType::Star, RewardType::SpinPoint, RewardType::BoosterHand, RewardType::ChestKey})
    Queue::AddReward(t, 1, -1);
  Queue::ShowReward(0);
  // Two frames are well short of the 15-frame gap, so one element is out and three are still
  // queued when the scene changes.
  Frames(2);
  ASSERT_EQ(shown.size(), 1u);
  // The meta scene goes (a level starts); the loop dies with it, the queue does not.
  engine::SceneManager::LoadScene("MetaScene");
  Frames(1);
  EXPECT_EQ(Queue::RewardsAmount(), 3);
  Queue::ShowReward(0);  // no effect on what is presented twice: each leaves the queue when shown
  Frames(120);           // the new meta presents on its start, after 1 s
  ASSERT_EQ(shown.size(), 4u);
  // Four records with four different ids show that nothing was lost or repeated across the two
  // scenes.
  std::set<int> ids;
  for (const Shown& s : shown) ids.insert(s.element.rewardId);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(Queue::RewardsAmount(), 0);
}

TEST_F(RewardPresentationTest, StartPointsAndTargetsOfEveryKind) {
  LoadMeta();
  struct Case {
    RewardType type;
    std::string target;  // "" for none
  };
  // Several kinds share a target: both life rewards go to the lives icon, while boosters, start
  // bonuses and the multiplier go to the play button. An empty target stands for a null rectangle,
  // meaning that the kind has no counter to fly to.
  const std::vector<Case> cases = {
      {RewardType::Gold, kMain + "/TopBar/Coins/Icon"},
      {RewardType::Star, kMain + "/TopBar/Stars/Icon"},
      {RewardType::BuildingPoint, kMain + "/Progress"},
      {RewardType::SpinPoint, kMain + "/RewardCounters/Spins/Icon"},
      {RewardType::EndlessLives, kMain + "/RewardCounters/Lives/Icon"},
      {RewardType::MaxLiveEnergy, kMain + "/RewardCounters/Lives/Icon"},
      {RewardType::ChestKey, kMain + "/RewardCounters/Keys/Icon"},
      {RewardType::BoosterHammer, kMain + "/PlayButton"},
      {RewardType::BoosterVerticalLine, kMain + "/PlayButton"},
      {RewardType::StartBonuses2, kMain + "/PlayButton"},
      {RewardType::MultiplierX2, kMain + "/PlayButton"},
      {RewardType::BoosterRandom, ""},
      {RewardType::Shield, ""},
  };
  for (const Case& c : cases) {
    engine::RectTransform* got = presenter->GetRewardTargetRect(c.type);
    if (c.target.empty()) EXPECT_EQ(got, nullptr) << EnumName(c.type);
    else EXPECT_EQ(got, RectAt(c.target)) << EnumName(c.type);
  }
  // A building point starts at the building its index names, a star at the star counter, and gold
  // at the screen's centre.
  RewardElement building{.rewardType = RewardType::BuildingPoint, .rewardAmount = 1, .buildingIndex = 3};
  EXPECT_EQ(presenter->GetRewardInitPosition(building), MetaView::Instance()->GetBuilding(3)->GetBuildingEffectPosition());
  RewardElement star{.rewardType = RewardType::Star, .rewardAmount = 1};
  EXPECT_EQ(presenter->GetRewardInitPosition(star), RectAt(kMain + "/TopBar/Stars/Icon")->position());
  RewardElement gold{.rewardType = RewardType::Gold, .rewardAmount = 1};
  EXPECT_EQ(presenter->GetRewardInitPosition(gold), RectAt("Meta UI/ScreenCenter")->position());
}

TEST_F(RewardPresentationTest, CountersHoldTheQueuedAmountsBackAndEqualTheProfileOnceLanded) {
  Me().Wallet->MoneyAmount = 1250;
  Me().Wallet->StarsAmount = 9;
  Me().FortuneWheel = UserFortuneWheel{};
  Me().FortuneWheel->SpinsAmount = 5;
  Me().UserChestLevels = UserChestLevels{};
  Me().UserChestLevels->KeysAmount = 4;
  // Queued before the meta opens, as a won level queues them; the meta presents them on its
  // start, after 1 s. (Its start drops a queued star, the won level's, which the level counted:
  // this star comes just after.)
  Queue::AddReward(RewardType::Gold, 250, -1);
  Queue::AddReward(RewardType::SpinPoint, 3, -1);
  Queue::AddReward(RewardType::ChestKey, 1, -1);
  Queue::AddReward(RewardType::EndlessLives, 60, -1);
  LoadMeta();
  Queue::AddReward(RewardType::Star, 2, -1);
  // Sent after the star is queued, so the counters are read with it pending. They show the profile
  // less the pending amount: 1250 - 250 = 1000 coins, 9 - 2 = 7 stars, 5 - 3 = 2 spins.
  users->SendDataUpdatedEvent();
  EXPECT_EQ(TextAt(kMain + "/TopBar/Coins"), "1 000");
  EXPECT_EQ(TextAt(kMain + "/TopBar/Stars"), "7");
  EXPECT_EQ(TextAt(kMain + "/RewardCounters/Spins/Count"), "2");
  EXPECT_EQ(TextAt(kMain + "/RewardCounters/Keys/Count"), "4") << "keys show the profile at once";
  // The first 60 frames are the wait before the start. Gold, spins, key and lives then leave about
  // 15 frames apart, at 0, 15, 30 and 45. The star's turn would come at 60, after these 50.
  Frames(60 + 50);  // 0.8 s into the presentation: all out, none landed
  auto flying = Flying();
  EXPECT_EQ(flying[RewardType::Gold], 6) << "250 coins fly six icons";
  EXPECT_EQ(flying[RewardType::SpinPoint], 3);
  EXPECT_EQ(flying[RewardType::ChestKey], 1);
  EXPECT_EQ(flying[RewardType::EndlessLives], 1) << "stored as 1: one icon";
  EXPECT_EQ(flying[RewardType::Star], 0) << "last in the queue, a second after the gold";
  EXPECT_EQ(TextAt(kMain + "/TopBar/Coins"), "1 000") << "nothing has landed yet";
  Frames(180);
  EXPECT_EQ(TextAt(kMain + "/TopBar/Coins"), "1 250");
  EXPECT_EQ(TextAt(kMain + "/TopBar/Stars"), "9");
  EXPECT_EQ(TextAt(kMain + "/RewardCounters/Spins/Count"), "5");
  // Landing takes the amount off the pending list; that is what lets the counters reach the
  // profile's values.
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Gold), 0);
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Star), 0);
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::SpinPoint), 0);
  EXPECT_TRUE(Flying().empty()) << "every icon has landed and gone";
}

TEST_F(RewardPresentationTest, StarsSpentFlyFromTheCounterToTheBuildingAndChangeNothingThere) {
  Me().Wallet->StarsAmount = 20;
  LoadMeta();
  Frames(70);
  // A negative amount is a spend. Twelve stars fly as six icons, the ceiling, and the counter
  // stays at 20 because spent stars are never pending.
  Queue::AddReward(RewardType::Star, -12, 1);
  Queue::ShowBuildingRewards(1);
  Frames(40);
  EXPECT_EQ(Flying()[RewardType::Star], 6);
  EXPECT_EQ(TextAt(kMain + "/TopBar/Stars"), "20");
  Frames(120);
  EXPECT_EQ(TextAt(kMain + "/TopBar/Stars"), "20");
  EXPECT_TRUE(Flying().empty());
}

TEST_F(RewardPresentationTest, IconsOfAScreenThatGoesLandAtOnce) {
  Me().Wallet->MoneyAmount = 500;
  LoadMeta();
  Frames(70);
  Queue::AddReward(RewardType::Gold, 100, -1);
  users->SendDataUpdatedEvent();
  Queue::ShowReward(0);
  // Long enough for the icons to be out, too short for them to land.
  Frames(10);
  ASSERT_FALSE(Flying().empty());
  Screens::Instance()->GetScreen(ScreenType::MainMeta)->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_TRUE(Flying().empty());
  // Were the 100 still pending, the coin counter would go on showing 100 less than the profile.
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Gold), 0) << "settled by the icon that went";
}

}  // namespace
