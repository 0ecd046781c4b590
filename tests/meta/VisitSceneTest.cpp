// Visits in the meta scene as shipped, on the in-process server: a steal and an attack on a
// bot change the coins as the rules say and survive a restart; another target; a preview by
// id; a failing preview; the world map viewing a completed location behind its curtain; the
// wheel's entry into a visit with its music, texts, camera shakes and coins; the tutorial gates;
// shields.
#include <gtest/gtest.h>

#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/anim/Particles.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "level/TutorialManager.h"
#include "meta/FortuneWheelStandIn.h"
#include "meta/VisitChangeCanvas.h"
#include "meta/VisitEffects.h"
#include "meta/VisitRules.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "meta/MetaView.h"
#include "meta/OtherPlayerScreen.h"
#include "meta/VisitController.h"
#include "meta/WorldMapScreen.h"
#include "rules/BuildingsUtil.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "rules/UserDataUtil.h"
#include "localserver/VisitBots.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/AnimatedPanels.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"
#include "shell/SoundsResources.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/TapAt.h"

namespace {

class VisitSceneTest : public MetaTest {
 public:
  void SetUp() override {
    MetaTest::SetUp();
    RegisterBundles();
  }
  void TearDown() override {
    AssetBundlesLoader::Reset();
    AssetBundle::UnloadAllAssetBundles();
    MetaTest::TearDown();
  }
  void RegisterBundles() {
    for (int n = 1; n <= 3; ++n) {
      std::string error, name = "location" + std::to_string(n);
      auto bundle = AssetBundle::LoadFromFolder(
          std::string(MATCH3_SOURCE_DIR) + "/content/bundles/Android/Locations/" + name, "Locations/" + name, &error);
      ASSERT_TRUE(bundle) << error;
      AssetBundle::Register(bundle);
    }
  }
  void LoadMeta() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.5f);
    visit = VisitController::Instance();
    controller = MetaController::Instance();
    view = MetaView::Instance();
    ASSERT_TRUE(visit && controller && view);
  }
  // A new process over the same data folder, back in the meta scene.
  void RestartIntoMeta() {
    Restart();
    LoadConfiguration();
    Login();
    RewardItemsAnimationController::ResetForTests();
    Launcher::launchScreenIsActive = false;
    RegisterBundles();
    LoadMeta();
  }
  OtherPlayerScreen* Other() {
    return dynamic_cast<OtherPlayerScreen*>(Screens::Instance()->GetScreen(ScreenType::OtherPlayer));
  }
  // Press and release at a point of the scene.
  void TapWorld(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    TapScreen({s.x, s.y});
  }
  void TapScreen(engine::Vector2 at) {
    test_support::TapAt(at, [&] { Step(); });
  }
  int Coins() { return Me().Wallet->MoneyAmount; }
  bool Active(const engine::Ref<engine::Button>& b) { return b.Get() && b.Get()->gameObject()->activeSelf(); }

  VisitController* visit = nullptr;
  MetaController* controller = nullptr;
  MetaView* view = nullptr;
};

