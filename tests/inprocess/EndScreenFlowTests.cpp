// The screens of a lost level in the game scene as it ships: the game-over screen's gold and
// video continues, its close, the exit confirmation's two contents and the restart screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/live/BoardScene.h"
#include "field/DataParser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "shell/ButtonComponent.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/GameOverScreen.h"
#include "level/GoalsPanel.h"
#include "level/Boosters.h"
#include "level/LevelCompleteScreen.h"
#include "level/TutorialManager.h"
#include "level/GameScene.h"
#include "level/MainGameScreen.h"
#include "level/LevelLaunch.h"
#include "client/LevelStartRequestManager.h"
#include "client/ISceneCurtain.h"
#include "client/GameFlowServices.h"
#include "harness/autoplay/EndScreensAutoplay.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "protocol/APIPaths.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/SettingsControls.h"
#include "engine/backend/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/TapAt.h"

namespace inprocess_test {
namespace {

struct LevelLabelTexts : ILocalization {
  std::string Localize(const std::string& key) override { return key == "LevelLabel" ? "Level {0}" : "L:" + key; }
};

class EndScreenFlowTest : public platform_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ServerServices::localization = &texts;
  }
  void TearDown() override {
    GameScene::levelOverride.reset();
    PlatformTest::TearDown();
  }

  // A logged-in player whose stored and client profiles both read as `edit` leaves them.
  void Player(const std::function<void(UserData&)>& edit) {
    LoadConfiguration();
    Login();
    UserData p = server.Load();
    edit(p);
    server.Save(p);
    Login();
  }

  // The game scene on level 1 with its field in place.
  GameController* OpenLevel(int level = 1, float settle = 6) {
    auto record = std::make_shared<GameFieldSaveData>();
    std::string error;
    EXPECT_TRUE(DataParser::ReadLevelFile(BoardScene::LevelPath(level), *record, error)) << error;
    GameScene::levelOverride = record;
    EXPECT_TRUE(engine::SceneManager::LoadScene("GameScene"));
    Step();
    GameScene* scene = LevelAutoplay::RunningGameScene();
    EXPECT_TRUE(scene && scene->Game());
    Seconds(settle);  // appearance and the move to the field
    return scene ? scene->Game() : nullptr;
  }

  // The level lost for want of moves (or of a reshuffle) and its screen up.
  void Lose(GameController* game, bool shuffle = false) {
    game->LevelLose(shuffle);
    Step(2);
    ASSERT_EQ(Current(), shuffle ? ScreenType::RestartGame : ScreenType::GameOver);
  }

  // A player on level 1 with lives left and no streak at stake who has just lost it: the game
  // over screen is up (nullptr when the level did not open).
  GameController* LoseWithLivesLeft() {
    Player([&](UserData& p) {
      p.GameLevel = 1;
      p.Boosters->LastWinStack = 0;
      p.Live->EnergyAmount = 5;
    });
    GameController* game = OpenLevel();
    if (game) Lose(game);
    return game;
  }

  // A bare screen of `type` in the registry (the game scene has no lives screen).
  void AddScreen(ScreenType type) {
    engine::GameObject* g = engine::GameObject::Create(ScreenTypeName(type), Screens::Instance()->transform());
    g->SetActive(false);
    g->AddComponent<ScreenBase>()->screenType = type;
    g->SetActive(true);
  }

  static ScreenType Current() { return Screens::Instance() ? Screens::Instance()->CurrentScreen() : ScreenType::None; }
  static GameOverScreen* Over() { return engine::SceneManager::FindObjectOfType<GameOverScreen>(true); }
  static ExitConfirmationScreen* Exit() { return engine::SceneManager::FindObjectOfType<ExitConfirmationScreen>(true); }
  static bool Active(const engine::Ref<engine::GameObject>& g) { return g.Get() && g.Get()->activeInHierarchy(); }
  static bool InMeta() { return engine::SceneManager::IsLoaded("MetaScene"); }
  int StoredGold() { return server.Load().Wallet->MoneyAmount; }
  LevelLabelTexts texts;
};

