// Where airplanes fly: the target lists and the cells later airplanes leave alone, the choice of
// plain airplanes for each kind of goal, the landing cells of bomb and line airplanes, and the
// board queries behind them.
#include <algorithm>
#include <set>

#include "AirplaneFixture.h"
#include "field/FieldData.h"
#include "field/ItemUtils.h"
#include "field/SpecialItemData.h"
#include "engine/core/Random.h"

namespace {
bool Has(const std::vector<CellData*>& cells, const CellData* c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }
}  // namespace

// Each call enters its choice in flyBonusTargets, which is what makes the next call look
// elsewhere. Three red pieces serve three airplanes, and the fourth gets the box.
TEST_F(AirplaneBoardTest, AirplanesNeverShareAPieceOrAnyCellOfAShutterAndFallBackWhenNoGoalIsLeft) {
  GameField* f = BuildPicture({"r.S.r",
                               "..r..",
                               "#...A"});
  // One ShutterData is shared by both cells, so taking it as a target must block the two of them.
  ShutterData* shutter = At(f, 2, 0)->shutter;
  ASSERT_TRUE(shutter);
  ASSERT_EQ(At(f, 2, 1)->shutter, shutter);
  ItemData& plane = *Item(f, 4, 2);
  std::set<ItemData*> chosen;
  for (int i = 0; i < 3; ++i) {
    AirplaneTarget t = Air().FindTargetForFlyBonus(plane, {Red()});
    ASSERT_TRUE(t.item) << i;
    EXPECT_TRUE(chosen.insert(t.item).second) << "airplane " << i << " took a target already taken";
  }
  EXPECT_EQ(chosen, (std::set<ItemData*>{Item(f, 0, 0), Item(f, 4, 0), shutter}))
      << "the red piece under the shutter makes the shutter the target";
  std::vector<CellData*> ignored = Air().FlyBonusIgnoredCells();
  EXPECT_TRUE(Has(ignored, At(f, 2, 0)) && Has(ignored, At(f, 2, 1))) << "both cells of the shutter";
  // No red piece is left: the obstacle is the fallback.
  AirplaneTarget fourth = Air().FindTargetForFlyBonus(plane, {Red()});
  EXPECT_EQ(fourth.item, Item(f, 0, 2));
  EXPECT_EQ(Air().flyBonusTargets.size(), 4u);
  EXPECT_TRUE(Air().AirplaneTargetsExist());
}

TEST_F(AirplaneBoardTest, GoalWithEveryItemTakenFallsToThePlaidColourThenToAnyPiece) {
  // A plaid of Red over picture (3, 0) and (4, 0); one orange piece (the goal) already aimed at.
  GameField* f = BuildPicture({"..r..",
                               "....A"},
                              "<Plaid color=\"Red\" count=\"3\" fieldPartIndex=\"0\" x1=\"3\" y1=\"0\" x2=\"4\" y2=\"0\"/>");
  ASSERT_TRUE(At(f, 3, 0)->IsPlaid());
  Item(f, 1, 1)->itemColor = ItemColor::Orange;
  // Entered by hand as if an airplane were already on its way, which leaves the goal without a
  // free item.
  Air().flyBonusTargets.push_back(Item(f, 1, 1));
  ItemData& plane = *Item(f, 4, 1);
  AirplaneTarget t = Air().FindTargetForFlyBonus(plane, {{GameItem::ColorChip, ItemColor::Orange}});
  EXPECT_EQ(t.item, Item(f, 2, 0)) << "the red piece the plaid wants";
  EXPECT_TRUE(Has(Air().FlyBonusIgnoredCells(), At(f, 4, 0))) << "a plaid cell is always left alone";
  // Twenty calls on ten cells use up the untaken pieces, and a target must still be found each
  // time. No call may fall back on a plaid cell.
  for (int i = 0; i < 20; ++i) {
    AirplaneTarget any = Air().FindTargetForFlyBonus(plane, {{GameItem::ColorChip, ItemColor::Orange}});
    ASSERT_FALSE(any.Empty()) << i;
    if (any.item && any.item->cellData) {
      EXPECT_FALSE(any.item->cellData->IsPlaid());
    }
    if (any.cell) {
      EXPECT_FALSE(any.cell->IsPlaid());
    }
  }
}

