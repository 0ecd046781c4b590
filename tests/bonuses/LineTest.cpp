// Line blasts: the cells of the row or column in order and time, the box that stops a side,
// walls, and the line that turns when a line of its own direction hits it.
#include <cmath>

#include "BonusBoardFixture.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/WallData.h"
#include "match/bonuses/LineBonus.h"

namespace {
double LineTime(double distance) {
  const GameParameters& p = GameParameters::Instance();
  return p.lineActivationDelay + distance * p.lineRemoveDelay;
}
}  // namespace

TEST_F(BonusBoardTest, LineHitsItsRowOutwardEachCellLaterByItsDistanceAndStopsAfterTheBox) {
  GameField* f = BuildAscii({".......",
                             ".#..H..",
                             "......."});
  double start = Now();
  Fire(f, 4, 1);
  // Existing cells of the row reached, in call order: own cell, leftward to the box, rightward.
  std::vector<int> order;
  for (const auto& c : recorder.Of("HitCell")) {
    ASSERT_EQ(c.y, 2);
    if (At(f, c.x - 1, 1)->exist) order.push_back(c.x - 1);
    EXPECT_EQ(c.kind, GameItem::LineHorizontal);
    EXPECT_NEAR(c.at - start, LineTime(std::abs(c.x - 1 - 4)), kHalfFrame) << "cell " << c.x - 1;
    EXPECT_NEAR(c.removeAt - c.at, GameParameters::Instance().dataLineRemoveDelay, 1e-4);
  }
  EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 5, 6})) << "the box at 1 stops the left side; 0 is not reached";
  EXPECT_EQ(recorder.Find("HitCell", 1, 2), nullptr);
  EXPECT_TRUE(recorder.Find("HitItem", 2, 2)) << "the box is hit";
  EXPECT_EQ(recorder.Count("HitItem", 0, 2) + recorder.Count("HitCell", 0, 2), 0);
  // Its own cell: the piece is killed after the activation delay.
  const auto* kill = recorder.Find("KillItem", 5, 2);
  ASSERT_TRUE(kill);
  EXPECT_EQ(kill->kind, GameItem::LineHorizontal);
  EXPECT_NEAR(kill->at - start, GameParameters::Instance().lineActivationDelay, 1e-4);
}

TEST_F(BonusBoardTest, LineKillsWhatItReachesAndLeavesTheFarSideOfTheBox) {
  GameField* f = BuildAscii({".......",
                             ".#..H..",
                             "......."});
  std::vector<ItemData*> row;
  for (int x = 0; x < 7; ++x) row.push_back(At(f, x, 1)->itemData);
  ItemData* above = At(f, 4, 0)->itemData;
  Fire(f, 4, 1);
  Step(60);
  EXPECT_FALSE(row[0]->killed) << "behind the box";
  for (int x = 1; x < 7; ++x) EXPECT_TRUE(row[static_cast<size_t>(x)]->killed) << x;
  EXPECT_FALSE(above->killed) << "the row above stays (and falls in)";
}

TEST_F(BonusBoardTest, LineBreaksTheWallsItCrossesAtTheirDistanceButNotBeyondTheBox) {
  // Walls between picture (2,1)-(3,1) and (5,1)-(6,1); the box at 4 stops the right side.
  GameField* f = BuildAscii({".......",
                             "H...#..",
                             "......."},
                            "<Wall fieldPart=\"0\" x1=\"2\" y1=\"1\" x2=\"3\" y2=\"1\" />"
                            "<Wall fieldPart=\"0\" x1=\"5\" y1=\"1\" x2=\"6\" y2=\"1\" />");
  ASSERT_EQ(f->fieldData->wallsData.size(), 2u);
  WallData* near = f->fieldData->wallsData[0];
  WallData* far = f->fieldData->wallsData[1];
  double start = Now();
  Fire(f, 0, 1);
  auto walls = recorder.Of("HitWall");
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0].wall, near);
  EXPECT_NEAR(walls[0].at - start, LineTime(2.5), kHalfFrame);
  EXPECT_NEAR(walls[0].removeAt - walls[0].at, GameParameters::Instance().dataLineRemoveDelay, 1e-4);
  Step(60);
  EXPECT_TRUE(near->killed);
  EXPECT_FALSE(far->killed);
  EXPECT_EQ(f->fieldData->wallsData, std::vector<WallData*>{far}) << "the broken wall leaves the field";
}

