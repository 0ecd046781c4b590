// Which goal kinds the hit rules count, and for every content level whether each goal can be
// counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match/live/BoardScene.h"
#include "field/DataParser.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/BonusesActivator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "level/GameController.h"
#include "level/GameScene.h"
#include "level/GoalHitHooks.h"
#include "level/GoalsList.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/LevelEvents.h"
#include "liveboard/AsciiBoard.h"

namespace {

class GoalKindsTest : public AsciiBoardTest {
 protected:
  // Hits the top-left cell until the goal's count moved or `hits` hits are spent; the count left.
  int HitUntilCounted(const std::string& token, GameItem goal, int hits) {
    GameField* f = Draw({token + " * *", "* * *", "* * *"});
    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    GameFieldSaveData level;
    level.levelGoals.goals = {{goal, ItemColor::None, 1}};
    game->SetupGoals(level);
    game->AddFieldPart(0, f, &board);
    game->fieldAppearanceComplete = game->levelAppearanceComplete = true;
    hooks.Install(board, *game);
    for (int i = 0; i < hits && game->Goals().items()[0].currentCountLeft > 0; ++i) {
      board.HitCell(*f, GameItem::None, *Cell(0, 0), 0, 0.2f);
      for (int s = 0; s < 60; ++s) Advance(1.0f / 60);
    }
    int left = game->Goals().items()[0].currentCountLeft;
    board.levelFlow = nullptr;
    board.hitHooks = &recorder;
    engine::Destroy(game->gameObject());
    return left;
  }

