// The chest reward screen in the shipped meta scene: the chest's flight, the open, the row of
// rewards and its timing, the close and the hand-over to the reward queue; the location-complete
// branch; an empty chest; placeholders and unknown reward types.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/GameFlowServices.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "field/GameParameters.h"
#include "engine/anim/Animator.h"
#include "engine/backend/Runner.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/GameObject.h"
#include "liveops/chest/ChestView.h"
#include "liveops/chest/KeyAnimation.h"
#include "liveops/chest/RewardScreen.h"
#include "meta/BuildRequestHandler.h"
#include "meta/MetaController.h"
#include "protocol/APIMessages.h"
#include "shell/ChestRewardItem.h"
#include "shell/ProfileWidgets.h"
#include "shell/StringExtend.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"
#include "tests/liveops/CountersMatch.h"
#include "tests/meta/MetaFixture.h"

namespace {

using State = RewardScreen::ShowState;

// Steps the loaded meta scene frame by frame, sends taps, and compares the screen's public state,
// its timeline of timed marks and the static reward queue. SetUp loads the scene and finds the
// screen, so each test starts from the main meta. Most tests bring a chest in with Land, which
// returns once the prompt is up. From there one tap opens the chest, and a second tap, after the
// icons have had their time, closes it. Order and waits matter: a tap sent too early is ignored or
// merely speeds the chest up.
class ChestRewardScreenTest : public MetaSceneFixture {
 public:
  void SetUp() override {
    MetaSceneFixture::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.5f);
    screens = Screens::Instance();
    ASSERT_TRUE(screens);
    // The cast gives null both for a missing screen and for one of another class, so the assert
    // below covers the two cases.
    screen = dynamic_cast<RewardScreen*>(screens->GetScreen(ScreenType::RewardScreen));
    ASSERT_TRUE(screen) << "the meta scene holds the reward screen";
  }
  // Seconds after the open (or the showing) at which the screen did `what`; -1 when it did not.
  double At(const std::string& what) const {
    for (const std::string& m : screen->timeline)
      if (m.rfind(what + "@", 0) == 0) return std::atof(m.c_str() + what.size() + 1);
    return -1;
  }
  void StepUntil(const std::function<bool()>& done, float maxSeconds = 5) {
    // The limit is counted in frames at 60 a second, so 5 s is 300 steps. The condition is tested
    // before each step, so one that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) Step();
    // A fatal assert in a helper returns from the helper alone; the calling test carries on after
    // the failure.
    ASSERT_TRUE(done());
  }
  void Land(std::vector<RewardData> rewards, const std::string& id, bool addToQueue) {
    screens->ShowChestReward(std::move(rewards), id, {0, 0, 0}, addToQueue);
    // Both conditions are needed: the state and the prompt are set separately, and a tap before
    // the prompt changes the speed instead of opening the chest.
    StepUntil([&] { return screen->currentState == State::ChestOpen && screen->tapTextIsOpen; });
  }
  // A missing text reads as empty, so a comparison fails instead of crashing.
  std::string TapText() const { return screen->tapToOpenText.Get() ? screen->tapToOpenText->text : ""; }

  // Both pointers are borrowed from the scene. A test that destroys the screen has to drop its
  // pointer as well.
  Screens* screens = nullptr;
  RewardScreen* screen = nullptr;
};

