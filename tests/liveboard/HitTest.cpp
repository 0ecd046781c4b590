// Hits from matches: covers lose one life per layer, neighbours take side hits, a record is
// killed and counted once.
#include "LiveBoardFixture.h"

TEST_F(LiveBoardTest, OneCoverHitTakesALifeOfChainAndIceTogetherOncePerWave) {
  auto rows = Rows(5, 5);
  rows[2][2] = "chain=\"2\" ice=\"2\"";  // data (3, 3)
  GameField* f = BuildPainted(5, 5, rows);
  CellData* cell = f->GetCellByCoord(3, 3);
  ASSERT_TRUE(cell->chain && cell->ice);
  ItemData* chain = cell->chain;
  ItemData* ice = cell->ice;
  board.HitBlock(*f, *cell, 0);
  EXPECT_EQ(chain->lives, 1);
  EXPECT_EQ(ice->lives, 1);
  board.HitBlock(*f, *cell, 0);  // the same wave
  EXPECT_EQ(chain->lives, 1);
  EXPECT_EQ(ice->lives, 1);
  Step(30);  // damageRecievedTime 0.4 s
  board.HitBlock(*f, *cell, 0);
  EXPECT_EQ(chain->lives, 0);
  EXPECT_EQ(ice->lives, 0);
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), chain), 0);
  Step(60);
  EXPECT_EQ(cell->chain, nullptr);
  EXPECT_EQ(cell->ice, nullptr);
  EXPECT_TRUE(cell->itemData) << "the chip under the covers stays";
  EXPECT_FALSE(cell->itemData->killed);
}

TEST_F(LiveBoardTest, AMatchHitsTheCoverOfABlockedCellAndTheStoneBesideItAndKillsCountOnce) {
  auto rows = Rows(6, 6);
  rows[3][1] = "chain=\"1\"";        // data (2, 4), in the match
  rows[2][0] = "stone=\"2\"";        // data (1, 3), above the match
  GameField* f = BuildPainted(6, 6, rows);
  CellData* chained = f->GetCellByCoord(2, 4);
  CellData* stoneCell = f->GetCellByCoord(1, 3);
  ASSERT_TRUE(chained->chain);
  ASSERT_TRUE(stoneCell->itemData && stoneCell->itemData->IsStone()) << "level attribute for stones";
  ItemData* stone = stoneCell->itemData;
  Paint(f, {{1, 4, ItemColor::Red}, {2, 4, ItemColor::Red}, {3, 4, ItemColor::Red}});
  ItemData* underChain = chained->itemData;
  board.MakeCombinations(*f, {f->GetCellByCoord(1, 4), chained, f->GetCellByCoord(3, 4)}, nullptr);
  EXPECT_TRUE(chained->chain == nullptr || chained->chain->lives == 0);
  EXPECT_FALSE(underChain->killed) << "a covered chip is not killed";
  EXPECT_TRUE(stone->killed) << "two lives: one hit, then it never rests at one";
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 2);
  ItemData* dead = f->GetCellByCoord(1, 4)->itemData;
  f->KillItem(dead, 0, 0, true);
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 2) << "a second kill counts nothing";
  ASSERT_GT(StepUntilChecked(600), 0);
}
