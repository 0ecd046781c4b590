// The game scene on a content level: field parts placed under the controller, input closed
// until the appearance and the move to the first part are over, and the lost level's road.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/live/BoardScene.h"
#include "field/DataParser.h"
#include "match/live/GameField.h"
#include "match/live/LiveFieldLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "level/GameScene.h"
#include "level/LevelCompleteController.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "support/EngineFixture.h"
#include "support/RecordedAnalytics.h"

namespace {

// Opens the game scene on content level 1 and follows it from the appearance of the field to a
// lost level. SetUp parses the level into a record, a test may change that record, and Open hands
// it to the scene through a static override before the scene component exists. From then on
// everything depends on game time, so the tests step frames up to a moment and compare the state
// just before and after it. Tests that lose a level create the end screens before the scene.
class GameSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto level = std::make_shared<GameFieldSaveData>();
    std::string error;
    ASSERT_TRUE(DataParser::ReadLevelFile(BoardScene::LevelPath(1), *level, error)) << error;
    // Assigned only after a successful read: a failed ASSERT_TRUE leaves SetUp early and the
    // record stays null.
    record = level;
  }
  void TearDown() override {
    // The override is static and would otherwise reach the scene of the next test.
    GameScene::levelOverride.reset();
    EngineTest::TearDown();
  }
  GameScene* Open() {
    GameScene::levelOverride = record;
    GameScene* scene = engine::GameObject::Create("Game")->AddComponent<GameScene>();
    Step();
    return scene;
  }
  void StepSeconds(double seconds) {
    // The small tolerance in the loop keeps rounding in the summed frame times from adding one
    // frame too many.
    const double end = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < end - 1e-6) Step();
  }
  // The screens a lost level shows.
  static Screens* MakeEndScreens() {
    Screens* screens = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    for (ScreenType type : {ScreenType::GameOver, ScreenType::RestartGame}) {
      engine::GameObject* g = engine::GameObject::Create(ScreenTypeName(type));
      // The object is inactive while the component is added, so screenType is already set when the
      // screen first becomes active.
      g->SetActive(false);
      g->AddComponent<ScreenBase>()->screenType = type;
      g->SetActive(true);
    }
    return screens;
  }
  std::shared_ptr<GameFieldSaveData> record;
};

TEST_F(GameSceneTest, OnePartOpensWhenTheViewMovesAndTheWaveIsOver) {
  GameScene* scene = Open();
  GameController* game = scene->Game();
  ASSERT_TRUE(game);
  ASSERT_EQ(game->FieldParts().size(), 1u);
  GameField* field = game->ActiveGameField();
  ASSERT_TRUE(field);
  EXPECT_FALSE(scene->OwnBoard().InputAvailable(*field)) << "closed while the field appears";
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s mark.
  StepSeconds(1.9);
  EXPECT_FALSE(game->levelAppearanceComplete) << "the move to the first part comes at 2 s";
  StepSeconds(0.2);
  EXPECT_TRUE(game->levelAppearanceComplete);
  StepSeconds(3);
  EXPECT_TRUE(game->fieldAppearanceComplete);
  EXPECT_TRUE(scene->OwnBoard().InputAvailable(*field));
  EXPECT_EQ(game->Goals().MovesLeft(), record->levelGoals.movesCount);
}