TEST_F(ChestRewardScreenTest, ChestFliesOpensLaysOutThreeRewardsAndHandsThemToTheQueue) {
  // The amounts cover three ways of writing a reward: 2000 gets a thousands gap, 1 becomes a
  // count, and 240 minutes of lives becomes 4 hours.
  std::vector<RewardData> three = {{RewardType::Gold, 2000}, {RewardType::BoosterHammer, 1}, {RewardType::EndlessLives, 240}};
  screens->ShowChestReward(three, "Gift1", {0, 0, 0}, true);
  ChestView* chest = screen->chestView.Get();
  ASSERT_TRUE(chest);
  EXPECT_TRUE(chest->isGift) << "a daily gift comes as the gift box";
  // While the chest is still flying the screen has no state yet; it is up by the check 0.6 s
  // later.
  EXPECT_EQ(screen->currentState, State::None);
  StepSeconds(0.6f);
  ASSERT_TRUE(screen->IsShow());
  EXPECT_EQ(RewardItemsAnimationController::RewardsAmount(), 3) << "shown with its rewards added to the queue";
  // A tap before the prompt speeds the chest up until the prompt shows.
  Tap();
  EXPECT_FLOAT_EQ(GameParameters::Instance().timeScale, 2);
  StepUntil([&] { return screen->tapTextIsOpen; });
  // The speed has to be back to normal here, as the timings checked further down are in seconds.
  EXPECT_FLOAT_EQ(GameParameters::Instance().timeScale, 1);
  EXPECT_EQ(TapText(), "Tap to open");
  StepUntil([&] { return screen->currentState == State::ChestOpen; });
  EXPECT_TRUE(screen->interactable);
  EXPECT_EQ(screen->chestId, "Gift1");
  ASSERT_EQ(screen->rewards.size(), 3u);
  // The reward resources' icons, with the meta's thousands, the count of one and a duration.
  std::vector<std::string> texts;
  for (auto& r : screen->rewards) {
    texts.push_back(r->text.Get() ? r->text->text : "?");
    EXPECT_FLOAT_EQ(r->canvasGroup.Get() ? r->canvasGroup->alpha : 1, 1) << "drawn";
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"2 000", "x1", "4h"}));

  Tap();
  EXPECT_EQ(screen->currentState, State::RewardsShow);
  EXPECT_TRUE(chest->IsOpen());
  EXPECT_FALSE(screen->interactable);
  // The screen takes input 1.95 s after the open. This wait ends just short of that, so the next
  // tap must change nothing; the 0.1 s after it crosses the mark.
  StepSeconds(1.85f);
  Tap();  // 1.9 s after the open: not yet
  EXPECT_EQ(screen->currentState, State::RewardsShow);
  EXPECT_TRUE(screen->IsShow());
  StepSeconds(0.1f);
  // To the frame (1/60 s), give or take one.
  const double frame = 1.0 / 30;
  EXPECT_NEAR(At("icon 0"), 1.0, frame);
  // Icon 2 comes 0.3 s after icon 0, which is 0.15 s for each icon in between when they are evenly
  // spaced.
  EXPECT_NEAR(At("icon 2"), 1.3, frame);
  EXPECT_NEAR(At("interactable"), 1.95, frame);
  EXPECT_EQ(TapText(), "Tap to continue");
  // Each icon sits on its place of the group of three.
  StepSeconds(0.3f);
  // Groups of places are ordered by how many rewards they hold, so three rewards use the child at
  // index 3 - 1 = 2.
  engine::Transform* places = screen->itemsLayout->transform()->GetChild(2);
  ASSERT_EQ(places->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    engine::Vector3 at = screen->rewards[static_cast<size_t>(i)]->transform()->position();
    engine::Vector3 place = places->GetChild(i)->position();
    EXPECT_NEAR(at.x, place.x, 0.01f) << i;
    EXPECT_NEAR(at.y, place.y, 0.01f) << i;
  }

  Tap();
  EXPECT_FALSE(screen->IsShow());
  EXPECT_FALSE(screen->interactable);
  StepSeconds(1.0f);
  // Measured from the close and not from the open, because the moment of the closing tap depends
  // on the steps taken above.
  EXPECT_NEAR(At("chest hides") - At("close"), 0.3, 1.0 / 30);
  EXPECT_NEAR(At("given") - At("close"), 0.8, 1.0 / 30);
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  EXPECT_FALSE(screen->IsShow());
  StepSeconds(1.5f);
  EXPECT_FALSE(screen->chestView.Get()) << "the chest goes after its hide";
  EXPECT_EQ(RewardItemsAnimationController::RewardsAmount(), 0) << "the queue presented the chest's rewards";
}

TEST_F(ChestRewardScreenTest, TheRewardsServicesHooksReachTheScenesChestScreen) {
  // As the game installs them; the fixture's own are put back after.
  auto* shellWas = ShellServices::rewards;
  auto* flowWas = GameFlowServices::rewards;
  RewardItemsAnimationController::Install();
  struct Restore {
    decltype(shellWas) shell;
    // A destructor puts the hooks back even when an ASSERT leaves the test early; otherwise later
    // tests would run with the installed ones.
    decltype(flowWas) flow;
    ~Restore() {
      ShellServices::rewards = shell;
      GameFlowServices::rewards = flow;
    }
  } restore{shellWas, flowWas};
  ShellServices::rewards->ShowChestFly("Gift4", {0, 0, 0});
  ASSERT_TRUE(screen->chestView.Get());
  EXPECT_TRUE(screen->chestView->isGift) << "the big gift's chest";
  ShellServices::rewards->SetAddRewardsToAnimationController(true);
  // std::any gives back its value only as the exact type stored, so the vector is spelled out in
  // full instead of passing a braced list.
  screens->ShowScreen(ScreenType::RewardScreen, std::any(std::vector<RewardData>{{RewardType::Gold, 30}}), true);
  EXPECT_EQ(RewardItemsAnimationController::RewardsAmount(), 1) << "queued by the showing";
  // The setting held for that showing only.
  screens->ShowScreen(ScreenType::RewardScreen, std::any(std::vector<RewardData>{{RewardType::Gold, 30}}), true);
  EXPECT_EQ(RewardItemsAnimationController::RewardsAmount(), 1) << "not queued again";
}