TEST_F(VisitSceneTest, StealDigsThreeSpotsPaysTheirSumAndKeepsItAcrossARestart) {
  LoadMeta();
  const int before = Coins();
  visit->StealButtonClick();
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Stealing);
  EXPECT_TRUE(controller->modeChangeInProcess);
  visit->AttackButtonClick();  // ignored while the mode changes
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Stealing);
  StepSeconds(3);
  ASSERT_TRUE(visit->otherUserData);
  EXPECT_FALSE(controller->modeChangeInProcess);
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::OtherPlayer);
  EXPECT_FALSE(view->selfPlayer);
  EXPECT_EQ(view->userData.Id, visit->otherUserData->Id);
  OtherPlayerScreen* screen = Other();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Active(screen->randomButton));
  EXPECT_FALSE(Active(screen->closeButton));
  EXPECT_FALSE(screen->buttonsHidden);
  EXPECT_EQ(screen->shovelShown, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(visit->crosses.size(), 4u);
  for (auto& c : visit->crosses) EXPECT_EQ(c.Get()->lastTrigger, "Show");

  // First dig of the installation: 60 % of location 1's 400.
  StealingCross* first = visit->crosses[0].Get();
  TapWorld(first->transform()->position());
  EXPECT_EQ(visit->stealPoints, 1);
  EXPECT_TRUE(first->stealed);
  EXPECT_TRUE(screen->buttonsHidden);
  EXPECT_EQ(screen->shovelShown, (std::vector<bool>{true, true, false}));
  StepSeconds(1.1f);
  EXPECT_TRUE(ServerServices::Store().HasKey(VisitController::kFirstStealingCompleteKey));
  EXPECT_EQ(visit->stealingPercentSum, 60);
  EXPECT_EQ(screen->coinsReward.Get()->text, "240");
  EXPECT_FALSE(controller->stealingInProcess);
  // The dug spot again: nothing.
  TapWorld(first->transform()->position());
  EXPECT_EQ(visit->stealPoints, 1);
  EXPECT_EQ(Coins(), before);  // nothing paid before the visit ends

  TapWorld(visit->crosses[1].Get()->transform()->position());
  StepSeconds(1.1f);
  TapWorld(visit->crosses[2].Get()->transform()->position());
  EXPECT_EQ(visit->stealPoints, 3);
  for (auto& c : visit->crosses) EXPECT_FALSE(c.Get()->reacting);
  TapWorld(visit->crosses[3].Get()->transform()->position());  // hidden: no fourth dig
  EXPECT_EQ(visit->stealPoints, 3);
  StepSeconds(3.2f);
  const int sum = visit->stealingPercentSum;
  EXPECT_TRUE(sum == 100 || sum == 80) << sum;
  EXPECT_EQ(visit->lastAnswerCode, 200);
  EXPECT_EQ(visit->resultReward, UserDataUtil::GetStealSum(Me(), sum));
  EXPECT_EQ(Coins(), before + visit->resultReward);
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, before + visit->resultReward);
  ASSERT_FALSE(analytics.gold.empty());
  EXPECT_EQ(analytics.gold.back(), std::make_pair(visit->resultReward, Coins()));
  EXPECT_EQ(analytics.goldFrom.back(), "raid");
  EXPECT_TRUE(screen->resultShow);

  // The result takes a tap only after 2 s; the first one then reloads the meta scene.
  engine::Ref<OtherPlayerScreen> shown(screen);
  TapScreen({540, 900});
  ASSERT_TRUE(shown.Get());
  EXPECT_EQ(screen->reloads, 0);
  StepSeconds(2.1f);
  TapScreen({540, 900});
  EXPECT_FALSE(shown.Get());  // the scene was reloaded
  StepSeconds(0.5f);
  ASSERT_TRUE(MetaController::Instance());
  EXPECT_EQ(MetaController::Instance()->currentMetaMode, MetaMode::Default);
  const int coins = Coins();
  RestartIntoMeta();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(StoredProfile().UserStat->RaidAmount, 1);
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Default);
}

