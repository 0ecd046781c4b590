// Bomb blasts: the cells within the radius as a wave from the centre, the whole field, the
// walls within reach (a little more straight along the axes for big blasts), and the piece's
// own cell.
#include <cmath>

#include "BonusBoardFixture.h"
#include "match/live/CellView.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "match/bonuses/BombBonus.h"
#include "match/bonuses/BombBonusActivator.h"

namespace {
// Seconds from firing to the hit on a target at distance d: the travel time plus two fixed delays.
// A target at distance 0 is therefore hit after the two delays alone, and each further cell adds 1
// / bombExplosionSpeed.
double HitTime(double d) {
  const GameParameters& p = GameParameters::Instance();
  return d / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay;
}
}  // namespace

// The piece sits in the middle of a 9 by 9 board, 4 cells from each edge, so even the largest
// radius, 3.2, is not cut off by the border.
TEST_F(BonusBoardTest, BombHitsTheCellsWithinItsRadiusAsAWaveFromItsCell) {
  struct Case {
    char piece;
    float radius;
  } cases[] = {{'s', 1}, {'b', 1.5f}, {'B', 2.3f}, {'M', 3.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string{c.piece});
    std::vector<std::string> picture(9, std::string(9, '.'));
    picture[4][4] = c.piece;
    // Find returns the first match, so hits left from the previous kind would be taken for this
    // one's.
    recorder.calls.clear();
    GameField* f = BuildAscii(picture);
    auto* bomb = dynamic_cast<BombBonus*>(Piece(f, 4, 4));
    ASSERT_TRUE(bomb);
    EXPECT_FLOAT_EQ(bomb->explosionRadius, c.radius) << "the kind's template";
    // The recorder stamps a hit with the current time plus its delay when it is reported, so the
    // whole wave can be checked right after Fire, without stepping the clock.
    double start = Now();
    Fire(f, 4, 4);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        double d = std::hypot(x - 4, y - 4);
        const auto* hit = recorder.Find("HitCell", x + 1, y + 1);
        // The edge counts as inside: radius 1 takes the four neighbours at exactly 1. Radius 1.5
        // adds the diagonals at 1.41, and 2.3 takes a cell 2 across and 1 down, at 2.24, but not 2
        // by 2, at 2.83.
        EXPECT_EQ(hit != nullptr, d <= c.radius) << x << "," << y << " at " << d;
        EXPECT_LE(recorder.Count("HitCell", x + 1, y + 1), 1);
        if (!hit) continue;
        EXPECT_EQ(hit->kind, GameItem::SmallBomb);
        EXPECT_NEAR(hit->at - start, HitTime(d), kHalfFrame);
        EXPECT_NEAR(hit->removeAt - hit->at, GameParameters::Instance().explosionDataRemoveDelay, 1e-4);
      }
    if (c.piece == 'B') {
      // The checks above follow the parameters; these fixed times also fail when a parameter
      // changes. The cell is two to the right of the centre, in data coordinates.
      const auto* two = recorder.Find("HitCell", 5 + 2, 5);
      ASSERT_TRUE(two);
      EXPECT_NEAR(two->at - start, 0.193, 0.001);
      EXPECT_NEAR(two->removeAt - start, 0.313, 0.001);
    }
    Step(60);
    f->Clear();
  }
}

TEST_F(BonusBoardTest, BombLeavesItsOwnCellAfterTheWaveAndHitsItsPlate) {
  GameField* f = BuildAscii({"...",
                             ".s.",
                             "..."});
  ItemData* bomb = At(f, 1, 1)->itemData;
  double start = Now();
  Fire(f, 1, 1);
  const GameParameters& p = GameParameters::Instance();
  auto plates = recorder.Of("HitPlate");
  ASSERT_FALSE(plates.empty());
  // The small bomb's radius is 1, so the last plate hit is due when the wave reaches its edge.
  // Only the time is compared, not the cell.
  EXPECT_NEAR(plates.back().at - start, 1 / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay, 1e-4);
  // The item leaves the field's list at once, while its cell goes on pointing to it until the
  // removal delay has passed.
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), bomb), 0);
  EXPECT_EQ(At(f, 1, 1)->itemData, bomb) << "the record waits for the wave";
  // The bomb's own cell is at distance 0, so the sum has no travel time. It is rounded up to whole
  // frames, with one more to get past the moment. After that the old pointer is only compared, not
  // read.
  Step(static_cast<int>(std::ceil((p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay) * 60)) + 1);
  EXPECT_NE(At(f, 1, 1)->itemData, bomb);
}

TEST_F(BonusBoardTest, WholeFieldBlastHitsEveryCellTheFarthestLastAndBlocksTheGenerators) {
  GameField* f = BuildAscii({"._...",
                             ".....",
                             "...._"});
  CellData* centre = At(f, 1, 1);
  // This radius is only compared with the distances below; the blast itself is given 999.
  float r = BombBonusActivator::WholeFieldRadius(BonusesActivator::Position(*centre), f->fieldData->cellsData);
  double start = Now();
  hub->ActivateBomb(centre, 999, 0, nullptr, false);
  double farthest = 0, last = 0;
  int existing = 0;
  for (CellData& cell : f->fieldData->cellsData) {
    // This check comes before the test for existence, so it also covers a missing cell that has a
    // view.
    if (CellView* v = cell.cellView.Get()) {
      EXPECT_TRUE(v->generatorBlocked) << cell.x << "," << cell.y;
    }
    double d = BonusesActivator::Distance(*centre, cell);
    EXPECT_LT(d, r);
    if (!cell.exist) {
      EXPECT_FALSE(recorder.Find("HitCell", cell.x, cell.y)) << cell.x << "," << cell.y;
      continue;
    }
    ++existing;
    const auto* hit = recorder.Find("HitCell", cell.x, cell.y);
    ASSERT_TRUE(hit) << cell.x << "," << cell.y;
    EXPECT_NEAR(hit->at - start, HitTime(d), kHalfFrame);
    farthest = std::max(farthest, d);
    last = std::max(last, hit->at - start);
  }
  // The picture has 15 cells, two of them missing.
  EXPECT_EQ(existing, 13);
  EXPECT_NEAR(last, HitTime(farthest), kHalfFrame) << "the farthest cell is hit last";
  // Each existing cell was found above, so an equal total means that none was hit twice.
  EXPECT_EQ(static_cast<int>(recorder.Of("HitCell").size()), existing);
}