TEST_F(ChestRewardScreenTest, EmptyChestOpensToNothingAndATapLeaves) {
  Land({}, "Gift2", true);
  EXPECT_TRUE(screen->rewards.empty());
  Tap();
  EXPECT_EQ(screen->currentState, State::RewardsShow);
  // Three rewards hold the input for 1.95 s; with no icons to lay out it must be free within 1.6
  // s.
  StepSeconds(1.6f);
  EXPECT_TRUE(screen->interactable) << "an empty chest does not keep the input";
  Tap();
  StepSeconds(0.6f);
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  ASSERT_TRUE(MetaController::Instance());
  EXPECT_TRUE(MetaController::Instance()->MetaInteractable());
}

TEST_F(ChestRewardScreenTest, LocationChestWithEveryBuildingCompleteStartsTheLocationComplete) {
  struct Case {
    std::string chest;
    bool complete;
    ScreenType after;
    bool celebration;
  };
  // The celebration needs both the location's chest and every building complete. The second and
  // third cases each take one of the two away and must end on the main meta.
  for (const Case& c : {Case{"LocationComplete", true, ScreenType::None, true},
                        Case{"Gift1", true, ScreenType::MainMeta, false},
                        Case{"LocationComplete", false, ScreenType::MainMeta, false}}) {
    SCOPED_TRACE(c.chest + (c.complete ? " complete" : " not complete"));
    MetaController* meta = MetaController::Instance();
    ASSERT_TRUE(meta);
    // The controller lives through all three cases, so the flag set by the first would otherwise
    // still be up in the next.
    meta->metaLevelComplete = false;
    UserBuildings& b = *Me().Buildings;
    // Level 2 counts as complete here and level 1 does not.
    b.Building1 = b.Building2 = b.Building3 = b.Building4 = c.complete ? 2 : 1;
    Land({{RewardType::Gold, 50}}, c.chest, false);
    Tap();
    StepSeconds(1.8f);
    Tap();
    StepSeconds(1.0f);
    EXPECT_EQ(screens->CurrentScreen(), c.after);
    EXPECT_EQ(meta->metaLevelComplete, c.celebration);
    StepSeconds(1.0f);
    // The first case ends with no current screen, so the main meta is brought back for the next
    // one.
    screens->ShowScreen(ScreenType::MainMeta, true);
  }
}

TEST_F(ChestRewardScreenTest, UnknownTypesAreLeftOutAndSevenRewardsShareTheFirstGroup) {
  // Capturing starts before the chest is shown, since the two messages checked first are logged on
  // the way in.
  engine::LogCapture log(false);
  std::vector<RewardData> seven(7, RewardData{RewardType::Gold, 10});
  // The eighth entry is the one to be dropped, which leaves 7 of 8.
  seven.push_back({RewardType::None, 1});
  Land(seven, "Chest2", false);
  EXPECT_TRUE(log.Contains("Wrong chest reward type: None"));
  EXPECT_TRUE(log.Contains("Asset for chest Chest2 not exist!")) << "an unknown chest comes as the default one";
  ASSERT_EQ(screen->rewards.size(), 7u);
  Tap();
  int misses = 0;
  // Each match adds one, and the seven icons log one miss each when the opening tap lays them out.
  for (const std::string& l : log.Lines()) misses += l.find("Can't find placeholder for index") != std::string::npos;
  EXPECT_EQ(misses, 7);
  StepSeconds(2.5f);
  // With no place of their own the icons fall back to the group at index 0, so they all share its
  // x.
  engine::Vector3 first = screen->itemsLayout->transform()->GetChild(0)->position();
  for (auto& r : screen->rewards) EXPECT_NEAR(r->transform()->position().x, first.x, 0.01f);
}

