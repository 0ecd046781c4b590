// Drop rules on small boards: straight, diagonal, walls, portals and the settling of new boards.
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "field/DropController.h"
#include "field/FakeBoardSeams.h"
#include "engine/io/Log.h"

using namespace boardtest;

class DropControllerTest : public BoardTest {};

TEST_F(DropControllerTest, GeneratorsFillEveryReachableCellAndStop) {
  // Sixteen cells, one of them a box: the box and 15 chips make the 16 items counted below.
  TextBoard board({"g g g g", ". . . .", ". S . .", ". . . ."});
  EXPECT_TRUE(DropController::DropChips(*board.field));
  std::string picture = board.Picture();
  EXPECT_EQ(picture.find('.'), std::string::npos) << picture;  // the cell under the box fills diagonally
  EXPECT_EQ(board.field->itemsData.size(), 1u + 15u);
  for (CellData& c : board.field->cellsData) {
    if (c.itemData && c.itemData->IsJustPiece()) {
      // Cell and item point at each other, and a move has to update both ends. A stale link from
      // an earlier cell would show up here.
      EXPECT_EQ(c.itemData->cellData, &c);
    }
  }
}

TEST_F(DropControllerTest, PieceSlidesPastABlockerIntoTheFreeSide) {
  // The box at (0,1) stops the straight fall, so the piece goes to (1,1), and from there straight
  // down to (1,2). The picture shows that end state, with * for the box.
  TextBoard board({"R . .", "S . .", ". . ."});
  CellData* next = nullptr;
  DropStep step;
  ASSERT_TRUE(DropController::NextCellAvailable(*board.field, board.Cell(0, 0), next, step));
  EXPECT_EQ(next, board.Cell(1, 1));
  EXPECT_EQ(step, DropStep::Diagonal);
  EXPECT_TRUE(DropController::DropChips(*board.field));
  EXPECT_EQ(board.Picture(), "...\n*..\n.R.\n");
  // The cell a piece left sideways remembers that it happened and to which side; here the piece
  // went right.
  EXPECT_TRUE(board.Cell(0, 0)->diagonalOutFallWasStarted);
  EXPECT_TRUE(board.Cell(0, 0)->lastDiagonalOutFallRight);
}

TEST_F(DropControllerTest, OpenGeneratorAboveKeepsNeighboursOut) {
  TextBoard board({"R g", "S .", ". ."});
  CellData* next = nullptr;
  // (1,1) is empty, but the generator right above it can fill it straight, and a straight supply
  // comes before a slide from the side.
  EXPECT_FALSE(DropController::NextCellAvailable(*board.field, board.Cell(0, 0), next));
  // A wall on top of the generator closes it: then the neighbour may slide in.
  board.Wall(1, 0, 1, -1);
  // Wall adds the border offset to each number, so y = -1 is the border row above the board, and
  // the wall lies on the generator's top edge.
  EXPECT_TRUE(DropController::NextCellAvailable(*board.field, board.Cell(0, 0), next));
  EXPECT_EQ(next, board.Cell(1, 1));
}

TEST_F(DropControllerTest, RoofAboutToBeRemovedBlocksDiagonalFilling) {
  TextBoard board({"S R", ". S"});
  CellData* next = nullptr;
  // The box at (0,0) is a roof over the empty (0,1): nothing can come straight down there, so the
  // piece may slide in from (1,0).
  EXPECT_TRUE(DropController::NextCellAvailable(*board.field, board.Cell(1, 0), next));
  EXPECT_EQ(next, board.Cell(0, 1));
  FakeItemViewState views;
  // With the roof marked as going away, the cell below it may soon be fed from above, so the slide
  // is refused although no cell has changed.
  views.Of(board.Item(0, 0)).willRemoved = true;
  board.field->seams.views = &views;
  EXPECT_FALSE(DropController::NextCellAvailable(*board.field, board.Cell(1, 0), next));
}

