// The editor's per-frame input on synthetic snapshots.
#include <gtest/gtest.h>

#include <memory>

#include "editor/EditorInputController.h"
#include "editor/LevelEditor.h"
#include "shell/BuildConfiguration.h"

namespace {

using K = GameItem;
using L = GameItemLayer;

struct Editor {
  LevelEditor ed{8};
  EditorInputController input{ed};
  Editor() {
    for (GridCell& c : ed.Cells()) ed.CreateCellObject(c, false);
  }
  engine::Vector2 Over(int x, int y) { return ed.CellPosition(*ed.GetGridCell(x, y)); }
  GridCell& At(int x, int y) { return *ed.GetGridCell(x, y); }
  // One frame of the left (or right) button: pressed, held or released over a cell.
  void Frame(int x, int y, bool down, bool held, bool up, bool right = false, bool alt = false) {
    EditorInputSnapshot s;
    (right ? s.rightDown : s.leftDown) = down;
    (right ? s.rightHeld : s.leftHeld) = held || down;
    (right ? s.rightUp : s.leftUp) = up;
    s.altHeld = alt;
    s.worldPoint = Over(x, y);
    input.Update(s);
  }
  int Lives(int x, int y, L layer) {
    EditorItem* i = At(x, y).Get(layer);
    return i ? i->lives : 0;
  }
};

TEST(EditorInput, PicksTheCellUnderTheWorldPoint) {
  LevelEditor ed(30);
  EXPECT_EQ(ed.GetGridCell(engine::Vector2{-14.5f, 14.5f}), ed.GetGridCell(0, 0));
  EXPECT_EQ(ed.GetGridCell(engine::Vector2{0.5f, -0.5f}), ed.GetGridCell(15, 15));
  EXPECT_EQ(ed.GetGridCell(engine::Vector2{14.9f, -14.9f}), ed.GetGridCell(29, 29));
  EXPECT_EQ(ed.GetGridCell(engine::Vector2{15.1f, 0}), nullptr);
  EXPECT_EQ(ed.GetGridCell(engine::Vector2{0, 15.1f}), nullptr);
  EXPECT_EQ(ed.GetGridCell(engine::Vector2{std::nanf(""), 0}), nullptr);
  EXPECT_EQ(ed.GetGridCell(-1, 0), nullptr);
  EXPECT_EQ(ed.GetGridCell(0, 30), nullptr);
  LevelEditor none(0);
  EXPECT_TRUE(none.Cells().empty());
  EXPECT_EQ(none.GetGridCell(engine::Vector2{0, 0}), nullptr);
}

TEST(EditorInput, DraggingActsOncePerCellUntilTheRelease) {
  Editor e;
  e.ed.selectedItem = K::Stone;
  e.Frame(1, 1, true, false, false);
  e.Frame(1, 1, false, true, false);
  e.Frame(2, 1, false, true, false);
  e.Frame(1, 1, false, true, false);  // back over the first cell: no second placement
  EXPECT_EQ(e.ed.undoRedoController.actions.size(), 2u);
  e.Frame(1, 1, false, false, true);
  EXPECT_FALSE(e.At(1, 1).wasClicked);
  // Press again: acts again (a second placement is the rules' business: here a count).
  struct Counting : EditorRules {
    int* creates;
    explicit Counting(int* n) : creates(n) {}
    void CreateItem(LevelEditor&, GridCell&, GameItem, ItemColor, bool, const std::string&) override { ++*creates; }
  };
  int creates = 0;
  e.ed.SetRules(std::make_unique<Counting>(&creates));
  e.Frame(3, 3, true, false, false);
  e.Frame(3, 3, false, true, false);
  e.Frame(3, 3, false, false, true);
  e.Frame(3, 3, true, false, false);
  e.Frame(3, 3, false, false, true);
  EXPECT_EQ(creates, 2);
  // The right button deletes with the tool.
  e.ed.SetRules(std::make_unique<EditorRules>());
  e.Frame(1, 1, true, false, false, true);
  EXPECT_EQ(e.At(1, 1).Get(L::Blocker), nullptr);
}

TEST(EditorInput, NothingActsOverTheUiOutsideTheFrameWithCtrlOrDuringAMake) {
  Editor e;
  e.ed.selectedItem = K::Stone;
  bool making = false;
  e.input.makers.makeInProcess = [&] { return making; };
  e.ed.maxFrame = EditorFrame{-3.0f, 3.0f, -3.0f, 3.0f};
  auto press = [&](engine::Vector2 p, bool ui, bool ctrl) {
    EditorInputSnapshot s;
    s.leftDown = s.leftHeld = true;
    s.pointerOverUI = ui;
    s.ctrlHeld = ctrl;
    s.worldPoint = p;
    e.input.Update(s);
    EditorInputSnapshot up;
    up.leftUp = true;
    up.worldPoint = p;
    e.input.Update(up);
  };
  press(e.Over(4, 4), true, false);
  press(e.Over(4, 4), false, true);
  press(engine::Vector2{3.5f, 0.5f}, false, false);  // right of the frame
  making = true;
  press(e.Over(4, 4), false, false);
  EXPECT_TRUE(e.ed.undoRedoController.actions.empty());
  making = false;
  press(e.Over(4, 4), false, false);
  EXPECT_EQ(e.ed.undoRedoController.actions.size(), 1u);
  // Without an event system the frame does nothing at all.
  EditorInputSnapshot s;
  s.hasEventSystem = false;
  s.leftDown = s.leftHeld = true;
  s.worldPoint = e.Over(5, 5);
  e.input.Update(s);
  EXPECT_EQ(e.At(5, 5).Get(L::Blocker), nullptr);
}

TEST(EditorInput, AltFillsTheRectangleOncePerCellPerPress) {
  Editor e;
  e.ed.selectedItem = K::Ice;
  e.Frame(1, 1, true, false, false, false, true);
  e.Frame(1, 1, false, true, false, false, true);  // still on the corner: nothing
  EXPECT_TRUE(e.ed.undoRedoController.actions.empty());
  for (int frame = 0; frame < 60; ++frame) e.Frame(3, 2, false, true, false, false, true);
  // 3 x 2 cells, each with one ice of one life: held for a second, the fill ran once per cell.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 2; ++y) EXPECT_EQ(e.Lives(x, y, L::Ice), 1) << x << "," << y;
  EXPECT_EQ(e.ed.undoRedoController.actions.size(), 6u);
  e.Frame(4, 2, false, true, false, false, true);  // the rectangle grows: only the new cells act
  EXPECT_EQ(e.ed.undoRedoController.actions.size(), 8u);
  e.Frame(4, 2, false, false, true, false, true);
  EXPECT_EQ(e.input.startAltCell, nullptr);
  // Right button with Alt deletes over the rectangle.
  e.Frame(1, 1, true, false, false, true, true);
  e.Frame(4, 1, false, true, false, true, true);
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(e.At(x, 1).Get(L::Ice), nullptr);
  EXPECT_NE(e.At(1, 2).Get(L::Ice), nullptr);
}

TEST(EditorInput, AReleaseOverTheUiStillEndsTheRectangle) {
  Editor e;
  e.ed.selectedItem = K::Stone;
  e.Frame(1, 1, true, false, false, false, true);
  EditorInputSnapshot up;
  up.leftUp = true;
  up.pointerOverUI = true;
  up.altHeld = true;
  up.worldPoint = e.Over(1, 1);
  e.input.Update(up);
  EXPECT_EQ(e.input.startAltCell, nullptr);
  // A later Alt press outside the grid finds no corner of the old press.
  EditorInputSnapshot s;
  s.altHeld = true;
  s.leftDown = s.leftHeld = true;
  s.worldPoint = engine::Vector2{100, 100};
  e.input.Update(s);
  EXPECT_TRUE(e.ed.undoRedoController.actions.empty());
}

TEST(EditorInput, TheOtherPartsCellsAreLeftAlone) {
  LevelEditor ed(8);
  EditorInputController input(ed);
  GridCell& part0 = *ed.GetGridCell(1, 1);
  ed.CreateCellObject(part0, false);
  ed.currentFieldPart(1);
  ed.selectedItem = K::Stone;
  auto click = [&](GridCell& c) {
    EditorInputSnapshot s;
    s.leftDown = s.leftHeld = true;
    s.worldPoint = ed.CellPosition(c);
    input.Update(s);
    EditorInputSnapshot up;
    up.leftUp = true;
    input.Update(up);
  };
  click(part0);
  EXPECT_EQ(part0.Get(L::Blocker), nullptr);
  // An empty grid position acts, and the cell it creates joins the part being edited.
  ed.selectedItem = K::EmptyCell;
  GridCell& empty = *ed.GetGridCell(5, 5);
  click(empty);
  EXPECT_TRUE(empty.HasCell());
  EXPECT_EQ(ed.FieldPartOf(empty.index), 1);
}

TEST(EditorInput, LeftCtrlShowsThePlatesAloneAndTheMakersFollowTheTool) {
  Editor e;
  std::vector<bool> plates;
  e.ed.views.showPlatesOnly = [&](bool on) { plates.push_back(on); };
  bool wall = false, plaid = false;
  int starts = 0, cancels = 0;
  e.input.makers.wallMakeRunning = [&] { return wall; };
  e.input.makers.startWallMake = [&] { wall = true, ++starts; };
  e.input.makers.cancelWallMake = [&] { wall = false, ++cancels; };
  e.input.makers.plaidMakeRunning = [&] { return plaid; };
  e.input.makers.startPlaidMake = [&] { plaid = true; };
  e.input.makers.stopPlaidMake = [&] { plaid = false; };
  EditorInputSnapshot s;
  s.leftCtrlDown = true;
  e.input.Update(s);
  s.leftCtrlDown = false;
  s.leftCtrlUp = true;
  e.input.Update(s);
  EXPECT_EQ(plates, (std::vector<bool>{true, false}));
  e.ed.selectedItem = K::Wall;
  e.input.Update({});
  e.input.Update({});
  EXPECT_TRUE(wall);
  EXPECT_EQ(starts, 1);
  e.ed.selectedItem = K::Plaid;
  e.input.Update({});
  EXPECT_FALSE(wall);
  EXPECT_TRUE(plaid);
  EXPECT_EQ(cancels, 1);
  // A popup that holds the wall maker keeps the controller's hands off it.
  e.ed.selectedItem = K::Wall;
  e.ed.wallMakerAvailable = false;
  e.input.Update({});
  EXPECT_FALSE(wall);
}

TEST(EditorInput, OnlyADeveloperBuildOpensTheEditor) {
  auto build = std::make_shared<BuildConfiguration>();
  build->buildMode = BuildMode::RELEASE;
  BuildConfiguration::SetInstance(build);
  EXPECT_FALSE(LevelEditor::IsAvailable());
  build->buildMode = BuildMode::DEVELOPER;
  EXPECT_TRUE(LevelEditor::IsAvailable());
  BuildConfiguration::SetInstance(nullptr);
  EXPECT_FALSE(LevelEditor::IsAvailable());  // no settings: never a developer build
}

}  // namespace