TEST_F(AirplaneBoardTest, ArtefactIsHelpedByItsChainFirstThenByAPieceAboveTheFirstObstacleBelowIt) {
  {
    GameField* f = BuildPicture({"C...",
                                 "....",
                                 "...A"});
    AirplaneTarget t = Air().FindTargetForFlyBonus(*Item(f, 3, 2), {{GameItem::Artefact, ItemColor::None}});
    EXPECT_EQ(t.item, At(f, 0, 0)->chain);
  }
  GameField* f = BuildPicture({"a...",
                               "....",
                               "....",
                               "X...",
                               "...A"});
  std::set<ItemData*> seen;
  // The choice between the two pieces is random, so several seeds are tried and each starts with
  // an empty target list. The set comparison then demands that both are chosen at some time and
  // nothing else, the blocker included.
  for (int seed = 0; seed < 12; ++seed) {
    engine::Random::Seed(seed);
    Air().flyBonusTargets.clear();
    seen.insert(Air().FindTargetForFlyBonus(*Item(f, 3, 4), {{GameItem::Artefact, ItemColor::None}}).item);
  }
  EXPECT_EQ(seen, (std::set<ItemData*>{Item(f, 0, 1), Item(f, 0, 2)})) << "the pieces between the artefact and the blocker";
}

TEST_F(AirplaneBoardTest, ArtefactPathFollowsHolesAndStopsAtAPortalChainThatComesBack) {
  GameField* f = BuildPicture({".a..",
                               "._..",
                               "....",
                               "...A"});
  // Around the hole: its left and right neighbours, then down their columns.
  std::vector<CellData*> path = Air().GetCellsUnderArtefact(*At(f, 1, 0));
  // The hole at picture (1, 1) splits the path: it goes on at (0, 1) and (2, 1) and runs down both
  // columns.
  EXPECT_TRUE(Has(path, At(f, 0, 1)) && Has(path, At(f, 0, 3)) && Has(path, At(f, 2, 1)) && Has(path, At(f, 2, 2)));
  // A portal under the artefact to column 3 and one at the bottom of column 3 back to the
  // artefact's column: a loop the fall path must not follow for ever.
  FieldData& data = *f->fieldData;
  CellData* entry = At(f, 2, 1);
  CellData* back = At(f, 3, 2);
  // From the top of column 3 the fall reaches back at picture (3, 2), whose portal returns to
  // entry. The route is (2, 1), (3, 0), (3, 1), (3, 2) and then (2, 1) again.
  entry->portalIn = data.Make<PortalData>(back->x, 1);  // exit at the top of column 3
  back->portalIn = data.Make<PortalData>(entry->x, entry->y);
  CellData* artefactCell = At(f, 2, 0);
  artefactCell->itemData->gameItem = GameItem::Artefact;
  path = Air().GetCellsUnderArtefact(*artefactCell);
  // The route comes to entry twice but may list it once, so the walk has to notice cells it has
  // already visited.
  EXPECT_EQ(std::count(path.begin(), path.end(), entry), 1) << "the loop ends where it comes back";
  AirplaneTarget t = Air().FindTargetForFlyBonus(*Item(f, 3, 3), {{GameItem::Artefact, ItemColor::None}});
  EXPECT_FALSE(t.Empty());
}

TEST_F(AirplaneBoardTest, ArtefactPathReachesTheBottomRowOfATallLevel) {
  std::vector<std::string> picture(12, "..");
  picture[0] = "a.";
  picture[11] = ".A";
  GameField* f = BuildPicture(picture);
  std::vector<CellData*> path = Air().GetCellsUnderArtefact(*At(f, 0, 0));
  // These are rows 1 to 11 of a twelve-row column: the artefact's own cell is not part of the
  // path.
  EXPECT_EQ(path.size(), 11u);
  EXPECT_TRUE(Has(path, At(f, 0, 11))) << "the twelfth row";
}