TEST_F(ChestRewardScreenTest, TheLastBuildingsChestFliesFromItsBuildButtonAndEndsInTheLocationComplete) {
  // A server's answer to the build of the location's last building, with the location chest.
  UserData& me = Me();
  APIBuildMessage answer;
  answer.Code = 200;
  answer.UserWallet = me.Wallet;
  answer.UserBuildings = me.Buildings;
  answer.UserBuildings->Building1 = answer.UserBuildings->Building2 = answer.UserBuildings->Building3 =
      answer.UserBuildings->Building4 = 2;
  answer.Rewards = std::vector<RewardData>{};
  answer.ChestRewards = std::vector<RewardData>{{RewardType::Gold, 50}, {RewardType::BoosterHand, 1}};
  BuildRequestHandler* handler = nullptr;
  // The spots are named from 1 and the building index counts from 0, so Spot4 goes with index 3.
  for (auto* h : engine::SceneManager::FindObjectsOfType<BuildRequestHandler>())
    if (h->gameObject()->name == "Spot4") handler = h;
  ASSERT_TRUE(handler);
  // The handler queues the 50 gold itself. If this setting survived until the showing, the same
  // gold would be queued again and the amount would read 100.
  screen->SetAddRewardsToAnimationController(true);  // left so by an earlier showing
  handler->buildingIndex = 3;
  // The answer is handed over directly, so no request goes to the server.
  handler->Response(answer);
  const int queued = RewardItemsAnimationController::GetRewardAmount(RewardType::Gold);
  EXPECT_EQ(queued, 50) << "the handler queued the chest";
  StepSeconds(2.6f);
  ChestView* chest = screen->chestView.Get();
  ASSERT_TRUE(chest);
  EXPECT_FALSE(chest->isGift);
  StepUntil([&] { return screen->currentState == State::ChestOpen && screen->tapTextIsOpen; });
  EXPECT_EQ(screen->chestId, "LocationComplete");
  EXPECT_EQ(RewardItemsAnimationController::GetRewardAmount(RewardType::Gold), queued) << "not queued twice";
  EXPECT_EQ(screen->rewards.size(), 2u);
  Tap();
  StepSeconds(1.8f);
  Tap();
  StepSeconds(1.5f);
  EXPECT_TRUE(MetaController::Instance()->metaLevelComplete);
  EXPECT_EQ(RewardItemsAnimationController::RewardsAmount(), 0) << "the chest's rewards were presented";
  // Presented rewards still need time to land, and the counter check demands that nothing is left
  // in the air.
  StepSeconds(3.0f);
  ExpectCountersShowTheProfile();
}

TEST_F(ChestRewardScreenTest, StarsShowTheProfileWhileUpAndHideStarsClearsShowCrys) {
  UserData& me = Me();
  // Four digits make the thousands gap show, so a plain number in the text would fail the
  // comparison.
  me.Wallet->StarsAmount = 1234;
  ASSERT_TRUE(screen->starsText && screen->screenAnimation) << "the template places the stars display";
  Land({{RewardType::Gold, 10}}, "Gift1", false);
  EXPECT_TRUE(screen->starsText->gameObject()->activeInHierarchy());
  EXPECT_EQ(screen->starsText->text()->text, StringExtend::FormatThousands(1234));
  EXPECT_TRUE(screen->screenAnimation->GetBool("ShowCrys"));
  // Closing takes the stars away; the next showing brings them back.
  Tap();
  StepSeconds(1.8f);
  Tap();
  EXPECT_FALSE(screen->screenAnimation->GetBool("ShowCrys"));
  StepSeconds(1.5f);
  Land({{RewardType::Gold, 10}}, "Gift1", false);
  EXPECT_TRUE(screen->screenAnimation->GetBool("ShowCrys"));
  screen->HideStars();
  EXPECT_FALSE(screen->screenAnimation->GetBool("ShowCrys"));
  // The flag drops at once, but the animator needs some frames to reach its hidden state.
  StepSeconds(0.1f);
  EXPECT_TRUE(screen->screenAnimation->IsInState("Hidden"));
}