TEST_F(VisitSceneTest, AttackWrecksOneBuildingPaysAndBothSurviveARestart) {
  LoadMeta();
  const int before = Coins();
  visit->AttackButtonClick();
  StepSeconds(3);
  ASSERT_TRUE(visit->otherUserData);
  const UserDataPreview target = *visit->otherUserData;
  OtherPlayerScreen* screen = Other();
  // A player who never attacked gets no buttons to change the target.
  EXPECT_FALSE(Active(screen->randomButton));
  EXPECT_FALSE(Active(screen->closeButton));
  EXPECT_FALSE(visit->sights.empty());
  int index = -1;
  for (int i = 0; i < BuildingsUtil::GetBuildingsAmount(target.MetaLevel) && index < 0; ++i)
    if (BuildingsUtil::GetBuildingLevel(*target.Buildings, i) > 0 && view->GetBuilding(i)->building.Get()) index = i;
  ASSERT_GE(index, 0);
  const int level = BuildingsUtil::GetBuildingLevel(*target.Buildings, index);
  TapWorld(view->GetBuilding(index)->transform()->position());
  EXPECT_EQ(visit->attackBuildings, 1);
  EXPECT_TRUE(controller->attackInProcess);
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(*visit->otherUserData->Buildings, index), -level);
  EXPECT_TRUE(visit->sights.empty());
  // A second building: nothing more.
  for (int i = 0; i < 5; ++i)
    if (i != index && view->GetBuilding(i)->building.Get()) TapWorld(view->GetBuilding(i)->transform()->position());
  visit->AttackBuilding((index + 1) % 4);
  EXPECT_EQ(visit->attackBuildings, 1);
  StepSeconds(3);
  EXPECT_EQ(visit->resultReward, VisitBots::AttackReward(Me()));
  EXPECT_EQ(Coins(), before + visit->resultReward);
  EXPECT_TRUE(screen->resultShow);
  int coinSounds = 0;
  for (const std::string& s : controller->soundsPlayed) coinSounds += s.rfind("map_coins_0", 0) == 0;
  EXPECT_EQ(coinSounds, 5);

  const int coins = Coins();
  RestartIntoMeta();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Me().UserStat->AttackAmount, 1);
  visit->ShowUserLocation(target.Id);
  StepSeconds(2);
  ASSERT_TRUE(visit->otherUserData);
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(*visit->otherUserData->Buildings, index), -level);
  // A preview shows only the close button, and its building stays wrecked in the drawing.
  EXPECT_TRUE(Active(Other()->closeButton));
  EXPECT_FALSE(Active(Other()->randomButton));
  EXPECT_EQ(view->GetBuilding(index)->buildingLevel, -level);
}

TEST_F(VisitSceneTest, AnotherTargetBeforeTheFirstDigOnly) {
  LoadMeta();
  visit->StealButtonClick();
  StepSeconds(3);
  ASSERT_TRUE(visit->otherUserData);
  const int first = visit->otherUserData->Id;
  Other()->randomButton.Get()->Press();
  EXPECT_FALSE(visit->otherUserData);
  EXPECT_TRUE(controller->modeChangeInProcess);
  StepSeconds(2);
  ASSERT_TRUE(visit->otherUserData);
  EXPECT_NE(visit->otherUserData->Id, first);
  EXPECT_EQ(visit->crosses.size(), 4u);
  StepSeconds(1);
  TapWorld(visit->crosses[0].Get()->transform()->position());
  EXPECT_EQ(visit->stealPoints, 1);
  const int second = visit->otherUserData->Id;
  visit->ChangePlayer(-2);
  EXPECT_EQ(visit->otherUserData->Id, second);
}

TEST_F(VisitSceneTest, PreviewRefusalsAndAFailedAnswer) {
  LoadMeta();
  visit->ShowUserLocation(Me().Id);  // the player's own location: nothing
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Default);
  visit->ShowUserLocation(424242);  // nobody
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Preview);
  visit->ShowUserLocation(900001);  // a second preview while one runs: ignored
  StepSeconds(2);
  EXPECT_FALSE(visit->otherUserData);
  ASSERT_FALSE(window.shown.empty());
  EXPECT_EQ(window.shown.back().header, "L:Error");
  window.Press();  // its button reloads the meta scene
  StepSeconds(1);
  ASSERT_TRUE(MetaController::Instance());
  EXPECT_EQ(MetaController::Instance()->currentMetaMode, MetaMode::Default);
}

