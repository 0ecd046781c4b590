// Live fields without a single move until a test places one, and a scriptable level flow for
// the move hints and the reshuffle.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "LiveBoardFixture.h"
#include "field/ChipsCombinationUtil.h"
#include "field/HintsLevelFlow.h"
#include "field/MoveSearch.h"
#include "match/live/ShuffleController.h"

class FakeHintsFlow : public IHintsLevelFlow {
 public:
  bool running = true;
  bool booster = false;
  bool tutorial = false;
  std::vector<std::pair<int, int>> swipeCells;
  int noMovesHints = 0;
  std::function<void()> onNoMovesHint;  // a hook run inside the call

  bool LevelRunning() const override { return running; }
  bool BoosterSelected() const override { return booster; }
  bool TutorialActive(std::vector<std::pair<int, int>>& cells) const override {
    cells = swipeCells;
    return tutorial;
  }
  void ShowNoMovesHint() override {
    ++noMovesHints;
    if (onNoMovesHint) onNoMovesHint();
  }
};

class HintsTest : public LiveBoardTest {
 protected:
  // Chips coloured Blue, Green, Red and Violet by the parities of x and y: no two cells of one
  // colour touch, not even at a corner, so no swap makes a line. Yellow and Orange are left for
  // the chips of `paint`, put in before the pieces first land and search.
  GameField* BuildMoveless(int width, int height, const std::vector<Paint1>& paint = {},
                           std::vector<std::vector<std::string>> rows = {}, const std::string& extra = "") {
    if (rows.empty()) rows = Rows(width, height);
    GameField* f = Build(Level(rows, extra), &board);
    for (CellData& c : f->fieldData->cellsData)
      if (c.itemData && c.itemData->gameItem == GameItem::ColorChip) c.itemData->itemColor = Background(c.x, c.y);
    Paint(f, paint);
    // A bonus stands in for a move while the pieces land, so the field's own check does not
    // reshuffle the board before the test gets it.
    ItemData* stand = nullptr;
    for (CellData& c : f->fieldData->cellsData)
      if (!stand && c.itemData && c.itemData->gameItem == GameItem::ColorChip && !c.Blocked()) stand = c.itemData;
    ItemColor standColor = stand ? stand->itemColor : ItemColor::None;
    if (stand) {
      stand->gameItem = GameItem::Bomb;
      stand->itemColor = ItemColor::None;
    }
    f->hintsLevelFlow = &flow;
    board.Attach(*f);
    Step(60);
    if (stand) {
      stand->gameItem = GameItem::ColorChip;
      stand->itemColor = standColor;
    }
    board.checksRun = 0;
    return f;
  }
  // A yellow chip at (3, 4) that makes a row at y = 5 when swapped down.
  static std::vector<Paint1> OneMove() {
    return {{1, 5, ItemColor::Yellow}, {2, 5, ItemColor::Yellow}, {3, 4, ItemColor::Yellow}};
  }
  static ItemColor Background(int x, int y) { return kChipColors[x % 2 + 2 * (y % 2)]; }

  static std::vector<Move> Moves(GameField* f) { return MoveSearch::GetExistMoves(*f->fieldData, f->patterns); }
  // Groups on the board that fit a match pattern now.
  static int ReadyMatches(GameField* f) {
    ItemData* waitItem = nullptr;
    int n = 0;
    for (const CellGroup& group : f->fieldData->FindAdjacentCells(false, waitItem, false)) {
      std::vector<CellData*> matched;
      CellData* bonusCell = nullptr;
      if (ChipsCombinationUtil::FindMatchedPattern(group, f->patterns, matched, bonusCell)) ++n;
    }
    return n;
  }
  static CellData* Cell(GameField* f, int x, int y) { return f->GetCellByCoord(x, y); }

  FakeHintsFlow flow;
};