// The two f flowers over plates have one life and belong to group 1. The plain choice ignores the
// group and may take F or G; the bomb choice keeps it and aims near F, which is of the same group.
TEST_F(AirplaneBoardTest, PlatesOnlyUnderOneLifeFlowersTurnTheChoiceToAFlowerWithTwoLives) {
  GameField* f = BuildPicture({"G..ff.F",
                               "......A"});
  ItemData* sameGroup = Item(f, 6, 0);
  ItemData* otherGroup = Item(f, 0, 0);
  ASSERT_EQ(sameGroup->lives, 2);
  // A plain airplane's next pass starts afresh: any flower with two lives.
  std::set<ItemData*> seen;
  for (int seed = 0; seed < 12; ++seed) {
    engine::Random::Seed(seed);
    Air().flyBonusTargets.clear();
    seen.insert(Air().FindTargetForFlyBonus(*Item(f, 6, 1), {{GameItem::Plate, ItemColor::None}}).item);
  }
  EXPECT_EQ(seen, (std::set<ItemData*>{sameGroup, otherGroup}));
  EXPECT_EQ(Air().flowerGroups, std::vector<int>{}) << "the last pass cleared the groups";
  Air().flyBonusTargets.clear();
  // The bomb choice keeps the groups of the flowers over plates and scores their flowers.
  CellData* landing = Air().FindTargetForFlyBonusForBomb(*Item(f, 6, 1), {{GameItem::Plate, ItemColor::None}});
  ASSERT_TRUE(landing);
  EXPECT_LE(BonusesActivator::Distance(*landing, *At(f, 6, 0)), 2.4f) << "the blast reaches the flower of the plates' group";
  EXPECT_EQ(Air().flowerGroups, std::vector<int>{1});
}

TEST_F(AirplaneBoardTest, CarpetGoalAimsAtAFreeCellWhenCarryingCarpetElseAtABlockedCarpetCell) {
  GameField* f = BuildPicture({"kK..",
                               "...A"});
  ItemData& plane = *Item(f, 3, 1);
  AirplaneTarget blocked = Air().FindTargetForFlyBonus(plane, {{GameItem::Carpet, ItemColor::None}});
  EXPECT_EQ(blocked.cell, At(f, 1, 0));
  // The same goal now asks for the opposite: a carrying airplane brings carpet, so it needs a cell
  // without any. Five chip cells are free, enough for four calls that each take one.
  plane.activateOnCarpet = true;
  for (int i = 0; i < 4; ++i) {
    AirplaneTarget t = Air().FindTargetForFlyBonus(plane, {{GameItem::Carpet, ItemColor::None}});
    ASSERT_TRUE(t.cell) << i;
    EXPECT_FALSE(t.cell->IsCarpet());
    EXPECT_TRUE(CarpetUtils::IsCellAvailableForCarpet(t.cell));
  }
}

// The barrel stands in for jelly while the board has none; with a jelly at picture (2, 0) it is
// passed over.
TEST_F(AirplaneBoardTest, JellyGoalWithoutJellyAimsAtTheHoneyBarrelUntilJellyExists) {
  {
    GameField* f = BuildPicture({"h...",
                                 "...A"});
    EXPECT_EQ(Air().FindTargetForFlyBonus(*Item(f, 3, 1), {{GameItem::Jelly, ItemColor::None}}).item, Item(f, 0, 0));
  }
  GameField* f = BuildPicture({"h.j.",
                               "...A"});
  AirplaneTarget t = Air().FindTargetForFlyBonus(*Item(f, 3, 1), {{GameItem::Jelly, ItemColor::None}});
  EXPECT_EQ(t.item, At(f, 2, 0)->jelly);
}