TEST_F(VisitSceneTest, WorldMapViewsACompletedLocationAndDrawsTheOwnAgainOnClose) {
  Me().MetaLevel = 2;
  BuildingsUtil::SetBuildingsData(Me(), 1, 0, 0, 0, 0);
  ServerParametersLoader::MaxMetaLevel = 3;
  LoadMeta();
  Screens::Instance()->ShowScreen(ScreenType::WorldMap, true);
  Step();
  auto* map = dynamic_cast<WorldMapScreen*>(Screens::Instance()->GetScreen(ScreenType::WorldMap));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->scroller.Get()->NumberOfCells(), 4);
  EXPECT_FLOAT_EQ(map->screenScroller.x, map->screenScroller.CentreOf(2));
  WorldMapItem* one = dynamic_cast<WorldMapItem*>(map->scroller.Get()->GetCellViewAtDataIndex(0));
  WorldMapItem* two = dynamic_cast<WorldMapItem*>(map->scroller.Get()->GetCellViewAtDataIndex(1));
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(one->card.viewButton);
  EXPECT_EQ(two->card.sliderText, "1/15");
  EXPECT_GT(two->ScaledTransform()->localScale.x, 1.1f);  // the centred card is larger
  EXPECT_NE(two->ScaledTransform(), two->transform());   // about its middle, not its left edge
  VisitChangeCanvas* curtain = map->curtain.Get();
  ASSERT_TRUE(curtain);
  one->viewButton.Get()->Press();
  StepSeconds(0.5f);
  EXPECT_TRUE(map->showMeta);
  EXPECT_EQ(view->userData.MetaLevel, 1);
  EXPECT_EQ(BuildingsUtil::GetBuildingsData(*view->userData.Buildings).data, (std::array<int, 5>{2, 2, 2, 2, 0}));
  EXPECT_FLOAT_EQ(map->screenScroller.x, map->screenScroller.CentreOf(1));
  // The curtain covers the change and opens half a second after the location is drawn.
  EXPECT_TRUE(curtain->shown);
  EXPECT_TRUE(curtain->gameObject()->activeSelf());
  EXPECT_TRUE(map->locationLoadingInProcess);
  StepSeconds(0.5f);
  EXPECT_FALSE(curtain->gameObject()->activeSelf());
  EXPECT_FALSE(map->locationLoadingInProcess);

  // A location whose bundle cannot be had: the error, the curtain opens, the map stays.
  map->HideMetaView();
  AssetBundlesLoader::Reset();
  AssetBundle::UnloadAllAssetBundles();
  const size_t errors = window.shown.size();
  map->ShowLocation(1);
  StepSeconds(0.5f);
  ASSERT_GT(window.shown.size(), errors);
  EXPECT_EQ(window.shown.back().message, "L:Resources loading error");
  EXPECT_FALSE(curtain->gameObject()->activeSelf());
  EXPECT_FALSE(map->locationLoadingInProcess);
  EXPECT_FALSE(map->showMeta);
  RegisterBundles();
  Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
  Step();
  EXPECT_TRUE(view->selfPlayer);
  EXPECT_EQ(view->userData.MetaLevel, 2);
}