TEST_F(DropControllerTest, PlaceholderBelowFreezesThePiece) {
  TextBoard board({"R . .", ". . ."});
  // The placeholder blocks more than the straight way: (1,1) is free, and still the piece may not
  // slide there.
  board.Put(0, 1, GameItem::None)->placeholder = true;
  CellData* next = nullptr;
  EXPECT_FALSE(DropController::NextCellAvailable(*board.field, board.Cell(0, 0), next));
}

TEST_F(DropControllerTest, ChainedPieceNeverFallsIcedOneTakesItsIce) {
  // Both pieces have an empty cell below. Only the iced one falls, and the ice has to change cells
  // with it: the old cell lets go of it, the new one holds it, and its own cell link follows.
  TextBoard board({"R+c B+i", ". ."});
  EXPECT_TRUE(DropController::DropChips(*board.field));
  EXPECT_EQ(board.Picture(), "R.\n.B\n");
  EXPECT_EQ(board.Cell(1, 0)->ice, nullptr);
  ASSERT_NE(board.Cell(1, 1)->ice, nullptr);
  EXPECT_EQ(board.Cell(1, 1)->ice->cellData, board.Cell(1, 1));
}

TEST_F(DropControllerTest, WallsDecideTheDiagonalStep) {
  // From X = (0,0) toward +1: B = (0,1), L = (1,0), LB = (1,1).
  struct Case {
    const char* what;
    // Each wall is x1, y1, x2, y2 in level coordinates and stands between those two cells.
    std::vector<std::array<int, 4>> walls;
    bool allowed;
  };
  // Two ways lead from X to LB: down through B and then across, or across through L and then down.
  // One open way is enough. A wall between X and L closes only the second, so the step is allowed;
  // adding one between B and LB closes the first as well.
  const Case cases[] = {
      {"no walls", {}, true},
      {"beside: down first, then across", {{0, 0, 1, 0}}, true},
      {"beside and below", {{0, 0, 1, 0}, {0, 0, 0, 1}}, false},
      {"beside and between the lower cells", {{0, 0, 1, 0}, {0, 1, 1, 1}}, false},
      {"between the lower cells: across, then down", {{0, 1, 1, 1}}, true},
      {"between the lower cells and under the side", {{0, 1, 1, 1}, {1, 0, 1, 1}}, false},
      {"below and under the side", {{0, 0, 0, 1}, {1, 0, 1, 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new board for each case, so that walls do not add up from one to the next.
    TextBoard board({". .", ". ."});
    for (auto w : c.walls) board.Wall(w[0], w[1], w[2], w[3]);
    EXPECT_EQ(DropController::CanFallThrowWall(*board.field, board.Cell(0, 0), 1), c.allowed);
  }
  // The straight fall is held by a wall too, and a board one column wide offers no way round it.
  TextBoard board({"R", "."});
  board.Wall(0, 0, 0, 1);
  CellData* next = nullptr;
  EXPECT_FALSE(DropController::NextCellAvailable(*board.field, board.Cell(0, 0), next));
}

TEST_F(DropControllerTest, TwoSidesTakeTurnsFillingOneCell) {
  // The target lies under a box and between boxes, so the two upper corners are its only supply.
  TextBoard board({"R S R", "S . S", "S S S"});
  FieldData& fd = *board.field;
  CellData* target = board.Cell(1, 1);
  EXPECT_TRUE(DropController::SideCellAvailable(fd, board.Cell(0, 0), target));
  EXPECT_TRUE(DropController::SideCellAvailable(fd, board.Cell(2, 0), target));
  // The left piece goes first; the target remembers it came from the left.
  DropController::RecordDiagonalFall(fd, board.Cell(0, 0), target);
  EXPECT_TRUE(target->diagonalInFallWasStarted);
  EXPECT_FALSE(target->lastDiagonalInFallRight);
  // Next time the left is refused while the right piece waits, and the right may go.
  EXPECT_FALSE(DropController::SideCellAvailable(fd, board.Cell(0, 0), target));
  // The turn is kept on the target cell, so each recorded fall swaps the answers for the two
  // corners.
  EXPECT_TRUE(DropController::SideCellAvailable(fd, board.Cell(2, 0), target));
  DropController::RecordDiagonalFall(fd, board.Cell(2, 0), target);
  EXPECT_TRUE(target->lastDiagonalInFallRight);
  EXPECT_TRUE(DropController::SideCellAvailable(fd, board.Cell(0, 0), target));
  EXPECT_FALSE(DropController::SideCellAvailable(fd, board.Cell(2, 0), target));
}

TEST_F(DropControllerTest, PiecesPassThroughPortals) {
  TextBoard board({"R", "#", "."});
  FieldData& fd = *board.field;
  CellData* entry = board.Cell(0, 0);
  CellData* exit = board.Cell(0, 2);
  // Each end stores the coordinates of the other one, counted with the border: the exit at level
  // (0,2) is written as (1,3).
  entry->portalIn = fd.Make<PortalData>(exit->x, exit->y);
  exit->portalOut = fd.Make<PortalData>(entry->x, entry->y);
  CellData* next = nullptr;
  DropStep step;
  ASSERT_TRUE(DropController::NextCellAvailable(fd, entry, next, step));
  EXPECT_EQ(next, exit);
  EXPECT_EQ(step, DropStep::Portal);
  // The exit expects a piece from the portal while the column above the entrance holds one.
  EXPECT_TRUE(DropController::ChipFromTeleportWillDropped(fd, exit));
  EXPECT_TRUE(DropController::DropChips(fd));
  EXPECT_EQ(board.Picture(), ".\n#\nR\n");
  // A piece that came through a portal names the exit as its generator cell, as if it had been
  // made there.
  EXPECT_EQ(exit->itemData->generatorCell, exit);
  EXPECT_FALSE(DropController::ChipFromTeleportWillDropped(fd, exit));
}

TEST_F(DropControllerTest, PortalThatFeedsItselfStopsSettling) {
  TextBoard board({"R", ".", "."});
  FieldData& fd = *board.field;
  CellData* top = board.Cell(0, 0);
  CellData* bottom = board.Cell(0, 2);
  // The bottom cell sends its piece back to the top of the same column, so the chip can fall for
  // ever and the board never comes to rest.
  bottom->portalIn = fd.Make<PortalData>(top->x, top->y);
  top->portalOut = fd.Make<PortalData>(bottom->x, bottom->y);
  engine::LogCapture log(false);
  size_t passes = 0;
  EXPECT_FALSE(DropController::DropChips(fd, &passes));
  EXPECT_TRUE(log.Contains("portal"));
  // The loop is seen once the board comes back to a state it had: a few passes, not the cap.
  EXPECT_LE(passes, 8u);
  int chips = 0;
  // Each comparison adds 0 or 1. Going round must neither lose the chip nor double it.
  for (CellData* c : {board.Cell(0, 0), board.Cell(0, 1), board.Cell(0, 2)}) chips += c->itemData != nullptr;
  EXPECT_EQ(chips, 1);
}

TEST_F(DropControllerTest, NextCellWillFallFollowsAFallingPiece) {
  TextBoard board({"R", "B", "."});
  FieldData& fd = *board.field;
  CellData* next = nullptr;
  // Without views nothing is falling.
  EXPECT_FALSE(DropController::NextCellWillFall(fd, board.Cell(0, 0), next));
  FakeItemViewState views;
  views.Of(board.Item(0, 1)).falling = true;
  fd.seams.views = &views;
  // (0,1) is still taken, but its piece is on the way down, so the upper one may count on that
  // cell.
  EXPECT_TRUE(DropController::NextCellWillFall(fd, board.Cell(0, 0), next));
  EXPECT_EQ(next, board.Cell(0, 1));
}
