// The board scene's headless engine with a live board behind the field, and boards painted
// cell by cell so that a test decides every match.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/LiveBoard.h"
#include "board/LiveGravity.h"
#include "engine/core/Time.h"
#include "boardscene/BoardSceneFixture.h"

class LiveBoardTest : public BoardSceneTest {
 protected:
  struct Paint1 {
    int x, y;
    ItemColor color;
  };
  // Colours (x + 2y) mod 6 on every chip, so no two side neighbours share one.
  GameField* BuildPainted(int width, int height, std::vector<std::vector<std::string>> rows = {},
                          const std::string& extra = "") {
    if (rows.empty()) rows = Rows(width, height);
    GameField* f = Build(Level(rows, extra), &board);
    for (CellData& c : f->fieldData->cellsData)
      if (c.itemData && c.itemData->gameItem == GameItem::ColorChip)
        c.itemData->itemColor = kChipColors[(c.x + 2 * c.y) % 6];
    board.Attach(*f);
    Step(60);  // every piece lands, rests and searches once; the first check runs
    board.checksRun = 0;
    return f;
  }
  static void Paint(GameField* f, const std::vector<Paint1>& cells) {
    for (const Paint1& p : cells) f->GetCellByCoord(p.x, p.y)->itemData->itemColor = p.color;
  }
  static void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
  }
  // The item rests in its data cell, its view there and under that cell's view.
  void ExpectAt(GameField* f, ItemData* item, int x, int y) {
    CellData* cell = f->GetCellByCoord(x, y);
    EXPECT_EQ(item->cellData, cell);
    EXPECT_EQ(cell->itemData, item);
    ASSERT_TRUE(item->itemView);
    ExpectNear(item->itemView->transform()->position(), CellWorld(f, x, y));
    EXPECT_EQ(item->itemView->transform()->parent(), cell->cellView->transform());
  }

  // Step until the field check ran (at most `frames` frames); the frames stepped.
  int StepUntilChecked(int frames) {
    for (int i = 1; i <= frames; ++i) {
      Step();
      if (board.checksRun > 0) return i;
    }
    return -1;
  }

  // Remembers when the field check was last armed.
  class ArmingBoard : public LiveBoard {
   public:
    double lastArmed = -1;
    void CheckWithDelay(GameField& field) override {
      lastArmed = engine::Time::GameTime();
      LiveBoard::CheckWithDelay(field);
    }
  };
  // Outlives the engine's teardown, which still reaches the field's live board.
  ArmingBoard board;
};