  GoalHitHooks hooks;
  BoardBonuses bonuses;  // attached by the tests that make bonuses
  GameController* game = nullptr;
};

// What the board's own hit rules count when the drawn thing dies.
TEST_F(GoalKindsTest, BoardRulesCountTheirKinds) {
  struct Case {
    const char* token;
    GameItem goal;
    bool counted;
  };
  const Case cases[] = {
      {"X1", GameItem::BlockerStatic, true}, {"D1", GameItem::BlockerDynamic, true},
      {"S2", GameItem::Stone, true},         {"G1", GameItem::Ground, true},
      {"K1", GameItem::Coconut, true},       {"QU", GameItem::Compass, true},
      {"W1", GameItem::Bush, true},          {"E1", GameItem::BarrelOfHoney, true},
      {"r/C1", GameItem::Chain, true},       {"r/I2", GameItem::Ice, true},
      {"r/J1", GameItem::Jelly, true},       {"r/L1", GameItem::Cloud, true},
      {"r/P1", GameItem::Plate, true},       {"H1", GameItem::LogHorizontal, true},
      {"V1", GameItem::LogVertical, true},   {"F", GameItem::Flask, true},
      // A shutter's death counts for no goal.
      {"r/U1", GameItem::Shutter, false},
  };
  for (const Case& c : cases) {
    int left = HitUntilCounted(c.token, c.goal, 4);
    EXPECT_EQ(left == 0, c.counted) << c.token << " for " << BoardEnum::Name(c.goal);
  }
}

// A hit that destroys a chip counts it for the level's events (red and blue only) and still
// reaches the hooks behind.
TEST_F(GoalKindsTest, HitsCountDestroyedRedAndBlueChipsForTheLevelsEvents) {
  GameField* f = Draw({"r b g", "* * *", "* * *"});
  LevelEvents::Counts counts;
  hooks.events = &counts;
  hooks.next = &recorder;
  board.hitHooks = &hooks;
  for (int x = 0; x < 3; ++x) board.HitCell(*f, GameItem::None, *Cell(x, 0), 0, 0.2f);
  for (int s = 0; s < 60; ++s) Advance(1.0f / 60);
  board.hitHooks = &recorder;
  EXPECT_EQ(counts, (LevelEvents::Counts{{EventEntityType::ColorChipRed, 1}, {EventEntityType::ColorChipBlue, 1}}));
  EXPECT_EQ(recorder.Count(HitRecorder::Kind::CountKill), 3);
}

// A plain match reports its dead once (three red chips), a match that makes a bonus reports
// the new piece (a line: a rocket and a bonus).
TEST_F(GoalKindsTest, MatchesCountTheirRedChipsAndTheBonusTheyMakeForTheLevelsEvents) {
  bonuses.Attach(board);
  GameField* f = Draw({"* * * * *", "* * * * *", "* * * * *"});
  for (int x = 0; x < 4; ++x) {
    if (x < 3) Item(x, 0)->itemColor = ItemColor::Red;
    Item(x, 1)->itemColor = ItemColor::Blue;
  }
  LevelEvents::Counts counts;
  hooks.events = &counts;
  hooks.next = &recorder;
  board.hitHooks = &hooks;
  board.MakeCombinations(*f, {Cell(0, 0), Cell(1, 0), Cell(2, 0)}, nullptr);
  EXPECT_EQ(counts, (LevelEvents::Counts{{EventEntityType::ColorChipRed, 3}}));
  counts.clear();
  board.MakeCombinations(*f, {Cell(0, 1), Cell(1, 1), Cell(2, 1), Cell(3, 1)}, nullptr);
  EXPECT_EQ(counts[EventEntityType::RocketInit], 1);
  EXPECT_EQ(counts[EventEntityType::BonusInit], 1);
  for (int s = 0; s < 60; ++s) Advance(1.0f / 60);
  board.hitHooks = &recorder;
}

// A colour bomb counts every cell its bolts go to.
TEST_F(GoalKindsTest, AColourBombCountsTheCellsItsBoltsReachForTheLevelsEvents) {
  bonuses.Attach(board);
  GameField* f = Draw({"* * * * *", "* * * * *", "* * * * *"});
  f->CreateItem(GameItem::ColorBomb, Cell(2, 2)->cellView.Get(), true);
  for (int s = 0; s < 30; ++s) Advance(1.0f / 60);
  LevelEvents::Counts counts;
  hooks.events = &counts;
  hooks.next = &recorder;
  board.hitHooks = &hooks;
  BonusesActivator::For(*f)->ActivateColorBomb(*Item(2, 2));
  for (int s = 0; s < 30; ++s) Advance(1.0f / 60);
  int targets = 0;
  for (const CellData& c : f->fieldData->cellsData) targets += c.itemData && c.itemData->colorBombTarget;
  ASSERT_GT(targets, 0);
  EXPECT_EQ(counts, (LevelEvents::Counts{{EventEntityType::GatherByRainbow, targets}}));
  for (int s = 0; s < 300; ++s) Advance(1.0f / 60);
  board.hitHooks = &recorder;
}

// Goal kinds of the content levels and who counts them.
enum class Counter { Board, ObstacleRule, FinalBlast, Nobody };

Counter CounterOf(GameItem goal) {
  switch (goal) {
    // Removed by the board's own hit rules (BoardRulesCountTheirKinds and the chip tests).
    case GameItem::ColorChip: case GameItem::BlockerStatic: case GameItem::BlockerDynamic: case GameItem::Stone:
    case GameItem::Ground: case GameItem::Coconut: case GameItem::Compass: case GameItem::Bush:
    case GameItem::BarrelOfHoney: case GameItem::Chain: case GameItem::Ice: case GameItem::Jelly:
    case GameItem::Cloud: case GameItem::Plate: case GameItem::Carpet: case GameItem::Prill:
    case GameItem::LogHorizontal: case GameItem::LogVertical: case GameItem::Flask: case GameItem::IdolBig:
      return Counter::Board;
    // Counted by the obstacles' own rules (snail, bulbs, column, polaroid, mushrooms, the
    // artefact that leaves the bottom of the field).
    case GameItem::Artefact: case GameItem::Snail: case GameItem::Bulbs: case GameItem::Column: case GameItem::Polaroid:
    case GameItem::Flower:
      return Counter::ObstacleRule;
    case GameItem::Coin: return Counter::FinalBlast;
    // Never reach the goals panel as that kind: a shutter dies without a goal count, a plaid
    // counts on its own badge, a dish is killed with goal counting off, a fired bomb does not die
    // through the counting kill, idols count as IdolBig, lines as LineVertical.
    default: return Counter::Nobody;
  }
}

TEST(ContentLevelGoals, EveryGoalHasACounter) {
  std::map<std::string, std::vector<std::string>> uncounted;
  std::string table;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator("content/korrin/XML/Levels/Main"))
    if (e.path().extension() == ".xml") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  static const char* const kNames[] = {"board rules", "obstacle rules", "final blast", "NOBODY"};
  for (const auto& path : files) {
    GameFieldSaveData level;
    std::string error;
    ASSERT_TRUE(DataParser::ReadLevelFile(path.string(), level, error)) << error;
    for (const LevelGoal& g : level.levelGoals.goals) {
      Counter who = CounterOf(g.gameItem);
      table += path.filename().string() + " " + std::string(BoardEnum::Name(g.gameItem)) + " " +
               std::string(BoardEnum::Name(g.color)) + " " + std::to_string(g.count) + ": " +
               kNames[static_cast<int>(who)] + "\n";
      if (who == Counter::Nobody) uncounted[path.filename().string()].push_back(std::string(BoardEnum::Name(g.gameItem)));
    }
  }
  std::printf("%s", table.c_str());
  // Every goal of the shipped levels is one a rule counts. (Level 18's idol goals were folded
  // into one IdolBig goal; the dish, shutter and plaid goals of levels 17, 28 and 29 became chip
  // goals and level 33 lost its bomb goal: no rule counts those kinds. Levels 5, 10 and 35 ask
  // for the cookies, jelly and ice their fields hold.)
  const std::map<std::string, std::vector<std::string>> known;
  EXPECT_EQ(uncounted, known);
}

}  // namespace

