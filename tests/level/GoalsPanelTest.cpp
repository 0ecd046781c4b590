// The game screen over a drawn board: its goals panel, the goal flights that land on it, the
// cell highlight, the screen's look and hints.
#include <gtest/gtest.h>

#include "shell/GameConfiguration.h"
#include "field/GameParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/views/GoalFlights.h"
#include "match/views/ItemView.h"
#include "level/FinalBlast.h"
#include "level/GameCounters.h"
#include "level/GoalsList.h"
#include "level/GoalsPanel.h"
#include "level/GoalsWindow.h"
#include "level/MainGameScreen.h"
#include "level/MoveToGoalEffect.h"
#include "level/TargetCellHighlight.h"
#include "liveboard/AsciiBoard.h"

namespace {

class GoalsPanelTest : public AsciiBoardTest {
 protected:
  // The game screen on a canvas; goals: 3 red chips, 2 boxes; 7 moves.
  void SetUp() override {
    AsciiBoardTest::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->UpdateRootRect();
    engine::GameObject* root = engine::Instantiate("MainGameScreen", canvas->transform());
    ASSERT_NE(root, nullptr);
    screen = root->GetComponent<MainGameScreen>();
    panel = root->GetComponentInChildren<GoalsPanel>(true);
    ASSERT_NE(panel, nullptr);
    goals = engine::GameObject::Create("Goals")->AddComponent<GoalsList>();
    GameFieldSaveData level;
    level.levelGoals.movesCount = 7;
    level.levelGoals.goals = {{GameItem::ColorChip, ItemColor::Red, 3}, {GameItem::BlockerStatic, ItemColor::None, 2}};
    goals->SetupGoals(level);
    panel->Bind(*goals);
    IGoalFlights::SetInstance(panel);
    Step(2);  // the layout places the entries
  }
  void TearDown() override {
    IGoalFlights::SetInstance(nullptr);
    AsciiBoardTest::TearDown();
  }
  int Effects() const {
    int n = 0;
    for (MoveToGoalEffect* e : engine::SceneManager::FindObjectsOfType<MoveToGoalEffect>()) n += e != nullptr;
    return n;
  }
  // Steps 1/60 s frames until `seconds` after the mark.
  void StepTo(double seconds) {
    while (Now() - mark < seconds - 1e-6) Advance(1.0f / 60);
  }
  static double Now() { return engine::Time::GameTime(); }

  MainGameScreen* screen = nullptr;
  GoalsPanel* panel = nullptr;
  GoalsList* goals = nullptr;
  double mark = 0;
};

TEST_F(GoalsPanelTest, EntriesShowIconsCountsAndMovesAndAChecknarkWhenMet) {
  ASSERT_EQ(panel->entries().size(), 2u);
  auto config = GameConfiguration::Get();
  EXPECT_EQ(panel->entries()[0].icon->sprite, config->GetSprite(GameItem::ColorChip, ItemColor::Red));
  EXPECT_EQ(panel->entries()[0].count->text, "3");
  EXPECT_EQ(panel->entries()[1].count->text, "2");
  EXPECT_EQ(panel->movesText->text, "7");
  // Distinct places on the screen, as the board's camera sees them.
  engine::Vector3 a = panel->EntryPosition(0), b = panel->EntryPosition(1);
  EXPECT_GT(std::abs(a.x - b.x), 0.5f);
  EXPECT_GT(a.y, 5);  // above the board, near the top of the screen
  EXPECT_EQ(panel->GetGoalPosition(GameItem::ColorChip, ItemColor::Red).x, a.x);
  EXPECT_EQ(panel->GetGoalPosition(GameItem::ColorChip, ItemColor::Blue).x, 0);  // no such goal

  goals->UpdateGoal(GameItem::BlockerStatic, ItemColor::None, 2, 0);
  Step(2);
  EXPECT_FALSE(panel->entries()[1].count->gameObject()->activeSelf());
  EXPECT_TRUE(panel->entries()[1].check->activeSelf());
  EXPECT_FALSE(panel->entries()[0].check->activeSelf());
}

TEST_F(GoalsPanelTest, MovesLookAtItsBoundariesAndDuringTheFinalBlast) {
  struct Case {
    int moves;
    bool blast;
    const char* sprite;
    const char* text;
  };
  const Case cases[] = {{6, false, "MovesBg", "6"}, {5, false, "MovesBgFew", "5"}, {0, false, "MovesBgFew", "0"},
                        {-3, false, "MovesBgFew", "0"}, {3, true, "MovesBg", "3"}};
  for (const Case& c : cases) {
    goals->SetMovesLeft(c.moves);
    goals->finalBlastRunning = c.blast;
    Step();
    EXPECT_EQ(panel->movesBg->sprite, c.sprite) << c.moves;
    EXPECT_EQ(panel->movesText->text, c.text) << c.moves;
  }
}

// A chip's flight with a 0.3 s wait lands on its entry 0.3 s + chipFlyToGoalTime later, in the
// frame the panel lowers the shown count when the board passed that sum as the count's delay.
TEST_F(GoalsPanelTest, FlightLandsOnItsEntryWhenTheShownCountDrops) {
  GameField* f = Draw({"r * *", "* * *"});
  ItemView* chip = Item(0, 0)->itemView.Get();
  ASSERT_NE(chip, nullptr);
  mark = Now();
  std::vector<GoalFlight> flights = GoalFlights::Plan(*chip, *panel, chip->transform()->position(), true, 0.3f);
  ASSERT_EQ(flights.size(), 1u);
  const GoalFlight flight = flights[0];
  EXPECT_FLOAT_EQ(flight.Arrival(), 0.3f + GameParameters::Instance().chipFlyToGoalTime);
  engine::Vector3 entry = panel->EntryPosition(0);
  EXPECT_NEAR(flight.goal.x, entry.x, 1e-4);
  EXPECT_NEAR(flight.goal.y, entry.y, 1e-4);

  engine::Vector3 landedAt{};
  bool landed = false;
  engine::Ref<MoveToGoalEffect> flying;
  MoveToGoalEffect* effect = MoveToGoalEffect::Launch(flight, [&] {
    landed = true;
    if (MoveToGoalEffect* e = flying.Get()) landedAt = e->transform()->position();
  });
  flying = effect;
  ASSERT_NE(effect->view.Get(), nullptr);  // a copy of the chip's picture flies
  goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 1, flight.Arrival());
  EXPECT_EQ(goals->items()[0].currentCountLeft, 2);