TEST_F(ChestRewardScreenTest, KeyFliesIntoALockedChestOpensItOnceAndHidesASecondLater) {
  KeyAnimation* key = screen->keyAnimation.Get();
  ASSERT_TRUE(key) << "the template places the key";
  Land({{RewardType::Gold, 10}, {RewardType::BoosterHand, 1}}, "LocationComplete", false);
  ASSERT_TRUE(key->gameObject()->activeInHierarchy()) << "the key comes for a locked chest";
  // No tap is sent: the end of the key's flight is what opens the chest.
  StepUntil([&] { return screen->currentState == State::RewardsShow; });
  EXPECT_FALSE(key->image->gameObject()->activeSelf()) << "the key went into the lock";
  EXPECT_TRUE(screen->chestView->IsOpen());
  EXPECT_FALSE(screen->tapTextIsOpen);
  const double opened = engine::Time::GameTime();
  // Counts the openings in the timeline, so a second one shows up even when the state looks the
  // same.
  auto opens = [&] {
    int n = 0;
    for (const std::string& m : screen->timeline) n += m.rfind("open@", 0) == 0;
    return n;
  };
  StepUntil([&] { return !key->gameObject()->activeSelf(); });
  EXPECT_NEAR(engine::Time::GameTime() - opened, 1.0, 0.05) << "the key hides 1 s after its end";
  EXPECT_TRUE(key->image->gameObject()->activeSelf()) << "its picture is back for the next flight";
  // Its end reported again (a replayed clip) opens nothing more.
  key->gameObject()->SetActive(true);
  key->KeyFlyEnd();
  key->KeyFlyEnd();
  EXPECT_EQ(opens(), 1);
  key->Disable();
}

TEST_F(ChestRewardScreenTest, TapBeforeTheKeyOpensOnceAndAGiftGetsNoKey) {
  KeyAnimation* key = screen->keyAnimation.Get();
  ASSERT_TRUE(key);
  Land({{RewardType::Gold, 10}}, "LocationComplete", false);
  ASSERT_TRUE(key->Flying());
  Tap();
  EXPECT_FALSE(key->gameObject()->activeSelf()) << "no key into an open chest";
  // Time enough for a leftover key to report its end, which would appear as a second opening. It
  // also takes the screen past its input pause, so the next tap closes it.
  StepSeconds(2.0f);
  int opens = 0;
  for (const std::string& m : screen->timeline) opens += m.rfind("open@", 0) == 0;
  EXPECT_EQ(opens, 1);
  Tap();
  StepSeconds(1.5f);
  Land({{RewardType::Gold, 10}}, "Gift1", false);
  EXPECT_FALSE(key->gameObject()->activeSelf()) << "a gift box has no lock";
}

TEST_F(ChestRewardScreenTest, AScreenDestroyedWhileTheKeyFliesCallsNothing) {
  KeyAnimation* key = screen->keyAnimation.Get();
  ASSERT_TRUE(key);
  Land({{RewardType::Gold, 10}}, "LocationComplete", false);
  ASSERT_TRUE(key->Flying());
  // A Ref reads as null once its object is destroyed, while the raw pointers would dangle.
  engine::Ref<ChestView> chest(screen->chestView.Get());
  engine::Ref<KeyAnimation> keyRef(key);
  engine::Destroy(screen->gameObject());
  screen = nullptr;
  // The scene runs on without the screen, so that a callback still waiting would get its chance to
  // fire.
  StepSeconds(3.0f);
  EXPECT_FALSE(keyRef.Get()) << "the key went with its screen";
  ASSERT_TRUE(chest.Get());
  EXPECT_FALSE(chest->IsOpen()) << "nothing opened the chest";
}

TEST_F(ChestRewardScreenTest, Screenshots) {
  const char* dir = std::getenv("LIVEOPS_SHOTS");
  if (!dir) GTEST_SKIP() << "set LIVEOPS_SHOTS to a folder";
  engine::Runner runner(Eng(), engine::BackendKind::Offscreen);
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  engine::ui::Install(Eng(), &runner.backend());
  Me().Wallet->StarsAmount = 1234;
  screens->ShowChestReward({{RewardType::Gold, 50}, {RewardType::BoosterHand, 1}}, "LocationComplete", {0, 0, 0}, false);
  KeyAnimation* key = screen->keyAnimation.Get();
  auto* clip = key->GetComponent<engine::Animator>();
  // Halfway to the lock.
  for (int i = 0; i < 600 && !(clip->IsInState("Fly") && clip->NormalizedTime() > 0.5f); ++i) runner.Step();
  EXPECT_TRUE(runner.SaveScreenshot(std::string(dir) + "/chest_screen_key.png", error)) << error;
}

}  // namespace