namespace {

TEST_F(GoalKindsTest, Level18IsWonByItsThreeIdolsAndItsRedChips) {
  GameFieldSaveData level;
  std::string error;
  ASSERT_TRUE(DataParser::ReadLevelFile("content/korrin/XML/Levels/Main/Lvl_0018.xml", level, error)) << error;
  GoalsList* goals = engine::GameObject::Create("Goals")->AddComponent<GoalsList>();
  goals->SetupGoals(level);
  for (GameItem idol : {GameItem::IdolHorizontal, GameItem::IdolVertical, GameItem::IdolBig}) {
    ASSERT_TRUE(goals->ContainsGoal(idol, ItemColor::None)) << BoardEnum::Name(idol);
    goals->UpdateGoal(idol, ItemColor::None, 1, 0.5f);
  }
  EXPECT_FALSE(goals->CurrentGoalsComplete()) << "the red chips are still to collect";
  goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 49, 0.5f);
  EXPECT_FALSE(goals->CurrentGoalsComplete());
  goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 1, 0.5f);
  EXPECT_TRUE(goals->CurrentGoalsComplete());
  for (int s = 0; s < 40; ++s) Advance(1.0f / 60);
  EXPECT_TRUE(goals->VisualGoalsComplete());
}

}  // namespace

namespace {

// The levels whose goals were changed (to chips, or to the count the field holds) are won in
// their own moves through the game scene by the self-player, for most seeds.
class ChangedLevelGoals : public ::testing::TestWithParam<int> {};

TEST_P(ChangedLevelGoals, CanBeWonInTheirMoves) {
  const int number = GetParam();
  auto level = std::make_shared<GameFieldSaveData>();
  std::string error;
  ASSERT_TRUE(DataParser::ReadLevelFile(BoardScene::LevelPath(number), *level, error)) << error;
  int won = 0;
  std::string results;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    engine::LogCapture quiet(false);  // no server here: the win's request is refused
    engine::Engine engine;
    engine::SceneManager::CreateScene("Level");
    engine::Random::Seed(seed);
    GameScene::levelOverride = level;
    GameScene* scene = engine::GameObject::Create("Game")->AddComponent<GameScene>();
    engine.StepFrames(1);
    LevelPlay play = LevelAutoplay::PlayToEnd(*scene, seed, [&engine] { engine.StepFrames(1); });
    GameScene::levelOverride.reset();
    ASSERT_NE(play.end, LevelPlay::End::SoftLock) << "level " << number << " seed " << seed << ": " << play.reason;
    won += play.end == LevelPlay::End::Won;
    results += play.end == LevelPlay::End::Won ? " won" : " lost";
  }
  std::printf("level %d in %d moves:%s\n", number, level->levelGoals.movesCount, results.c_str());
  EXPECT_GE(won, 3) << "level " << number << ":" << results;
}
INSTANTIATE_TEST_SUITE_P(ContentLevels, ChangedLevelGoals, ::testing::Values(5, 10, 14, 17, 28, 29, 32, 33, 35));

}  // namespace