  StepTo(0.29);
  ASSERT_TRUE(flying);
  EXPECT_NEAR(effect->transform()->position().x, flight.start.x, 1e-4);  // still waiting
  StepTo(flight.Arrival() - 0.02);
  EXPECT_FALSE(landed);
  EXPECT_EQ(goals->items()[0].animatedCountLeft, 3);
  EXPECT_EQ(panel->entries()[0].count->text, "3");
  StepTo(flight.Arrival() + 0.01);
  EXPECT_TRUE(landed);
  EXPECT_EQ(goals->items()[0].animatedCountLeft, 2);
  EXPECT_NEAR(landedAt.x, entry.x, 1e-3);
  EXPECT_NEAR(landedAt.y, entry.y, 1e-3);
  EXPECT_FALSE(flying);
  Step();
  EXPECT_EQ(panel->entries()[0].count->text, "2");
  EXPECT_EQ(Effects(), 0);
  (void)f;
}

TEST_F(GoalsPanelTest, SplineBendsToTheSideItIsToldAndPlaidFlightsBendBesideTheBadge) {
  engine::Vector3 start{0, 0, 0}, goal{10, 0, 0};
  engine::Vector3 up = MoveToGoalEffect::BendPoint(start, goal, 1.5f, 0.1f, true, false);
  engine::Vector3 down = MoveToGoalEffect::BendPoint(start, goal, 0.5f, 0.1f, false, false);
  engine::Vector3 back = MoveToGoalEffect::BendPoint(start, goal, 0.5f, 0.1f, false, true);
  EXPECT_FLOAT_EQ(up.x, 1);
  EXPECT_FLOAT_EQ(up.y, -1.5f);  // n = (d.y, -d.x) / |d|
  EXPECT_FLOAT_EQ(down.y, 0.5f);
  EXPECT_FLOAT_EQ(back.x, -1);  // behind the start
  EXPECT_FLOAT_EQ(MoveToGoalEffect::BendPoint(start, start, 1, 0.1f, true, false).x, 0);  // no way: no bend

  // A chip right of and above the plaid: 5 units right, 2 up of the badge.
  engine::Vector3 mid = MoveToGoalEffect::PlaidBendPoint({4, 3, 0}, {0, 0, 1});
  EXPECT_FLOAT_EQ(mid.x, 5);
  EXPECT_FLOAT_EQ(mid.y, 2);
  EXPECT_FLOAT_EQ(mid.z, 1);
  mid = MoveToGoalEffect::PlaidBendPoint({-4, -3, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(mid.x, -5);
  EXPECT_FLOAT_EQ(mid.y, -2);
}

TEST_F(GoalsPanelTest, CoinsCountOnlyFromAFinalBlastThatCountsThem) {
  FinalBlast* blast = engine::GameObject::Create("LevelComplete")->AddComponent<FinalBlast>();
  goals->ShowCoin();
  panel->Bind(*goals, blast);
  Step();
  mark = Now();
  panel->BonusCoinFly({0, 0, 0}, {0, 0, 0}, true);  // coins are not on yet: nothing flies
  EXPECT_EQ(panel->coinsInTheAir, 0);
  panel->BonusCoinFly({0, 0, 0}, {1.5f, 1.5f, 1.5f}, false);  // a collected coin flies anyway
  EXPECT_EQ(panel->coinsInTheAir, 1);
  StepTo(panel->coinFlightTime - 0.02);
  EXPECT_EQ(goals->GetCoinsAmount(), 0);
  StepTo(panel->coinFlightTime + 0.05);
  EXPECT_EQ(goals->GetCoinsAmount(), 1);
  EXPECT_EQ(panel->coinsInTheAir, 0);

  // The level's reward counts up over a second.
  goals->AnimateCoins(41);
  Step();
  EXPECT_LT(std::stoi(panel->entries()[0].count->text), 41);
  for (int i = 0; i < 70; ++i) Advance(1.0f / 60);
  EXPECT_EQ(panel->entries()[0].count->text, "41");
}

TEST_F(GoalsPanelTest, LevelLabels) {
  EXPECT_EQ(GoalsPanel::LevelLabel("12"), "12");
  EXPECT_EQ(GoalsPanel::LevelLabel("Chest_2_3"), "3/15");
  EXPECT_EQ(GoalsPanel::LevelLabel("Chest_2_"), "0/15");
  panel->SetLevel("Chest_1_15");
  EXPECT_EQ(panel->levelText->text, "15/15");
}

TEST_F(GoalsPanelTest, ScreenNameInsetLookAndHints) {
  EXPECT_EQ(MainGameScreen::LevelNameOf("levels\\main/Lvl_0003.xml"), "Lvl_0003");
  EXPECT_EQ(MainGameScreen::LevelNameOf(""), "");
  auto* rect = dynamic_cast<engine::RectTransform*>(screen->transform());
  ASSERT_NE(rect, nullptr);
  // A safe area as wide as the screen keeps the rect; a narrower one insets it 40 on each side.
  screen->safeAreaWidth = [] { return static_cast<float>(engine::Screen::width()); };
  screen->Show();
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 0);
  screen->Hide();
  screen->safeAreaWidth = [] { return static_cast<float>(engine::Screen::width()) - 1; };
  screen->Show();
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 40);
  EXPECT_FLOAT_EQ(rect->offsetMax().x, -40);

  auto* look = screen->gameObject()->GetComponentInChildren<MainGameScreenLevelTypeImageChanger>(true);
  ASSERT_NE(look, nullptr);
  look->SetHard();
  EXPECT_EQ(look->leftPanel->sprite, "MovesBgHard");
  EXPECT_EQ(look->rightPanel->sprite, "GoalsBgHard");
  look->SetDefault();
  EXPECT_EQ(look->leftPanel->sprite, "MovesBg");

  auto* ui = screen->GetComponent<UIController>();
  ASSERT_NE(ui, nullptr);
  GameCounters counters;
  ui->counters = &counters;
  ui->ShowNoMovesHint();
  ui->ShowNoMovesHint();
  EXPECT_EQ(counters.noMoreMoves, 2);
  EXPECT_TRUE(ui->noMoves->activeSelf());

  screen->ShowWinStackDog();
  EXPECT_TRUE(screen->winStackDog->activeSelf());
}