TEST_F(AirplaneBoardTest, SnailGoalAimsAtTheSnailThatCanCrawl) {
  std::vector<std::vector<std::string>> rows = {{"snail=\"0,0:1,0:2,0\"", "", ""}, {"", "", "bonus=\"Airplane\""}};
  GameField* f = BuildPainted(3, 2, rows);
  // The picture signs have no snail, so the board comes from BuildPainted, and the bonuses are
  // attached and the hub fetched here.
  bonuses.Attach(board);
  hub = BonusesActivator::For(*f);
  SnailData* snail = At(f, 0, 0)->snail;
  ASSERT_TRUE(snail);
  AirplaneTarget t = Air().FindTargetForFlyBonus(*Item(f, 2, 1), {{GameItem::Snail, ItemColor::None}});
  EXPECT_EQ(t.item, snail);
}

// In a single row the blast reaches 2 cells to each side. From column 1 it takes columns 0 to 3,
// from column 2 columns 0 to 4, so the three reds tie and the box decides.
TEST_F(AirplaneBoardTest, BombAirplaneLandsWhereTheBlastTakesMostGoalsThenMostObstacles) {
  // Reds at 0, 1 and 3: landing on 1 or 2 reaches all three; only 2 also reaches the box at 4.
  GameField* f = BuildPicture({"rr.r#....A"});
  CellData* landing = Air().FindTargetForFlyBonusForBomb(*Item(f, 9, 0), {Red()});
  ASSERT_TRUE(landing);
  EXPECT_EQ(P(landing), std::make_pair(2, 0));
  EXPECT_EQ(Air().targetCellsBombs, std::vector<CellData*>{landing});
  // A landing reserves its whole reach against later choices, not just its own cell: column 4 is 2
  // units from the landing at 2, and column 5 is 3.
  EXPECT_TRUE(Has(Air().FlyBonusIgnoredCells(), At(f, 4, 0))) << "the blast's reach is left to it";
  EXPECT_FALSE(Has(Air().FlyBonusIgnoredCells(), At(f, 5, 0))) << "3 units away";
}

// The cells in a bomb's reach are found when a flight asks: the same cells, in field order, as
// a walk over every cell, also around holes and at the edges.
TEST_F(AirplaneBoardTest, TheBombReachOfEveryCellIsEveryCellWithinItsRadiusInFieldOrder) {
  GameField* f = BuildPicture({"......", "._.._.", "......", "..#...", "......"});
  for (CellData& a : f->fieldData->cellsData) {
    std::vector<CellData*> expected;
    // cellsData holds the holes as well. Their expected list stays empty, so BombCells has to
    // return nothing for them.
    if (a.exist)
      for (CellData& b : f->fieldData->cellsData)
        if (b.exist && BonusesActivator::Distance(a, b) <= 2.4f) expected.push_back(&b);
    EXPECT_EQ(Air().BombCells(&a), expected) << a.x << "," << a.y;
  }
}

// AddAmount remembers the shutters it has counted, so the order of these calls matters: the first
// cell scores 1, and after that the shutter's cells score 0. Without this a landing that covers
// both cells would count one shutter twice.
TEST_F(AirplaneBoardTest, ShutterCountsOnceInAScoringAndOnlyForItsFirstCell) {
  GameField* f = BuildPicture({"S.r",
                               "...",
                               "..A"});
  Item(f, 0, 0)->itemColor = ItemColor::Red;
  Item(f, 0, 1)->itemColor = ItemColor::Red;
  EXPECT_EQ(Air().AddAmount(At(f, 0, 0), Red()), 1);
  EXPECT_EQ(Air().AddAmount(At(f, 0, 1), Red()), 0) << "the same shutter";
  EXPECT_EQ(Air().AddAmount(At(f, 0, 0), {GameItem::ColorChip, ItemColor::Green}), 0) << "any goal";
  EXPECT_EQ(Air().AddAmount(At(f, 2, 0), Red()), 1) << "no shutter";
}