// The game-over goals row shows every open goal of the level, picture and count, inside its box.
TEST_F(EndScreenFlowTest, TheGameOverGoalsRowShowsEachOpenGoalWithItsCount) {
  struct Case {
    int level;
    float settle;  // seconds from the scene's start to the loss
  } cases[] = {{10, 6}, {35, 6}, {35, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(c.settle);
    Player([](UserData& p) { p.Wallet->MoneyAmount = 0; });
    GameController* game = OpenLevel(c.level, c.settle);
    ASSERT_TRUE(game);
    Lose(game);
    for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    if (shown) {  // shown again, as after a bought continue ran out
      Over()->Hide();
      Step(60);
      Over()->Show();
    }
    Step(30);
    GoalsPanel* row = Over()->currentGoalsList.Get();
    ASSERT_TRUE(row && row->Goals());
    const auto& items = game->Goals().items();
    ASSERT_EQ(row->entries().size(), items.size());
    auto box = static_cast<engine::RectTransform*>(row->transform())->GetWorldCorners();
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(i);
      const GoalsPanel::Entry& e = row->entries()[i];
      ASSERT_TRUE(e.icon && e.count);
      EXPECT_TRUE(e.icon->gameObject()->activeInHierarchy()) << "the goal's picture";
      EXPECT_FALSE(e.icon->sprite.empty());
      EXPECT_TRUE(e.count->gameObject()->activeInHierarchy()) << "the goal's count";
      EXPECT_EQ(e.count->text, std::to_string(items[i].currentCountLeft));
      auto c = static_cast<engine::RectTransform*>(e.icon->transform())->GetWorldCorners();
      EXPECT_GE(c[0].x, box[0].x - 0.5f);
      EXPECT_LE(c[2].x, box[2].x + 0.5f);
      EXPECT_GE(c[0].y, box[0].y - 0.5f);
      EXPECT_LE(c[2].y, box[2].y + 0.5f);
    }
    }
  }
}

// Shown over a board with no level flow (the end screens' demo), the row takes the goals the
// game screen's panel shows.
TEST_F(EndScreenFlowTest, TheGameOverGoalsRowWithoutALevelFlowShowsThePanelsGoals) {
  LoadConfiguration();
  ASSERT_TRUE(engine::SceneManager::LoadScene("GameOverDemo"));
  Step(200);
  ASSERT_EQ(Current(), ScreenType::GameOver);
  GoalsPanel* row = Over()->currentGoalsList.Get();
  ASSERT_TRUE(row && row->Goals());
  const GoalsList* shown = nullptr;
  for (GoalsPanel* panel : engine::SceneManager::FindObjectsOfType<GoalsPanel>())
    if (panel != row && panel->Goals() && panel->Goals() != row->Goals()) shown = panel->Goals();
  ASSERT_TRUE(shown);
  ASSERT_FALSE(shown->items().empty());
  ASSERT_EQ(row->entries().size(), shown->items().size());
  for (size_t i = 0; i < row->entries().size(); ++i) {
    ASSERT_TRUE(row->entries()[i].icon && row->entries()[i].count);
    EXPECT_TRUE(row->entries()[i].icon->gameObject()->activeInHierarchy());
    EXPECT_EQ(row->entries()[i].count->text, std::to_string(shown->items()[i].currentCountLeft));
  }
}

TEST_F(EndScreenFlowTest, GoldContinueAtThePriceBuysMovesAndOneCoinShortOpensTheBank) {
  struct Case {
    const char* name;
    int gold;
    bool bought;
  };
  for (const Case& c : {Case{"at the price", 900, true}, Case{"one short", 899, false}}) {
    SCOPED_TRACE(c.name);
    Player([&](UserData& p) { p.Wallet->MoneyAmount = c.gold; });
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    Lose(game);
    // The goals still open show on the screen, a picture and a count each.
    GoalsPanel* left = Over()->currentGoalsList.Get();
    ASSERT_TRUE(left);
    const engine::Transform* entries = left->goalsContent.Get();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->childCount(), static_cast<int>(game->Goals().items().size()));
    for (int i = 0; i < entries->childCount(); ++i) {
      const engine::Transform* icon = entries->GetChild(i)->Find("Icon");
      ASSERT_TRUE(icon);
      EXPECT_FALSE(icon->gameObject()->GetComponent<engine::Image>()->sprite.empty());
      EXPECT_EQ(entries->GetChild(i)->Find("Count")->gameObject()->GetComponent<engine::Text>()->text,
                std::to_string(game->Goals().items()[i].currentCountLeft));
    }
    const int moves = game->Goals().MovesLeft();
    Over()->BuyContinue();
    Step();
    if (c.bought) {
      EXPECT_EQ(Current(), ScreenType::MainGame);
      EXPECT_FALSE(game->gameOver) << "the level runs again";
      EXPECT_EQ(game->Goals().MovesLeft(), moves + 5);
      EXPECT_EQ(game->Counters().buyExtra, 1);
      EXPECT_EQ(StoredGold(), 0);
      EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, 0) << "the answer's wallet is taken";
      // The second continue of the try costs more: 0 coins now open the bank.
      game->LevelLose(false);
      Step(2);
      Over()->BuyContinue();
      EXPECT_EQ(Current(), ScreenType::Bank);
    } else {
      EXPECT_EQ(Current(), ScreenType::Bank);
      ASSERT_TRUE(Screens::Instance()->GetScreen(ScreenType::Bank)) << "the game scene has a bank to show";
      EXPECT_TRUE(Screens::Instance()->GetScreen(ScreenType::Bank)->IsShow());
      EXPECT_EQ(StoredGold(), 899) << "nothing was sent";
      EXPECT_TRUE(game->gameOver);
      // The bank's own button goes back to the game-over screen.
      ScreenBase* bank = Screens::Instance()->GetScreen(ScreenType::Bank);
      auto* close = bank->gameObject()->GetComponentInChildren<ButtonComponent>();
      ASSERT_NE(close, nullptr);
      Seconds(1);
      {
        // The bank lies over the game-over screen: a tap on its button reaches it.
        engine::Vector3 at = close->transform()->position();
        engine::GameObject* hit = engine::EventSystem::RaycastUI({at.x, at.y});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->GetComponentInParent<ButtonComponent>(), close) << hit->name;
      }
      close->OnClick();
      Step();
      EXPECT_EQ(Current(), ScreenType::GameOver);
      EXPECT_TRUE(Over()->IsShow());
    }
    engine::SceneManager::UnloadScene("GameScene");
    Step();
  }
}