TEST_F(GameSceneTest, TwoPartsLieTwelveApartAndTheLastIsInViewFirst) {
  // Loops over a copy, because push_back on record->lines could invalidate the iterators of a loop
  // over the same vector.
  for (Line line : std::vector<Line>(record->lines)) {
    line.fieldPartIndex = 1;
    record->lines.push_back(line);
  }
  GameScene* scene = Open();
  GameController* game = scene->Game();
  ASSERT_EQ(game->FieldParts().size(), 2u);
  EXPECT_EQ(game->FieldParts()[1].fieldPartIndex, 1);
  // The parts hang under the controller, so raising it by one spacing brings the second part to
  // where the first will be once the controller is back at 0.
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, GameController::kPartSpacing);
  const float y0 = game->FieldParts()[0].field.Get()->transform()->position().y;
  const float y1 = game->FieldParts()[1].field.Get()->transform()->position().y;
  EXPECT_NEAR(y0 - y1, GameController::kPartSpacing, 1e-3);
  StepSeconds(2 + 1 + 2 + 0.2);
  EXPECT_TRUE(game->levelAppearanceComplete);
  EXPECT_NEAR(game->transform()->localPosition.y, 0, 1e-3) << "the first part is in view";
  EXPECT_EQ(game->ActiveGameField(), game->FieldParts()[0].field.Get());
}

// A level lost for want of moves shows the game-over screen, one lost for want of a reshuffle
// the restart screen; a second loss call changes nothing.
TEST_F(GameSceneTest, LostLevelShowsTheGameOverOrTheRestartScreenOnce) {
  for (bool shuffle : {false, true}) {
    SCOPED_TRACE(shuffle ? "shuffle" : "moves");
    Screens* screens = MakeEndScreens();
    GameScene* scene = Open();
    StepSeconds(3);
    scene->Game()->LevelLose(shuffle);
    // The second call passes the opposite reason, so the wrong screen would show if it had any
    // effect.
    scene->Game()->LevelLose(!shuffle);
    StepSeconds(0.1);
    EXPECT_EQ(screens->CurrentScreen(), shuffle ? ScreenType::RestartGame : ScreenType::GameOver);
    EXPECT_FALSE(scene->LevelEnd()->requestSent) << "a lost level sends no completion";
    // Both passes run in one engine, so the first scene and its screens are removed before the
    // second pass creates its own.
    engine::Destroy(scene->gameObject());
    engine::Destroy(screens->gameObject());
    Step();
  }
}

TEST_F(GameSceneTest, ALevelThatRunsOutOfMovesReportsItsEndOnceWithItsCounters) {
  RecordedAnalytics analytics;
  Screens* screens = MakeEndScreens();
  GameScene* scene = Open();
  StepSeconds(3);
  GameController* game = scene->Game();
  ASSERT_NE(game, nullptr);
  const int moves = game->Counters().startingStep;
  game->Counters().useHammer = 2;
  // The limit of 500 keeps the loop from running forever if the count never reaches 0; the
  // assertion after it then reports the failure.
  for (int i = 0; i < 500 && !game->MovesOut(); ++i) game->DecreaseMovesCount();
  ASSERT_TRUE(game->MovesOut());
  EXPECT_TRUE(analytics.Of("level_finish_new").empty());
  // The board's check after the last move.
  ASSERT_NE(game->ActiveGameField(), nullptr);
  // The moves were taken off without playing on the board, so the check that notices the loss is
  // called by hand.
  LiveFieldLoop::Of(*game->ActiveGameField())->Invoke("Check", 0);
  StepSeconds(2);
  const auto ends = analytics.Of("level_finish_new");
  ASSERT_EQ(ends.size(), 1u);
  const AnalyticsRecord& end = ends[0];
  EXPECT_EQ(analytics.Field(end, "result"), "fail");
  EXPECT_EQ(analytics.Field(end, "starting_step"), std::to_string(moves));
  EXPECT_EQ(analytics.Field(end, "hammer_uses"), "2");
  const int seconds = std::stoi(analytics.Field(end, "time"));  // whole seconds of play so far
  // The level ran 3 s before the moves were used up and at most 2 s more before the report, which
  // gives 3 to 5 whole seconds.
  EXPECT_GE(seconds, 3);
  EXPECT_LE(seconds, 5);
  EXPECT_EQ(end.Field("user_id"), nullptr) << "the level end carries no identity";
  EXPECT_NE(end.Field("win_stack"), nullptr);
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::GameOver);
  engine::Destroy(scene->gameObject());
  engine::Destroy(screens->gameObject());
  Step();
}

}  // namespace