// A line reached by a line blast: hit by a line of its own direction it fires across it.
TEST_F(BonusBoardTest, LineHitByALineFiresAcrossItsOwnDirectionOnly) {
  struct Case {
    char firing, target;
    bool targetFiresHorizontal;
  } cases[] = {{'H', 'H', false}, {'H', 'V', false}, {'V', 'H', true}, {'V', 'V', true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string{c.firing} + " hits " + c.target);
    std::vector<std::string> picture(7, std::string(7, '.'));
    // The firing line at distance 2 from the target at (3, 3), on the target's row or column.
    int fx = c.firing == 'H' ? 1 : 3, fy = c.firing == 'H' ? 3 : 1;
    picture[static_cast<size_t>(fy)][static_cast<size_t>(fx)] = c.firing;
    picture[3][3] = c.target;
    recorder.calls.clear();
    GameField* f = BuildAscii(picture);
    double start = Now();
    Fire(f, fx, fy);
    for (int i = 0; i < 40 && !recorder.Find("Activate", 4, 4); ++i) Step();
    const auto* fired = recorder.Find("Activate", 4, 4);
    ASSERT_TRUE(fired);
    EXPECT_NEAR(fired->at - start, LineTime(2), 1.0 / 60) << "fired on the frame its hit lands";
    EXPECT_EQ(recorder.Count("Activate", 4, 4), 1);
    // A cell off the firing line on the target's own blast.
    int ox = c.targetFiresHorizontal ? 5 : 3, oy = c.targetFiresHorizontal ? 3 : 5;
    const auto* reached = recorder.Find("HitCell", ox + 1, oy + 1);
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->kind, c.targetFiresHorizontal ? GameItem::LineHorizontal : GameItem::LineVertical);
    EXPECT_NEAR(reached->at - fired->at, LineTime(2), kHalfFrame);
    Step(60);
    f->Clear();
  }
}

TEST_F(BonusBoardTest, ALineTurnsOnceHoweverOftenItIsTurned) {
  GameField* f = BuildAscii({"H"});
  auto* line = dynamic_cast<LineBonus*>(Piece(f, 0, 0));
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->horizontal);
  line->ChangeDirection();
  line->ChangeDirection();
  EXPECT_FALSE(line->horizontal);
  auto* vertical = dynamic_cast<LineBonus*>(Piece(BuildAscii({"V"}), 0, 0));
  ASSERT_TRUE(vertical);
  EXPECT_FALSE(vertical->horizontal) << "the vertical template sets it";
}

TEST_F(BonusBoardTest, CrossFiresBothLinesAndLeavesItsCell) {
  GameField* f = BuildAscii({".....",
                             ".....",
                             "..X..",
                             ".....",
                             "....."});
  ItemData* cross = At(f, 2, 2)->itemData;
  double start = Now();
  Fire(f, 2, 2);
  for (int i = 0; i < 5; ++i) {
    const auto* row = recorder.Find("HitCell", i + 1, 3);
    const auto* column = recorder.Find("HitCell", 3, i + 1);
    ASSERT_TRUE(row && column) << i;
    if (i != 2) {
      EXPECT_EQ(row->kind, GameItem::LineHorizontal);
      EXPECT_EQ(column->kind, GameItem::LineVertical);
    }
  }
  const auto* kill = recorder.Find("KillItem", 3, 3);
  ASSERT_TRUE(kill);
  EXPECT_NEAR(kill->at - start, GameParameters::Instance().lineActivationDelay, 1e-4);
  Step(60);
  EXPECT_TRUE(cross->killed);
  EXPECT_NE(At(f, 2, 2)->itemData, cross);
}