// The continue row as the counter rises: the plus shows exactly while the pieces' group does,
// and the price draws its coin (a sprite the library holds, not a missing index).
TEST_F(EndScreenFlowTest, TheContinueRowsPlusFollowsItsPiecesAndThePriceDrawsTheCoin) {
  Player([](UserData& p) { p.Wallet->MoneyAmount = 0; });
  GameController* game = OpenLevel();
  ASSERT_TRUE(game);
  Lose(game);
  GameOverScreenAdds* adds = Over()->gameOverScreenAdds.Get();
  ASSERT_TRUE(adds);
  auto* enabler = adds->GetComponentInChildren<GameOverBonusPlusEnabler>(true);
  ASSERT_TRUE(enabler) << "the pieces' group carries the plus";
  struct Case {
    int counter;
    const char* price;
    bool plus, rocket, airplane, bomb, colorBomb;
  };
  const Case cases[] = {
      {0, "900", false, false, false, false, false},
      {2, "2000", true, true, true, false, false},
      {4, "3300", true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    game->Counters().buyExtra = c.counter;
    Over()->Show();
    Step();
    EXPECT_EQ(Active(enabler->plusIcon), c.plus);
    EXPECT_EQ(enabler->isActiveAndEnabled(), c.plus);
    EXPECT_EQ(Active(adds->rocketIcon), c.rocket);
    EXPECT_EQ(Active(adds->airplaneIcon), c.airplane);
    EXPECT_EQ(Active(adds->bombIcon), c.bomb);
    EXPECT_EQ(Active(adds->colorBombIcon), c.colorBomb);

    engine::Text* price = Over()->playButtonPriceText.Get();
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text, std::string(c.price) + "<sprite=0>");
    std::vector<std::string> drawn;
    for (const engine::TextLine& line : price->CurrentLayout().lines)
      for (const engine::TextPiece& piece : line.pieces) drawn.push_back(piece.text.empty() ? "[" + piece.sprite + "]" : piece.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{c.price, "[Coin]"}));
    EXPECT_TRUE(engine::SpriteLibrary::Get("Coin").fromFile) << "the coin is drawn art";
  }
  // The rule itself: the plus goes with the enabler, whoever switches it.
  enabler->SetEnabled(false);
  EXPECT_FALSE(Active(enabler->plusIcon));
  enabler->SetEnabled(true);
  EXPECT_TRUE(Active(enabler->plusIcon));
}

TEST_F(EndScreenFlowTest, ASecondPressWhileTheFirstIsOnItsWayBuysNothingMore) {
  Player([](UserData& p) { p.Wallet->MoneyAmount = 5000; });
  GameController* game = OpenLevel();
  ASSERT_TRUE(game);
  Lose(game);
  GameOverScreen* over = Over();
  // Pressed twice while another request holds the line, so the purchase waits its turn.
  net->Post<APIMessage>("update_live_timer", [&](const APIMessage&) {
    over->BuyContinue();
    over->BuyContinue();
    EXPECT_TRUE(over->continueBuyInProcess);
    over->ShowAdForContinue();  // the video path is closed too
  });
  Step(3);
  EXPECT_FALSE(over->continueBuyInProcess);
  EXPECT_EQ(StoredGold(), 5000 - 900) << "one continue charged";
  EXPECT_EQ(game->Counters().buyExtra, 1);
}