TEST_F(GoalsPanelTest, BoosterHintTextAndPlaceAndNothingOnceTheLevelEnded) {
  auto* ui = screen->GetComponent<UIController>();
  engine::GameObject* hint = engine::GameObject::Create("Hint");
  auto* text = engine::GameObject::Create("Text", hint->transform())->AddComponent<engine::Text>();
  ui->boosterUnavailableHint = hint;
  ui->boosterUnavailableHintText = text;
  ui->localize = [](const std::string&) { return std::string("Opens at level {0}"); };
  hint->transform()->SetPosition({3, 0, 2});
  ui->ShowBoosterUnavailableHint(16, {-1, 7, 0});
  EXPECT_EQ(text->text, "Opens at level 16");
  EXPECT_FLOAT_EQ(hint->transform()->position().x, 3);
  EXPECT_FLOAT_EQ(hint->transform()->position().y, 7);
  bool over = true;
  ui->levelOver = [&] { return over; };
  ui->ShowBoosterUnavailableHint(30, {0, 1, 0});
  EXPECT_EQ(text->text, "Opens at level 16");
}

TEST_F(GoalsPanelTest, TargetHighlightPulsesAndStartsOverWhenSwitchedOnAgain) {
  engine::GameObject* go = engine::GameObject::Create("Target");
  go->SetActive(false);
  auto* h = go->AddComponent<TargetCellHighlight>();
  engine::GameObject* down = engine::GameObject::Create("Down", go->transform());
  engine::GameObject* top = engine::GameObject::Create("Top", go->transform());
  h->downObject = down->transform();
  h->topObject = top->transform();
  h->timeBottom = h->timeTop = 0.5f;
  h->delayTop = 0.25f;
  h->deltaScaleD = 0.2f;
  go->SetActive(true);
  mark = Now();
  StepTo(0.2);
  EXPECT_GT(down->transform()->localScale.x, 1.05f);
  EXPECT_FLOAT_EQ(top->transform()->localScale.x, 1);  // the top waits 0.25 s
  StepTo(0.45);
  float grown = down->transform()->localScale.x;
  EXPECT_NEAR(grown, 1.18f, 0.02f);
  StepTo(0.9);
  EXPECT_LT(down->transform()->localScale.x, grown - 0.1f);  // the second half pulse shrinks
  EXPECT_GT(top->transform()->localScale.x, 1);
  go->SetActive(false);
  EXPECT_FLOAT_EQ(down->transform()->localScale.x, 1);
  EXPECT_FLOAT_EQ(top->transform()->localScale.x, 1);
  EXPECT_FALSE(h->activeBottom);
  go->SetActive(true);
  mark = Now();
  StepTo(0.2);
  EXPECT_GT(down->transform()->localScale.x, 1.05f);  // grows again from its start scale
}

}  // namespace