// Walls: within the radius plus the offset; a blast above 4 reaches 0.2 further straight up,
// down, left or right.
TEST_F(BonusBoardTest, BombBreaksTheWallsWithinReachWithTheAxisBonusOnlyAboveRadiusFour) {
  // A wall is given by the two cells it parts and is measured from midway between them. The first
  // lies at (5, 0.5), 4.5 above the centre (5, 5); the last at (8.5, 2), which gives hypot(3.5, 3)
  // = 4.61.
  const std::string walls =
      "<Wall fieldPart=\"0\" x1=\"5\" y1=\"0\" x2=\"5\" y2=\"1\" />"   // straight up, 4.5 from the centre
      "<Wall fieldPart=\"0\" x1=\"5\" y1=\"1\" x2=\"5\" y2=\"2\" />"   // straight up, 3.5
      "<Wall fieldPart=\"0\" x1=\"8\" y1=\"2\" x2=\"9\" y2=\"2\" />";  // 41 degrees off, 4.61
  // Each radius is fired with an offset of -0.1. So 3.65 reaches 3.55, past the wall at 3.5, and
  // 4.75 reaches 4.65, past the slanted one at 4.61 without any bonus.
  struct Case {
    float radius;
    bool far, near, slanted;
  } cases[] = {
      {3.55f, false, false, false},  // 3.45 < 3.5 and no bonus at or below 4
      {3.65f, false, true, false},
      {4.35f, false, true, false},   // 4.25 + 0.2 < 4.5
      {4.45f, true, true, false},    // 4.35 + 0.2 >= 4.5, the slanted wall gets no bonus
      {4.75f, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    // The calls hold raw wall pointers, so those of the previous field must go before new walls
    // are compared with them.
    recorder.calls.clear();
    GameField* f = BuildAscii(std::vector<std::string>(11, std::string(11, '.')), walls);
    ASSERT_EQ(f->fieldData->wallsData.size(), 3u);
    std::vector<WallData*> w = f->fieldData->wallsData;
    double start = Now();
    hub->ActivateBomb(At(f, 5, 5), c.radius, -0.1f, nullptr, false);
    // Wall hits are recorded without a cell, so Find cannot look them up by coordinates; the
    // wall's address identifies them.
    auto hitWall = [&](const WallData* wall) {
      for (const auto& call : recorder.calls)
        if (call.what == "HitWall" && call.wall == wall) return true;
      return false;
    };
    EXPECT_EQ(hitWall(w[0]), c.far);
    EXPECT_EQ(hitWall(w[1]), c.near);
    EXPECT_EQ(hitWall(w[2]), c.slanted);
    // The axis bonus extends the reach only: the hit time still follows the wall's real distance.
    for (const auto& call : recorder.Of("HitWall")) {
      engine::Vector3 dv = BonusesActivator::Position(*call.wall) - BonusesActivator::Position(*At(f, 5, 5));
      EXPECT_NEAR(call.at - start, HitTime(std::hypot(dv.x, dv.y)), kHalfFrame);
    }
    Step(30);
    f->Clear();
  }
}

// A bomb on carpet lays it in every cell its blast hits, each at its hit time; off carpet it
// lays none.
TEST_F(BonusBoardTest, BombOnCarpetLaysItWhereItsBlastLandsAtTheHitTime) {
  for (bool onCarpet : {true, false}) {
    SCOPED_TRACE(onCarpet ? "on carpet" : "off carpet");
    GameField* f = BuildCells({".....", ".....", "..K..", ".....", "....."}, "", [onCarpet](char ch) -> std::string {
      if (ch == 'K') return onCarpet ? "bonus=\"Bomb\" carpet=\"true\"" : "bonus=\"Bomb\"";
      return "chipColor=\"Blue\"";
    });
    // The first frame at or after the hit on a neighbour. The steps below stop two frames before
    // it and then one frame after it, so carpet laid too early or too late fails.
    const int hitFrame = static_cast<int>(std::ceil(HitTime(1) * 60));
    Fire(f, 2, 2);
    Step(hitFrame - 2);
    EXPECT_FALSE(At(f, 3, 2)->IsCarpet()) << "not before its hit";
    Step(3);
    EXPECT_EQ(At(f, 3, 2)->IsCarpet(), onCarpet) << "a cell at 1 from the bomb";
    Step(60);
    EXPECT_EQ(At(f, 3, 3)->IsCarpet(), onCarpet) << "at 1.41, within the radius 1.5";
    EXPECT_FALSE(At(f, 4, 2)->IsCarpet()) << "at 2, beyond the radius";
    recorder.calls.clear();
    f->Clear();
  }
}
