// What travels through a portal with a piece: its ice, and a compass's new direction.
#include "LiveBoardFixture.h"
#include "field/SpecialItemData.h"

// Level rows and their texts count from zero, field cells from one with x first: rows[r][c] is the
// cell (c + 1, r + 1). So the link portalInX 1, portalInY 4 names rows[4][1], the exit (2, 5).
TEST_F(LiveBoardTest, IceAroundAPieceGoesThroughThePortalWithItAndTheIceBelowStays) {
  // The entrance (2, 2) over an iced chip in (2, 3); the exit (2, 5) under a missing cell.
  std::vector<std::vector<std::string>> rows(6, std::vector<std::string>(3));
  for (auto& c : rows[0]) c = "generator=\"true\"";
  rows[1][1] = "portalInX=\"1\" portalInY=\"4\" ice=\"2\"";
  rows[2][1] = "ice=\"1\"";
  rows[3][1] = "exist=\"false\"";
  rows[4][1] = "portalOutX=\"1\" portalOutY=\"1\"";
  GameField* f = BuildPainted(3, 6, rows);
  CellData* entrance = f->GetCellByCoord(2, 2);
  CellData* below = f->GetCellByCoord(2, 3);
  CellData* exit = f->GetCellByCoord(2, 5);
  // These records are taken before the journey because the entrance's slots change on the way;
  // later checks compare against the pointers.
  ItemData* oldIce = entrance->ice;
  ItemData* belowIce = below->ice;
  ItemData* traveller = entrance->itemData;
  ASSERT_TRUE(oldIce && belowIce && traveller);
  // The exit must be empty before the piece above can come out there.
  f->KillItem(exit->itemData, 0, 0, true);

  // The original record dies at the entrance and another one appears at the exit, so its killed
  // flag marks the passage. The bound of 60 frames turns a stuck piece into a failed assertion and
  // not an endless loop.
  for (int i = 0; i < 60 && !traveller->killed; ++i) Step();
  ASSERT_TRUE(traveller->killed);
  ASSERT_TRUE(exit->ice) << "a copy of the ice comes out with the piece";
  EXPECT_NE(exit->ice, oldIce);
  EXPECT_EQ(exit->ice->lives, 2);
  EXPECT_EQ(exit->ice->cellData, exit);
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), oldIce), 0);
  ASSERT_TRUE(exit->itemData);
  EXPECT_TRUE(exit->itemData->teleported);

  Step(120);  // the old views sink into the portal and go
  EXPECT_FALSE(oldIce->itemView) << "the old ice view is gone";
  EXPECT_EQ(exit->ice->lives, 2) << "the copy stays";
  EXPECT_EQ(below->ice, belowIce) << "the old ice's going empties no other cell's ice";
}

TEST_F(LiveBoardTest, ACompassComesOutOfAPortalTurnedToTheNextDirectionUnlessAColourBombRuns) {
  struct Hub : IBonusHub {
    bool running = false;
    bool ColorBombActivated() const override { return running; }
  } hub;
  for (bool colourBomb : {false, true}) {
    hub.running = colourBomb;
    board.bonusHub = &hub;
    GameField* f = BuildPainted(3, 5, PortalRows());
    // Three different directions tell where the result came from: Down is the compass's own, Up
    // the field's current one, Left the field's next one.
    f->compassArrowDirection = CompassArrowDirection::Up;
    f->nextCompassArrowDirection = CompassArrowDirection::Left;
    CellData* entrance = f->GetCellByCoord(2, 2);
    CellData* exit = f->GetCellByCoord(2, 4);
    f->KillItem(entrance->itemData, 0, 0, true);
    auto* compass = f->fieldData->Make<CompassData>(CompassArrowDirection::Down);
    compass->lives = 3;
    board.GenerateItem(*f, compass, *entrance, false, 0);
    // The new view is put on the entrance's centre, so that the piece starts its journey from
    // there.
    compass->itemView->transform()->SetPosition(CellWorld(f, 2, 2));
    f->KillItem(exit->itemData, 0, 0, true);
    for (int i = 0; i < 60 && !compass->killed; ++i) Step();
    ASSERT_TRUE(compass->killed) << colourBomb;
    // The cast fails for an empty exit and for a copy made as a plain ItemData, which would have
    // lost its direction.
    auto* copy = dynamic_cast<CompassData*>(exit->itemData);
    ASSERT_TRUE(copy) << colourBomb;
    EXPECT_EQ(copy->arrowDirection, colourBomb ? CompassArrowDirection::Up : CompassArrowDirection::Left);
    EXPECT_EQ(copy->lives, 3);
    // The hub lives on this test's stack, so the board must let go of it before the test ends.
    board.bonusHub = nullptr;
    engine::Destroy(f->gameObject());
    Step();
  }
}