TEST_F(EndScreenFlowTest, ARefusedPurchaseShowsTheErrorAndLeavesTheScreenAsItWas) {
  Player([](UserData& p) { p.Wallet->MoneyAmount = 5000; });
  GameController* game = OpenLevel();
  ASSERT_TRUE(game);
  Lose(game);
  const int moves = game->Goals().MovesLeft();
  APIBuyBoostersMessage refused;
  refused.Code = APIMessageCodes::BAD_REQUEST;
  Over()->continueBuyInProcess = true;
  Over()->BuyContinueResponse(refused);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].header, "L:Error");
  EXPECT_FALSE(Over()->continueBuyInProcess) << "the player can retry";
  EXPECT_EQ(Current(), ScreenType::GameOver);
  EXPECT_TRUE(game->gameOver);
  EXPECT_EQ(game->Goals().MovesLeft(), moves);
  EXPECT_EQ(game->Counters().buyExtra, 0);
  EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, 5000);
  Over()->BuyContinue();  // the retry goes through
  EXPECT_EQ(Current(), ScreenType::MainGame);
}

// The video continue: only before the first bought continue, above level 40, for a player who
// never paid, and only when a video is ready.
TEST_F(EndScreenFlowTest, TheVideoButtonIsOfferedOnlyOnItsConditions) {
  struct Case {
    const char* name;
    int level;
    float paid;
    int continues;
    bool ready;
    bool offered;
  };
  const Case cases[] = {
      {"level 41", 41, 0, 0, true, true},    {"level 40", 40, 0, 0, true, false},
      {"a payer", 41, 0.99f, 0, true, false}, {"after a bought continue", 41, 0, 1, true, false},
      {"no video ready", 41, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build.platformMode = PlatformMode::MOBILE;
    Player([&](UserData& p) {
      p.GameLevel = c.level;
      if (c.paid > 0) p.UserStat->PayAmount = c.paid;
    });
    if (!c.ready) AdNetworkStandIn::nextLoads = {AdLoadAnswer::Fill, AdLoadAnswer::NoFill};
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    game->Counters().buyExtra = c.continues;
    Lose(game);
    GameOverScreen* over = Over();
    EXPECT_EQ(Active(over->showAdButton), c.offered);
    ASSERT_TRUE(over->buyButtonRect.Get());
    EXPECT_FLOAT_EQ(over->buyButtonRect.Get()->anchoredPosition().x, c.offered ? GameOverScreen::kAdButtonShift : 0);
    engine::SceneManager::UnloadScene("GameScene");
    Step();
    platform_test::PlatformTest::ResetStandIns();
  }
}

TEST_F(EndScreenFlowTest, AWatchedVideoContinuesAndOneClosedEarlyOrFailedLeavesTheScreenOpen) {
  struct Case {
    const char* name;
    std::function<void()> play;  // after the press
    bool continued;
  };
  const Case cases[] = {
      {"watched", [this] { Seconds(6); }, true},
      {"closed early",
       [this] {
         Seconds(1);
         AdNetworkStandIn::Instance()->CloseVideo();
         Step(3);
       },
       false},
      {"failed", [this] { Step(3); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build.platformMode = PlatformMode::MOBILE;
    Player([](UserData& p) {
      p.GameLevel = 41;
      p.Wallet->MoneyAmount = 0;
    });
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    Lose(game);
    GameOverScreen* over = Over();
    ASSERT_TRUE(Active(over->showAdButton));
    const int moves = game->Goals().MovesLeft();
    if (std::string(c.name) == "failed") AdNetworkStandIn::nextShows = {AdShowAnswer::Failed};
    // The screen's own video button, as the player presses it.
    auto* ad = over->showAdButton.Get()->GetComponentInChildren<PlayGameOverScreenButtonAd>();
    ASSERT_TRUE(ad && ad->GetComponent<engine::Button>());
    ad->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(over->continueBuyInProcess);
    c.play();
    EXPECT_FALSE(over->continueBuyInProcess);
    EXPECT_EQ(!game->gameOver, c.continued);
    EXPECT_EQ(Current(), c.continued ? ScreenType::MainGame : ScreenType::GameOver);
    EXPECT_EQ(game->Goals().MovesLeft(), moves + (c.continued ? 5 : 0));
    EXPECT_EQ(game->Counters().buyExtra, c.continued ? 1 : 0);
    if (c.continued) {
      EXPECT_FALSE(Active(over->showAdButton));
      EXPECT_FLOAT_EQ(over->buyButtonRect.Get()->anchoredPosition().x, 0);
    }
    engine::SceneManager::UnloadScene("GameScene");
    Step();
    platform_test::PlatformTest::ResetStandIns();
  }
}

// The close control: the streak warning first when a streak is at stake; otherwise the play
// screen offers the level again, or the meta scene with no lives left.
TEST_F(EndScreenFlowTest, ClosingTheGameOverScreenWarnsOfTheStreakOrEndsTheLevel) {
  struct Case {
    const char* name;
    int streak, lives;
    ScreenType shown;  // None: the meta scene
  };
  const Case cases[] = {
      {"streak at stake", 1, 5, ScreenType::ExitConfirmationScreen},
      {"no streak", 0, 5, ScreenType::PlayMeta},
      {"no streak, no lives", 0, 0, ScreenType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player([&](UserData& p) {
      p.GameLevel = 20;
      p.Boosters->LastWinStack = c.streak;
      p.Live->EnergyAmount = c.lives;
    });
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    AddScreen(ScreenType::PlayMeta);
    Lose(game);
    Over()->CloseScreen();
    Step();
    if (c.shown == ScreenType::None) {
      EXPECT_TRUE(InMeta());
      continue;
    }
    EXPECT_FALSE(InMeta());
    EXPECT_EQ(Current(), c.shown);
    if (c.streak > 0) {
      ExitConfirmationScreen* exit = Exit();
      EXPECT_TRUE(Active(exit->winStackBonuses)) << "the streak content at once";
      EXPECT_FALSE(Active(exit->heart));
      EXPECT_TRUE(game->gameOver);
      exit->continueButton.Get()->Press();
      EXPECT_EQ(Current(), ScreenType::GameOver) << "its cancel returns to the game-over screen";
      Over()->CloseScreen();
      Exit()->exitButton.Get()->Press();
      EXPECT_EQ(Current(), ScreenType::PlayMeta);
    }
    EXPECT_TRUE(game->gameOver);
    engine::SceneManager::UnloadScene("GameScene");
    Step();
  }
}

// From the in-level exit button: the life warning; with a streak at stake (and the streak
// rules on) the first exit press swaps to the streak warning and only the second one leaves.
TEST_F(EndScreenFlowTest, TheExitConfirmationFromARunningLevelWarnsOfTheLifeThenOfTheStreak) {
  struct Case {
    const char* name;
    int level, streak;
    bool endless;
    int pressesToLeave;
  };
  const Case cases[] = {
      {"no streak", 20, 0, false, 1},
      {"streak at stake", 20, 2, false, 2},
      {"streak, but its rules are off below level 15", 14, 2, false, 1},
      {"endless lives", 20, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player([&](UserData& p) {
      p.GameLevel = c.level;
      p.Boosters->LastWinStack = c.streak;
      p.Live->EnergyAmount = 5;
      p.Live->EndlessLiveEndTime = c.endless ? kStartTime + 3600000 : 0;
    });
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    AddScreen(ScreenType::PlayMeta);
    Screens::Instance()->ShowScreen(ScreenType::ExitConfirmationScreen, std::any(true), true);
    ExitConfirmationScreen* exit = Exit();
    EXPECT_TRUE(Active(exit->heart));
    EXPECT_EQ(Active(exit->minusLiveText), !c.endless);
    EXPECT_EQ(Active(exit->endlessLives), c.endless);
    EXPECT_FALSE(Active(exit->winStackBonuses));
    // Continue goes back to the level.
    exit->continueButton.Get()->Press();
    EXPECT_EQ(Current(), ScreenType::MainGame);
    EXPECT_FALSE(game->gameOver);

    Screens::Instance()->ShowScreen(ScreenType::ExitConfirmationScreen, std::any(true), true);
    for (int press = 1; press < c.pressesToLeave; ++press) {
      exit->exitButton.Get()->Press();
      EXPECT_EQ(Current(), ScreenType::ExitConfirmationScreen);
      EXPECT_TRUE(exit->stackBonusesShowed);
      EXPECT_TRUE(Active(exit->winStackBonuses));
      EXPECT_FALSE(Active(exit->heart));
      EXPECT_FALSE(game->gameOver);
    }
    exit->exitButton.Get()->Press();
    EXPECT_EQ(Current(), ScreenType::PlayMeta);
    EXPECT_TRUE(game->gameOver);
    engine::SceneManager::UnloadScene("GameScene");
    Step();
  }
}

// A level lost for want of a reshuffle: the restart screen names the level and stops it; its
// button leads to the play screen (the game scene's own start screen), or to the lives shop
// without lives.
TEST_F(EndScreenFlowTest, TheRestartScreenEndsTheLevelAndItsButtonLeadsOn) {
  struct Case {
    const char* name;
    int lives;
    bool endless;
    std::vector<ScreenType> extra;
    ScreenType next;  // None: the meta scene
  };
  const Case cases[] = {
      {"lives", 5, false, {ScreenType::PlayMeta, ScreenType::BuyLive}, ScreenType::PlayMeta},
      {"no lives", 0, false, {ScreenType::PlayMeta, ScreenType::BuyLive}, ScreenType::BuyLive},
      {"endless lives", 5, true, {ScreenType::PlayMeta}, ScreenType::PlayMeta},
      {"the scene's own start screen", 5, false, {}, ScreenType::PlayMeta},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player([&](UserData& p) {
      p.GameLevel = 20;
      p.Live->EnergyAmount = c.lives;
      p.Live->EndlessLiveEndTime = c.endless ? kStartTime + 3600000 : 0;
    });
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    for (ScreenType t : c.extra) AddScreen(t);
    Lose(game, true);
    RestartScreen* restart = engine::SceneManager::FindObjectOfType<RestartScreen>(true);
    ASSERT_TRUE(restart && restart->IsShow());
    EXPECT_EQ(restart->headerText.Get()->text, "Level 20");
    EXPECT_TRUE(game->gameOver);
    EXPECT_FALSE(Over()->IsShow());
    EXPECT_EQ(Active(restart->livesCountText), !c.endless);
    EXPECT_EQ(Active(restart->endlessLivesIcon), c.endless);
    engine::SceneManager::FindObjectOfType<RestartButton>()->OnClick();
    Step();
    if (c.next == ScreenType::None) {
      EXPECT_TRUE(InMeta());
      continue;
    }
    EXPECT_EQ(Current(), c.next);
    engine::SceneManager::UnloadScene("GameScene");
    Step();
  }
}

// The boosters sit on a canvas of their own above the game screen: the level-complete screen's
// dark layer must still cover them, and take the press aimed at one.
// Each full-screen screen of the level takes the taps meant for the boosters below it and for
// the counters above the board; the level's own start screen too.
TEST_F(EndScreenFlowTest, TheEndScreensCoverTheBoosterButtons) {
  const ScreenType screens[] = {ScreenType::GameLevelComplete, ScreenType::GameOver, ScreenType::RestartGame,
                                ScreenType::ExitConfirmationScreen, ScreenType::PlayMeta};
  for (ScreenType type : screens) {
    SCOPED_TRACE(static_cast<int>(type));
    Player([](UserData&) {});
    ASSERT_TRUE(OpenLevel());
    if (TutorialManager* t = TutorialManager::Instance()) t->CancelTutorial();  // its overlay covers all
    Step();
    engine::GameObject* hammer = engine::GameObject::Find("BoostersUI/BoostersPanel/HammerContainer/Hummer");
    ASSERT_TRUE(hammer);
    engine::Vector3 at = hammer->transform()->position();
    const engine::Vector2 point{at.x, at.y};
    engine::GameObject* before = engine::EventSystem::RaycastUI(point);
    ASSERT_TRUE(before);
    ASSERT_EQ(before, hammer) << before->name;

    Screens::Instance()->ShowScreen(type, false);
    Seconds(1);
    engine::GameObject* hit = engine::EventSystem::RaycastUI(point);
    ASSERT_TRUE(hit);
    EXPECT_NE(hit, hammer);
    EXPECT_FALSE(hit->GetComponentInParent<GameBoosterActivationButton>()) << hit->name;
    ScreenBase* shown = Screens::Instance()->GetScreen(type);
    ASSERT_TRUE(shown);
    const engine::Vector2 counters{engine::Screen::width() / 2.0f, engine::Screen::height() - 60.0f};
    for (engine::Vector2 at : {point, counters}) {
      engine::GameObject* on = engine::EventSystem::RaycastUI(at);
      EXPECT_TRUE(on && on->GetComponentInParent<ScreenBase>() == shown)
          << at.x << "," << at.y << " hits " << (on ? on->name : "nothing");
    }
  }
}

// At level 1 every booster is locked: the lock is a drawn picture, not a letter.
TEST_F(EndScreenFlowTest, ALockedBoosterShowsTheLockPicture) {
  Player([](UserData&) {});
  ASSERT_TRUE(OpenLevel());
  engine::GameObject* lock = engine::GameObject::Find("BoostersUI/BoostersPanel/HammerContainer/Hummer/Lock");
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->activeInHierarchy());
  EXPECT_FALSE(lock->GetComponent<engine::Text>());
  auto* image = lock->GetComponent<engine::Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->sprite, "BoosterLock");
  EXPECT_GT(image->NativeSize().x, 0);
}

// The game screen's gear folds out the settings; its exit asks first (the life it costs) and
// then ends the level on its start screen, whose leave goes to the meta scene. On level 1 the
// panel has no exit.
TEST_F(EndScreenFlowTest, TheGearsExitAsksFirstThenLeavesForTheMeta) {
  for (int level : {1, 20}) {
    SCOPED_TRACE(level);
    Player([&](UserData& p) {
      p.GameLevel = level;
      p.Boosters->LastWinStack = 0;
      p.Live->EnergyAmount = 5;
    });
    GameController* game = OpenLevel();
    ASSERT_TRUE(game);
    auto* gear = engine::SceneManager::FindObjectOfType<SettingsButton>();
    ASSERT_TRUE(gear);
    EXPECT_FALSE(Active(gear->settingsContent));
    EXPECT_EQ(gear->exitButton.Get()->activeSelf(), level > 1);
    if (level == 1) {  // level 1 runs its tutorial, which the gear waits out
      engine::SceneManager::UnloadScene("GameScene");
      Step();
      continue;
    }
    ASSERT_TRUE(gear->GetComponent<engine::Button>()->Press());
    Step();
    ASSERT_TRUE(Active(gear->settingsContent));
    for (const char* row : {"Sound", "Music", "Exit"})
      EXPECT_TRUE(engine::GameObject::Find(std::string("GameUI/Screens/MainGameScreen/SettingsButton/Panel/") + row)
                      ->activeInHierarchy())
          << row;
    ASSERT_EQ(gear->overCheckers.size(), 2u);
    EXPECT_TRUE(gear->overCheckers[0].Get() && gear->overCheckers[1].Get());
    // A tap on a row of the panel keeps it open; a tap elsewhere closes it.
    auto tap = [&](engine::Vector2 at) { test_support::TapAt(at, [&] { Step(); }); };
    engine::GameObject* music = engine::GameObject::Find("GameUI/Screens/MainGameScreen/SettingsButton/Panel/Music");
    tap(engine::RectTransformUtility::WorldToScreenPoint(nullptr, music->transform()->position()));
    EXPECT_TRUE(Active(gear->settingsContent));
    tap({100, 1000});
    EXPECT_FALSE(Active(gear->settingsContent));
    ASSERT_TRUE(gear->GetComponent<engine::Button>()->Press());
    Step();
    ASSERT_TRUE(Active(gear->settingsContent));
    ASSERT_TRUE(gear->exitButton.Get()->GetComponent<engine::Button>()->Press());
    Step();
    ASSERT_EQ(Current(), ScreenType::ExitConfirmationScreen);
    EXPECT_FALSE(Active(gear->settingsContent));  // the game screen hid and closed its panel
    ExitConfirmationScreen* exit = Exit();
    EXPECT_TRUE(Active(exit->heart));
    EXPECT_TRUE(Active(exit->minusLiveText));
    exit->exitButton.Get()->Press();
    EXPECT_TRUE(game->gameOver);
    // The level's own start screen offers it again; its leave goes to the meta.
    ASSERT_EQ(Current(), ScreenType::PlayMeta);
    Step();
    engine::GameObject* leave = engine::GameObject::Find("GameUI/Screens/InGameStartScreen/Panel/Leave");
    ASSERT_TRUE(leave);
    ASSERT_TRUE(leave->GetComponent<engine::Button>()->Press());
    for (int i = 0; i < 600 && !InMeta(); ++i) Step();
    EXPECT_TRUE(InMeta());
    EXPECT_FALSE(engine::SceneManager::IsLoaded("GameScene"));
  }
}

}  // namespace
}  // namespace inprocess_test

namespace inprocess_test {
namespace {

// A level lost with lives left and no streak at stake: closing the game-over screen shows the
// game scene's own start screen with the level's number; its play button hides every screen
// and starts the level again, and the game scene comes back with a new field.
TEST_F(EndScreenFlowTest, TheLevelsOwnStartScreenOffersTheLostLevelAgain) {
  GameController* game = LoseWithLivesLeft();
  ASSERT_TRUE(game);
  Over()->CloseScreen();
  Step();
  EXPECT_FALSE(InMeta());
  ASSERT_EQ(Current(), ScreenType::PlayMeta);
  ScreenBase* start = Screens::Instance()->GetScreen(ScreenType::PlayMeta);
  ASSERT_TRUE(start && start->IsShow());
  EXPECT_TRUE(start->GetComponent<InGameStartScreen>()) << "the shipped start screen, not a stand-in";
  engine::GameObject* number = engine::GameObject::Find("GameUI/Screens/InGameStartScreen/Panel/Level/Number");
  ASSERT_TRUE(number);
  EXPECT_EQ(number->GetComponent<engine::Text>()->text, "1");
  // The game's own level flow and a curtain that loads what it is asked to.
  struct LoadingCurtain : ISceneCurtain {
    std::vector<std::string> loads;
    void LoadSceneAfterItems(const std::string& name) override {
      loads.push_back(name);
      engine::SceneManager::LoadScene(name);
    }
  } curtain;
  LevelLaunch launch;
  ISceneCurtain* const curtainBefore = GameFlowServices::curtain;
  ILevelLaunch* const levelBefore = GameFlowServices::level;
  GameFlowServices::curtain = &curtain;
  GameFlowServices::level = &launch;
  auto* play = engine::SceneManager::FindObjectOfType<InGameScreenPlayButton>();
  ASSERT_TRUE(play);
  play->OnClick();
  EXPECT_EQ(Current(), ScreenType::None);
  engine::Ref<GameController> old(game);
  GameScene* scene = nullptr;
  for (int i = 0; i < 600; ++i) {
    Step();
    scene = LevelAutoplay::RunningGameScene();
    if (!old.Get() && scene && scene->Game()) break;
  }
  GameFlowServices::curtain = curtainBefore;
  GameFlowServices::level = levelBefore;
  EXPECT_EQ(curtain.loads, std::vector<std::string>{"GameScene"});
  EXPECT_FALSE(old.Get()) << "the game scene was loaded anew";
  ASSERT_TRUE(scene && scene->Game());
  EXPECT_FALSE(scene->Game()->gameOver);
  EXPECT_FALSE(InMeta());
}


// The headless player on that screen leaves the level as a player pressing Leave would (it used
// to wait there until the run counted a soft lock).
TEST_F(EndScreenFlowTest, TheHeadlessPlayerLeavesTheLevelsOwnStartScreenForTheMeta) {
  GameController* game = LoseWithLivesLeft();
  ASSERT_TRUE(game);
  bool inMeta = false;
  for (int i = 0; i < 600 && !inMeta; ++i) {
    EndScreensAutoplay::PressOn();
    Step();
    inMeta = InMeta();
  }
  EXPECT_TRUE(inMeta) << "stuck on screen " << ScreenTypeName(Current());
}

// Right as a level is lost its screen is not up yet: the headless player waits for it and buys
// the continue the wallet pays for (it used to find no screen and give the level up).
TEST_F(EndScreenFlowTest, TheHeadlessPlayerBuysTheContinueTheFrameTheLevelIsLost) {
  Player([](UserData& p) { p.Wallet->MoneyAmount = 900; });
  GameController* game = OpenLevel();
  ASSERT_TRUE(game);
  game->LevelLose(false);
  ASSERT_NE(Current(), ScreenType::GameOver) << "the screen comes a frame later";
  EXPECT_TRUE(EndScreensAutoplay::Continue([this] { Step(); }, 10));
  EXPECT_FALSE(game->gameOver);
  EXPECT_EQ(game->Counters().buyExtra, 1);
  EXPECT_EQ(StoredGold(), 0);
}

// A start that ends without a level to play (as when its request is refused): the start screen
// comes back under an open curtain, its play button ready for another press.
TEST_F(EndScreenFlowTest, AStartThatEndsWithoutALevelBringsTheStartScreenBack) {
  GameController* game = LoseWithLivesLeft();
  ASSERT_TRUE(game);
  Over()->CloseScreen();
  Step();
  ASSERT_EQ(Current(), ScreenType::PlayMeta);
  // The level flow keeps no level to play: the start ends as a refused one does.
  struct NoLevel : LevelLaunch {
    void SetLevelToPlay(std::shared_ptr<GameFieldSaveData>) override {}
  } launch;
  ILevelLaunch* const levelBefore = GameFlowServices::level;
  GameFlowServices::level = &launch;
  auto* play = engine::SceneManager::FindObjectOfType<InGameScreenPlayButton>();
  ASSERT_TRUE(play);
  play->OnClick();
  EXPECT_EQ(Current(), ScreenType::None);
  for (int i = 0; i < 120 && Current() != ScreenType::PlayMeta; ++i) Step();
  GameFlowServices::level = levelBefore;
  EXPECT_FALSE(launch.LevelToPlay());
  EXPECT_EQ(Current(), ScreenType::PlayMeta);
  EXPECT_TRUE(Screens::Instance()->GetScreen(ScreenType::PlayMeta)->IsShow());
  EXPECT_FALSE(InMeta());
}

// A game scene whose registry holds no screens (a stripped scene) still ends a lost level: it
// goes back to the meta, whose main screen takes presses.
TEST_F(EndScreenFlowTest, ALostLevelWithNoScreensToShowGoesBackToTheMeta) {
  Player([&](UserData& p) {
    p.GameLevel = 20;
    p.Live->EnergyAmount = 5;
  });
  GameController* game = OpenLevel();
  ASSERT_TRUE(game);
  engine::GameObject* registry = engine::GameObject::Find("GameUI/Screens");
  ASSERT_TRUE(registry);
  for (int i = registry->transform()->childCount() - 1; i >= 0; --i)
    engine::Destroy(registry->transform()->GetChild(i)->gameObject());
  Step();
  game->LevelLose(false);
  for (int i = 0; i < 600 && !InMeta(); ++i) Step();
  ASSERT_TRUE(InMeta());
  Seconds(2);
  ASSERT_TRUE(Screens::Instance());
  EXPECT_EQ(Current(), ScreenType::MainMeta);
}

}  // namespace
}  // namespace inprocess_test