// The wheel stand-in's steal points start the steal visit end to end: its music, its text, the
// two camera shakes of a dig (the camera back where it was) and the coin burst of a paying dig.
TEST_F(VisitSceneTest, WheelStealPointsStartTheStealWithItsMusicTextShakesAndCoins) {
  auto clips = std::make_shared<SoundsResources>();
  clips->audioSource = {"BattleMusic", "meta_game_loop"};
  SoundsResources::SetInstance(clips);
  SoundSheduler* sounds = engine::GameObject::Create("Sounds")->AddComponent<SoundSheduler>();
  Step(10);
  LoadMeta();
  FortuneWheelStandIn wheel;
  wheel.Add({{RewardType::Gold, 50}, {RewardType::StealPoints, 1}});  // only the first item counts
  wheel.Add({{RewardType::StealPoints, 1}});
  wheel.Add({{RewardType::AttackPoints, 1}});
  std::vector<WheelVisit> asked;
  auto spin = [&] { wheel.Spin([&](const std::vector<RewardData>& won) { asked.push_back(FortuneWheelVisitEntry(won)); }); };
  spin();
  EXPECT_EQ(asked.back(), WheelVisit::None);
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Default);

  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  spin();
  EXPECT_EQ(asked.back(), WheelVisit::Steal);
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::None);  // every screen closed
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Stealing);
  EXPECT_TRUE(controller->battleMusicOn);
  EXPECT_FALSE(controller->metaMusicOn);
  EXPECT_TRUE(sounds->MusicIsPlaying("BattleMusic"));
  spin();  // attack points while the scene changes: refused
  EXPECT_EQ(controller->currentMetaMode, MetaMode::Stealing);

  engine::Text* text = visit->stealingText.Get();
  ASSERT_TRUE(text);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  StepSeconds(0.55f);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "<sprite name=stealIcon> L:Visit_Raid");
  EXPECT_FALSE(visit->attackText.Get()->gameObject()->activeSelf());
  StepSeconds(2.5f);
  ASSERT_TRUE(visit->otherUserData);
  EXPECT_FALSE(text->gameObject()->activeSelf());  // gone once the target shows

  engine::Transform* camera = engine::Camera::main()->transform();
  const engine::Vector3 origin = camera->position();
  TapWorld(visit->crosses[0].Get()->transform()->position());
  StepSeconds(0.45f);
  EXPECT_EQ(visit->cameraShakes, 1);
  EXPECT_NE(camera->position(), origin);
  StepSeconds(0.7f);
  EXPECT_EQ(visit->cameraShakes, 2);
  EXPECT_EQ(camera->position(), origin);
  // The first dig takes 60 %: coins, and their burst at the spot.
  EXPECT_EQ(visit->coinsEffects, 1);
  engine::GameObject* burst = engine::GameObject::Find("StealingCoinsEffect");
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>());

  // A shake asked while one runs starts from the first one's start, so the camera ends there.
  auto* shake = camera->gameObject()->GetComponent<StealShakeAnimation>();
  ASSERT_TRUE(shake);
  shake->Shake();
  StepSeconds(0.1f);
  shake->Shake();
  StepSeconds(1);
  EXPECT_FALSE(shake->Shaking());
  EXPECT_EQ(camera->position(), origin);
  SoundsResources::SetInstance(nullptr);
}

TEST_F(VisitSceneTest, WheelAttackPointsStartTheAttackWhoseBlastShakesTheCamera) {
  LoadMeta();
  EXPECT_EQ(FortuneWheelVisitEntry({{RewardType::AttackPoints, 1}}), WheelVisit::Attack);
  StepSeconds(0.55f);
  engine::Text* text = visit->attackText.Get();
  EXPECT_TRUE(text->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "<sprite name=attackIcon> L:Visit_Attack");
  StepSeconds(2.5f);
  ASSERT_TRUE(visit->otherUserData);
  int index = -1;
  for (int i = 0; i < 5 && index < 0; ++i)
    if (BuildingsUtil::GetBuildingLevel(*visit->otherUserData->Buildings, i) > 0 && view->GetBuilding(i)->building.Get())
      index = i;
  ASSERT_GE(index, 0);
  auto* shake = engine::Camera::main()->gameObject()->GetComponent<AttackShakeAnimation>();
  ASSERT_TRUE(shake);
  TapWorld(view->GetBuilding(index)->transform()->position());
  ASSERT_EQ(visit->attackBuildings, 1);
  EXPECT_FALSE(shake->Shaking());
  StepSeconds(0.75f);  // the meteor lands after 0.666 s
  EXPECT_TRUE(shake->Shaking());
}

// A running tutorial lets the attack tap through only at its step 1 (id 3) once it takes input.
TEST_F(VisitSceneTest, AnAttackTutorialGatesTheTapByItsStep) {
  ServerServices::Store().SetInt(TutorialManager::TutorialIsOffKey, 0);
  LoadMeta();
  TutorialManager* tutorials = TutorialManager::Instance();
  ASSERT_TRUE(tutorials);
  ASSERT_FALSE(tutorials->TutorialIsActive());
  Tutorial attack;
  attack.id = TutorialManager::tutorial3Id;
  attack.type = TutorialType::Attack;
  TutorialStep step;
  step.showOverlay = false;
  engine::GameObject::Create("TutorialNext")->AddComponent<engine::Button>();
  step.uiContinue = "TutorialNext";  // a press elsewhere does not end the step
  step.pointerObject = "AttackBuilding";
  attack.steps = {step, step};
  tutorials->tutorials.push_back(attack);

  visit->AttackButtonClick();
  StepSeconds(3);
  ASSERT_TRUE(visit->otherUserData);
  ASSERT_TRUE(tutorials->TutorialIsActive());  // asked for when the target shows
  EXPECT_EQ(tutorials->ActiveTutorial()->stepIndex, 0);
  const int index = GetAttackBuildingIndex(UserData(*visit->otherUserData));
  ASSERT_TRUE(view->GetBuilding(index)->building.Get());
  const engine::Vector3 at = view->GetBuilding(index)->transform()->position();
  StepSeconds(1);
  TapWorld(at);  // step 0
  EXPECT_EQ(visit->attackBuildings, 0);
  tutorials->NextTutorialStep();
  TapWorld(at);  // step 1, before it takes input
  EXPECT_EQ(visit->attackBuildings, 0);
  StepSeconds(0.6f);
  TapWorld(at);
  EXPECT_EQ(visit->attackBuildings, 1);
}

