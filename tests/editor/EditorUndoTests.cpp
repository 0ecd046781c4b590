// Undo and redo: every record restores the grid exactly, over a long mixed run of edits.
#include <gtest/gtest.h>

#include <random>

#include "editor/LevelEditor.h"

namespace {

using K = GameItem;
using L = GameItemLayer;

struct Grid {
  LevelEditor ed{6};
  Grid() {
    for (GridCell& c : ed.Cells())
      if (c.xIndex < 5) ed.CreateCellObject(c, false);
    for (ItemColor color : kChipColors) ed.SetColorAvailability(color, true);
  }
  GridCell& At(int x, int y) { return *ed.GetGridCell(x, y); }
  UndoRedoController& history() { return ed.undoRedoController; }
};

// Fifty actions drawn with `seed`, each checked on the way back and on the way forward again.
void RunFiftyActions(unsigned seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  Grid g;
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const K kinds[] = {K::ColorChip, K::Bomb,     K::LineVertical, K::BigBomb,  K::BlockerStatic, K::Ice,
                     K::Chain,     K::Plate,    K::Carpet,       K::Jelly,    K::Ground,        K::Prill,
                     K::Dish,      K::IdolHorizontal, K::Bulbs,  K::Column,   K::Shutter,       K::Polaroid,
                     K::Genarator, K::ArtefactOut, K::Artefact,  K::Compass,  K::Cloud,         K::Snail,
                     K::Coconut,   K::Stone,    K::Flower,       K::EmptyCell, K::Eraser};
  const K tools[] = {K::None, K::EmptyCell, K::Eraser, K::Bomb, K::ColorChip, K::Dish, K::Ice, K::Snail, K::Plate};
  std::vector<std::string> states{g.ed.DescribeGrid()};
  std::vector<size_t> recordsAfter{0};
  int kindsOfAction[5] = {};
  // Fifty actions that each change the grid; attempts that change nothing are not counted.
  for (int attempt = 0; states.size() < 51 && attempt < 2000; ++attempt) {
    g.ed.StartUserAction();
    g.ed.currentFieldPart(pick(4) == 0 ? 1 : 0);
    GridCell& c = g.At(pick(8) == 0 ? 5 : pick(5), pick(6));
    int what = pick(10);
    if (what < 5) {
      g.ed.CreateItem(c, kinds[pick(std::size(kinds))], static_cast<ItemColor>(pick(7) - 1), true);
      ++kindsOfAction[0];
    } else if (what < 7) {
      // Half the time the tool is the kind of something the cell holds.
      K tool = tools[pick(std::size(tools))];
      std::vector<K> held;
      for (auto& [layer, item] : c.items)
        if (item && !item->destroyed) held.push_back(item->gameItem);
      if (!held.empty() && pick(2) == 0) tool = held[static_cast<size_t>(pick(static_cast<int>(held.size())))];
      g.ed.DeleteItem(c, tool, true);
      ++kindsOfAction[1];
    } else if (what < 8) {
      GridCell* n = g.ed.GetGridCell(c.xIndex + 1, c.yIndex);
      if (n) g.ed.CreateWall(c, *n, g.ed.FieldPartOf(c.index), true);
      ++kindsOfAction[2];
    } else if (what < 9) {
      if (!g.ed.walls.empty()) {
        const WallData& w = g.ed.walls[static_cast<size_t>(pick(static_cast<int>(g.ed.walls.size())))];
        g.ed.RemoveWall(g.At(w.cell1xIndex, w.cell1yIndex), g.At(w.cell2xIndex, w.cell2yIndex), true);
      }
      ++kindsOfAction[3];
    } else {
      // An in-place change of whatever the cell holds first: lives, group, badge.
      for (auto& [layer, item] : c.items)
        if (item && !item->destroyed) {
          g.ed.ChangeItem(item, [](EditorItem& i) { ++i.lives, ++i.groupId, ++i.badge; }, true);
          break;
        }
      ++kindsOfAction[4];
    }
    std::string now = g.ed.DescribeGrid();
    if (now == states.back()) {
      ASSERT_EQ(g.history().actions.size(), recordsAfter.back()) << "a record of no change";
      continue;
    }
    states.push_back(now);
    recordsAfter.push_back(g.history().actions.size());
    ASSERT_GT(recordsAfter.back(), recordsAfter[recordsAfter.size() - 2]) << "a change without a record";
  }
  ASSERT_EQ(states.size(), 51u);
  for (int n : kindsOfAction) EXPECT_GT(n, 0);

  // Back through every step: after the records of step i are undone the grid is as before it.
  for (size_t i = 50; i > 0; --i) {
    while (g.history().actions.size() > recordsAfter[i - 1]) g.history().Undo();
    ASSERT_EQ(g.ed.DescribeGrid(), states[i - 1]) << "undoing step " << i;
  }
  EXPECT_FALSE(g.history().undoButtonEnabled);
  EXPECT_EQ(g.history().undoCount, "");
  // And forward again.
  for (size_t i = 1; i <= 50; ++i) {
    while (g.history().actions.size() < recordsAfter[i]) g.history().Redo();
    ASSERT_EQ(g.ed.DescribeGrid(), states[i]) << "redoing step " << i;
  }
  EXPECT_FALSE(g.history().redoButtonEnabled);
}

TEST(EditorUndo, AMixedRunOfFiftyActionsUndoesAndRedoesExactly) {
  for (unsigned seed : {48u, 7u, 2026u}) RunFiftyActions(seed);
}

TEST(EditorUndo, ChipOnABoxUndoneTwiceGivesTheBoxBackAsItWas) {
  Grid g;
  GridCell& c = g.At(1, 1);
  g.ed.CreateItem(c, K::BlockerStatic, ItemColor::None, true);
  g.ed.ChangeItem(c.GetShared(L::Blocker), [](EditorItem& i) { i.lives = 3; }, true);
  std::string box = g.ed.DescribeGrid();
  g.ed.CreateItem(c, K::ColorChip, ItemColor::Yellow, true);
  g.history().Undo();
  EXPECT_EQ(c.Get(L::Main), nullptr);
  EXPECT_EQ(c.itemColor, ItemColor::None);
  EXPECT_EQ(c.Get(L::Blocker), nullptr);
  g.history().Undo();
  ASSERT_NE(c.GetItem(K::BlockerStatic), nullptr);
  EXPECT_EQ(c.GetItem(K::BlockerStatic)->lives, 3);
  EXPECT_EQ(g.ed.DescribeGrid(), box);
  EXPECT_EQ(g.history().redoCount, "2");
  // Redo puts the chip back in its own colour.
  g.history().Redo();
  g.history().Redo();
  EXPECT_EQ(c.itemColor, ItemColor::Yellow);
  EXPECT_EQ(c.GetItem(K::ColorChip)->itemColor, ItemColor::Yellow);
}

TEST(EditorUndo, ANewEditAfterAnUndoEmptiesTheRedoStack) {
  Grid g;
  g.ed.CreateItem(g.At(0, 0), K::Stone, ItemColor::None, true);
  g.history().Undo();
  EXPECT_TRUE(g.history().redoButtonEnabled);
  EXPECT_EQ(g.history().redoCount, "1");
  g.ed.StartUserAction();
  g.ed.CreateItem(g.At(1, 0), K::Stone, ItemColor::None, true);
  EXPECT_FALSE(g.history().redoButtonEnabled);
  EXPECT_EQ(g.history().redoCount, "");
  EXPECT_EQ(g.history().undoCount, "1");
  g.history().Redo();  // nothing to redo
  EXPECT_EQ(g.At(0, 0).Get(L::Blocker), nullptr);
}

TEST(EditorUndo, CellsAndWallsComeBackWithTheirPart) {
  Grid g;
  GridCell& a = g.At(5, 0);  // no cell objects yet in this column
  GridCell& b = g.At(5, 1);
  g.ed.currentFieldPart(0);
  g.ed.StartUserAction();
  g.ed.CreateItem(a, K::EmptyCell, ItemColor::None, true);
  // b leaves the grid but stays listed in part 0, so a wall may face it.
  g.ed.CreateItem(b, K::EmptyCell, ItemColor::None, true);
  g.ed.CreateItem(b, K::Eraser, ItemColor::None, true);
  g.ed.StartUserAction();
  g.ed.CreateWall(b, a, 0, true);
  std::string walled = g.ed.DescribeGrid();
  g.ed.currentFieldPart(1);  // undo must not put the cell in the part now edited
  g.ed.StartUserAction();
  g.ed.CreateItem(a, K::Eraser, ItemColor::None, true);
  EXPECT_FALSE(a.HasCell());
  EXPECT_TRUE(g.ed.walls.empty());
  g.history().Undo();  // the erased cell
  g.history().Undo();  // the wall removed with it
  EXPECT_EQ(g.ed.DescribeGrid(), walled);
  EXPECT_EQ(g.ed.FieldPartOf(a.index), 0);
  ASSERT_EQ(g.ed.walls.size(), 1u);
  EXPECT_EQ(g.ed.walls[0].fieldPart, 0);
  // Undoing the wall's creation removes it; redoing draws it again in its part.
  g.history().Undo();
  EXPECT_TRUE(g.ed.walls.empty());
  g.history().Redo();
  ASSERT_EQ(g.ed.walls.size(), 1u);
  g.history().Undo();
  g.history().Undo();  // b erased
  g.history().Undo();  // b created
  g.history().Undo();  // a created
  EXPECT_FALSE(a.HasCell());
  g.history().Redo();
  EXPECT_TRUE(a.HasCell());
  EXPECT_EQ(g.ed.FieldPartOf(a.index), 0);
}

TEST(EditorUndo, ChipsOfAColourThatLeftTheLevelDoNotComeBack) {
  Grid g;
  GridCell& c = g.At(0, 0);
  g.ed.CreateItem(c, K::ColorChip, ItemColor::Red, true);
  g.ed.SetColorAvailability(ItemColor::Red, false);
  EXPECT_EQ(c.Get(L::Main), nullptr);
  g.history().Undo();
  g.history().Redo();
  EXPECT_EQ(c.Get(L::Main), nullptr);
  EXPECT_EQ(c.itemColor, ItemColor::None);
}

TEST(EditorUndo, PortalsAreNotRecorded) {
  Grid g;
  GridCell& c = g.At(0, 0);
  auto in = g.ed.AddItem(c, K::PortalIn, ItemColor::None);
  c.AddItem(in, true, true);
  EXPECT_TRUE(g.history().actions.empty());
}

TEST(EditorUndo, RecordsOfAStaleHistoryDoNothingHarmful) {
  Grid g;
  GridCell& c = g.At(2, 2);
  g.ed.CreateItem(c, K::Stone, ItemColor::None, true);
  // Changed behind the history's back: the undo finds another item and leaves it.
  c.RemoveItem(K::Stone, false, false, false);
  g.ed.CreateItem(c, K::Bush, ItemColor::None, false);
  g.history().Undo();
  EXPECT_NE(c.GetItem(K::Bush), nullptr);
  // A record naming cells outside the grid is skipped.
  ActionData bad(ActionType::Create, K::Stone, ItemColor::None, {-1, 9999});
  bad.item.gameItem = K::Stone;
  g.ed.ApplyAction(bad, true);
  g.ed.ApplyAction(bad, false);
  ActionData wall(ActionType::Delete, K::Wall, ItemColor::None, {1});
  g.ed.ApplyAction(wall, false);
  EXPECT_TRUE(g.ed.walls.empty());
}

}  // namespace