TEST_F(AirplaneBoardTest, LineAirplaneScoresSegmentsBetweenBoxesAndABoxTargetCoversBothSides) {
  GameField* f = BuildPicture({".r#rr.A"});
  // A horizontal line stops at a box. Landing left of it takes 1 red, right of it 2, and on the
  // box itself all 3, one on the left and two on the right.
  CellData* landing = Air().FindTargetForFlyBonusInLine(true, *Item(f, 6, 0), {Red()});
  ASSERT_TRUE(landing);
  EXPECT_EQ(P(landing), std::make_pair(2, 0)) << "only the box's own cell reaches the reds on both sides";
  ASSERT_EQ(Air().targetCellsLines.size(), 1u);
  EXPECT_TRUE(Air().targetCellsLines[0].second) << "horizontal";
  // Line cover of a plain cell: to the box, box included.
  std::vector<CellData*> cover = Air().LineCover(At(f, 4, 0), true);
  EXPECT_TRUE(Has(cover, At(f, 2, 0)) && Has(cover, At(f, 6, 0)));
  EXPECT_FALSE(Has(cover, At(f, 1, 0)));
}

TEST_F(AirplaneBoardTest, LineAirplaneWithoutBoxesTakesTheBestRowThenAGoalCellInIt) {
  GameField* f = BuildPicture({"r....",
                               ".r.r.",
                               "....A"});
  for (int seed = 0; seed < 6; ++seed) {
    engine::Random::Seed(seed);
    CellData* landing = Air().FindTargetForFlyBonusInLine(true, *Item(f, 4, 2), {Red()});
    ASSERT_TRUE(landing);
    // Row 1 has two reds against one in row 0, and within it just the cells of the reds are
    // accepted.
    EXPECT_TRUE(landing == At(f, 1, 1) || landing == At(f, 3, 1)) << P(landing).first << "," << P(landing).second;
    // Without this the cells held by the last landing would be left alone in the next round, and
    // the choice could move elsewhere.
    Air().targetCellsLines.clear();
  }
}

TEST_F(AirplaneBoardTest, TwoLineAirplanesOnOneCellKeepItHeldUntilBothHaveLanded) {
  GameField* f = BuildPicture({"A"});
  CellData* first = Air().FindTargetForFlyBonusInLine(false, *Item(f, 0, 0), {});
  CellData* second = Air().FindTargetForFlyBonusInLine(false, *Item(f, 0, 0), {});
  ASSERT_TRUE(first && second) << "a field whose only cell is the airplane's still gives a landing cell";
  EXPECT_EQ(first, second);
  // Each airplane has its own entry for the same cell, so one call must take away one entry.
  // Dropping them together would free the cell while the second airplane is in the air.
  Air().RemoveLineTarget(first);
  EXPECT_TRUE(Air().AirplaneTargetsExist()) << "the second airplane still flies";
  EXPECT_TRUE(Has(Air().FlyBonusIgnoredCells(), first));
  Air().RemoveLineTarget(second);
  EXPECT_FALSE(Air().AirplaneTargetsExist());
  EXPECT_EQ(Air().FindTargetForFlyBonusForBomb(*Item(f, 0, 0), {}), At(f, 0, 0));
  AirplaneTarget own = Air().FindTargetForFlyBonus(*Item(f, 0, 0), {});
  EXPECT_EQ(own.cell ? own.cell : own.item->cellData, At(f, 0, 0));
}

TEST_F(AirplaneBoardTest, BlockerAndPieceSortingForTheFallback) {
  GameField* f = BuildPicture({"#c.F",
                               "f..A"});
  std::vector<CellData*> blockers, chips;
  Air().CheckFieldForBlockedCellsAndChips(blockers, chips);
  // The expected order is that of the field, row by row from the left. The chained chip counts as
  // a blocker and therefore not as a piece, while the airplane itself is among the pieces.
  EXPECT_EQ(blockers, (std::vector<CellData*>{At(f, 0, 0), At(f, 1, 0), At(f, 3, 0)}))
      << "box, chain, 2-life flower; not the 1-life flower";
  EXPECT_TRUE(Has(chips, At(f, 2, 0)) && Has(chips, At(f, 3, 1)) && !Has(chips, At(f, 1, 0)));
  Air().flyBonusTargets.push_back(Item(f, 0, 0));
  // The filled vectors are passed in again, so the call has to replace their contents; otherwise
  // the box from the first pass would still be there.
  Air().CheckFieldForBlockedCellsAndChips(blockers, chips);
  EXPECT_FALSE(Has(blockers, At(f, 0, 0))) << "a targeted cell is left alone";
}