// A visited player with a shield shows it on the visit screen; the main meta screen's shields
// button plays its hint only while the scene is not busy.
TEST_F(VisitSceneTest, ShieldsOnTheVisitScreenAndTheShieldsButton) {
  LoadMeta();
  auto* button = engine::GameObject::Find("ShieldsButton");
  ASSERT_TRUE(button);
  ShieldsButton* shields = button->GetComponent<ShieldsButton>();
  MainMetaScreenShield* mark = button->GetComponent<MainMetaScreenShield>();
  ASSERT_TRUE(shields && mark && shields->hint.Get());
  engine::GameObject* hint = shields->hint.Get()->gameObject();
  EXPECT_FALSE(hint->activeSelf());
  shields->button()->Press();
  EXPECT_TRUE(hint->activeSelf());
  StepSeconds(3);
  EXPECT_FALSE(hint->activeSelf());  // it hides by itself
  EXPECT_FALSE(mark->Shown());
  mark->SetActive(true);
  EXPECT_TRUE(mark->Shown());
  mark->SetActive(false);

  visit->ShowUserLocation(900001);  // no shield
  shields->button()->Press();       // busy: nothing
  EXPECT_FALSE(hint->activeSelf());
  StepSeconds(3);
  ASSERT_TRUE(visit->otherUserData);
  EXPECT_FALSE(Other()->shield.Get()->activeSelf());
  visit->ReloadMetaScreen();
  StepSeconds(1);
  visit = VisitController::Instance();
  controller = MetaController::Instance();
  ASSERT_TRUE(visit && controller);
  ASSERT_EQ(controller->currentMetaMode, MetaMode::Default);
  visit->ShowUserLocation(900004);  // a shield
  for (int i = 0; i < 600 && Screens::Instance()->CurrentScreen() != ScreenType::OtherPlayer; ++i) Step();
  ASSERT_TRUE(visit->otherUserData);
  EXPECT_EQ(visit->otherUserData->Shields, 1);
  StepSeconds(0.9f);
  EXPECT_FALSE(Other()->shield.Get()->activeSelf());  // a second after the screen
  StepSeconds(0.2f);
  EXPECT_TRUE(Other()->shield.Get()->activeSelf());
}

// Every inline icon of the visit's texts is a picture of its own, not a placeholder.
TEST(VisitTexts, IconsAreShippedPictures) {
  const std::string texts[] = {StealResultText("{0} {username}", "a<b", 240), AttackResultText("{0}", "{0}", "n", 5),
                               "<sprite name=attackIcon> x", "<sprite name=stealIcon> x", "<sprite name=shieldIcon>"};
  engine::SpriteLibrary::SetFolder(std::string(MATCH3_SOURCE_DIR) + "/content/sprites");
  int icons = 0;
  for (const std::string& t : texts)
    for (const engine::RichTextSpan& span : engine::RichText::Parse(t))
      if (!span.spriteName.empty()) {
        ++icons;
        EXPECT_TRUE(engine::SpriteLibrary::Get(span.spriteName).fromFile) << span.spriteName;
      }
  EXPECT_EQ(icons, 5);
}

}  // namespace
