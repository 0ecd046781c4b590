// The dish's bomb: the whole field from the dish's centre, its own cells left alone, every
// wall broken, the dish removed.
#include <cmath>

#include "BonusBoardFixture.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"

// The dish is fired once and everything is checked against the recorder straight away, without
// stepping the game. This works because each recorded call carries the time at which it is due, so
// hits still in the future can already be compared. Frames run only at the end, to see the cells
// let go of the dish.
TEST_F(BonusBoardTest, DishInACornerHitsTheWholeFieldFromItsCentreTheFarthestCellLast) {
  GameField* f = BuildAscii({"Dd....",
                             "dd....",
                             "......",
                             "......"},
                            "<Wall fieldPart=\"0\" x1=\"4\" y1=\"3\" x2=\"5\" y2=\"3\" />");
  CellData* origin = At(f, 0, 0);
  ItemData* dish = origin->itemData;
  ASSERT_TRUE(dish && dish->IsDish());
  // All four cells of the dish share one ItemData.
  ASSERT_EQ(At(f, 1, 1)->itemData, dish);
  const GameParameters& p = GameParameters::Instance();
  auto hitTime = [&p](double d) { return d / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay; };
  // The midpoint of two opposite corner cells is the point where the dish's four cells meet. The
  // far corner (5, 3) is therefore 4.5 columns and 2.5 rows away.
  engine::Vector3 centre = (BonusesActivator::Position(*At(f, 0, 0)) + BonusesActivator::Position(*At(f, 1, 1))) * 0.5f;
  double start = Now();
  f->ActivateDish(*dish->itemView.Get());

  double latest = 0, farthest = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      // Recorded coordinates are one higher than picture ones: picture (5, 3) is recorded as (6,
      // 4).
      const auto* hit = recorder.Find("HitCell", x + 1, y + 1);
      if (x < 2 && y < 2) {
        EXPECT_FALSE(hit) << "the dish's own cell " << x << "," << y;
        continue;
      }
      ASSERT_TRUE(hit) << x << "," << y;
      double d = BonusesActivator::Distance(centre, BonusesActivator::Position(*At(f, x, y)));
      EXPECT_NEAR(hit->at - start, hitTime(d), kHalfFrame);
      latest = std::max(latest, hit->at - start);
      farthest = std::max(farthest, d);
    }
  EXPECT_NEAR(latest, hitTime(farthest), kHalfFrame) << "the far corner is hit last";
  EXPECT_EQ(recorder.Of("HitWall").size(), 1u) << "every wall, however far";

  const auto* kill = recorder.Find("KillItem", origin->x, origin->y);
  ASSERT_TRUE(kill);
  EXPECT_EQ(kill->kind, GameItem::Dish);
  EXPECT_NEAR(kill->at - start, 0, 1e-6);
  // The removal time has no distance term, unlike the hits.
  EXPECT_NEAR(kill->removeAt - start, p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay, 1e-4);
  const auto* plate = recorder.Find("HitPlate", origin->x, origin->y);
  ASSERT_TRUE(plate);
  EXPECT_NEAR(plate->at - start, 0, 1e-6);
  EXPECT_TRUE(dish->killed);
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), dish), 0);
  size_t calls = recorder.calls.size();
  // The view may already be gone, and then there is nothing to fire a second time.
  if (ItemView* view = dish->itemView.Get()) f->ActivateDish(*view);
  EXPECT_EQ(recorder.calls.size(), calls) << "a dish goes off once";
  Step(60);
  EXPECT_NE(At(f, 0, 0)->itemData, dish);
  EXPECT_NE(At(f, 1, 1)->itemData, dish);
}

// An ordinary chip's view is passed, and the request must leave no recorded call.
TEST_F(BonusBoardTest, DishRequestForAnotherItemDoesNothing) {
  GameField* f = BuildAscii({"...",
                             "..."});
  f->ActivateDish(*At(f, 1, 1)->itemData->itemView.Get());
  EXPECT_TRUE(recorder.calls.empty());
}