namespace {

// The goals list on the game screen's panel, the screen hidden by a popup (as the booster
// purchase does) while the last goal pieces land: the level is still met, and the panel shows it
// when the screen comes back.
TEST_F(GoalsPanelTest, GoalsMetWhileTheScreenIsHiddenStillEndTheLevel) {
  GoalsList* own = panel->gameObject()->AddComponent<GoalsList>();
  GameFieldSaveData level;
  level.levelGoals.movesCount = 5;
  level.levelGoals.goals = {{GameItem::Ice, ItemColor::None, 2}};
  own->SetupGoals(level);
  int checks = 0;
  own->scheduleFieldCheck = [&] { ++checks; };
  panel->Bind(*own);
  Step();
  own->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0.5f);  // one piece in the air
  screen->gameObject()->SetActive(false);
  own->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0.5f);  // the last one behind the popup
  EXPECT_TRUE(own->CurrentGoalsComplete());
  mark = Now();
  StepTo(0.6);
  EXPECT_TRUE(own->VisualGoalsComplete());
  EXPECT_GE(checks, 1);
  screen->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(panel->entries()[0].check->activeSelf());
}

}  // namespace

namespace {

// The start goals fly from the window to the hidden main entries over startGoalToMainGoalFlyTime
// and reveal each on landing; the window then goes.
TEST_F(GoalsPanelTest, StartGoalsFlyToTheMainPanelAndRevealItsEntries) {
  panel->hiddenOnStart = true;
  panel->Bind(*goals);
  ASSERT_FALSE(panel->entries()[0].icon->gameObject()->activeSelf());
  engine::GameObject* root = engine::Instantiate("StartGoalsWindow", screen->transform()->parent());
  ASSERT_NE(root, nullptr);
  auto* window = root->GetComponent<GoalsWindow>();
  GoalsList* startGoals = root->AddComponent<GoalsList>();
  startGoals->CopyGoals(*goals);
  window->startGoalsList->Bind(*startGoals);
  window->mainGoalsContent = panel;
  mark = Now();
  float fly = GameParameters::Instance().startGoalToMainGoalFlyTime;
  StepTo(window->flyGoalsAt + fly - 0.05);
  EXPECT_FALSE(panel->entries()[0].icon->gameObject()->activeSelf());
  EXPECT_FALSE(panel->entries()[1].count->gameObject()->activeSelf());
  StepTo(window->flyGoalsAt + fly + 0.05);
  EXPECT_TRUE(panel->entries()[0].icon->gameObject()->activeSelf());
  EXPECT_TRUE(panel->entries()[1].count->gameObject()->activeSelf());
  EXPECT_TRUE(root->activeSelf());
  StepTo(window->disableAt + 0.05);
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace
