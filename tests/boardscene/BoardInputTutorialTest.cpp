// Board input while a tutorial step holds the board: presses off the step's cells select
// nothing, a bonus fires only on a one-cell step's own cell, and that tap ends the step.
#include "BoardSceneFixture.h"
#include "field/BoardTutorial.h"
#include "match/live/InputHandler.h"
#include "match/live/InputManager.h"

namespace {

// A tutorial of a single step: moving on counts the call and switches the tutorial off, so later
// taps meet a board that no tutorial holds.
struct OneStep : IBoardTutorial {
  std::vector<std::pair<int, int>> cells;
  bool active = true;
  int advanced = 0;
  bool TutorialIsActive() const override { return active; }
  bool TutorialIsShow() const override { return true; }
  std::vector<std::pair<int, int>> StepCells() const override { return cells; }
  void NextTutorialStep() override {
    ++advanced;
    active = false;
  }
};

class TutorialInputTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    BoardSceneTest::SetUp();
    camera->orthographicSize = 12;
    field = Build(Level(Rows(7, 7)), &recording);
    input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    input->gameField = field;
    Step();
    BoardTutorial::tutorial = &step;
  }
  void TearDown() override {
    // The global pointer refers to a member of this fixture, so it is cleared before the base
    // class tears the scene down and before `step` is destroyed.
    BoardTutorial::tutorial = nullptr;
    BoardSceneTest::TearDown();
  }
  // Press and release each get a step of their own, so the input sees them in separate frames, as
  // with a real click.
  void Tap(int x, int y) {
    engine::Vector2 p = ScreenOf(CellWorld(field, x, y));
    engine::Input::SimulateMouse(p, 0, true);
    Step();
    engine::Input::SimulateMouse(p, 0, false);
    Step();
  }
  // The ASSERT leaves only this helper, not the calling test, which runs on without the bomb.
  void PutBomb(int x, int y) {
    CellData* cell = field->GetCellByCoord(x, y);
    ItemView* view = field->CreateItem(GameItem::Bomb, cell->cellView.Get(), false);
    ASSERT_TRUE(view);
    cell->itemData = view->data;
  }
  OneStep step;
  GameField* field = nullptr;
  InputManager* input = nullptr;
};

TEST_F(TutorialInputTest, OnlyTheStepsCellTakesTheTapAndItsBonusTapEndsTheStep) {
  step.cells = {{4, 4}};
  // The bomb at (3, 3) is tapped twice, during the step and after it. It fires only the second
  // time, which shows that the tutorial held it back and not a fault in its setup.
  PutBomb(3, 3);
  PutBomb(4, 4);
  Tap(2, 2);
  EXPECT_EQ(input->_selectedCellView.Get(), nullptr) << "a press off the step's cells selects nothing";
  Tap(3, 3);
  EXPECT_TRUE(recording.bonusTaps.empty()) << "a bonus off the step's cell";
  EXPECT_EQ(step.advanced, 0);
  Tap(4, 4);
  ASSERT_EQ(recording.bonusTaps.size(), 1u);
  EXPECT_EQ(recording.bonusTaps[0], (std::pair<int, int>{4, 4}));
  EXPECT_EQ(step.advanced, 1);
  Tap(3, 3);  // the tutorial is over
  EXPECT_EQ(recording.bonusTaps.size(), 2u);
}

TEST_F(TutorialInputTest, AOneCellStepWithoutABonusOnItsCellEndsAtATapThere) {
  // No bomb is placed, so (5, 5) holds an ordinary chip. The first tap, on (4, 4), shows that a
  // tap elsewhere does not end the step.
  step.cells = {{5, 5}};
  Tap(4, 4);
  EXPECT_EQ(step.advanced, 0);
  Tap(5, 5);
  EXPECT_EQ(step.advanced, 1) << "nothing could fire there: the step must not hold the player";
  EXPECT_TRUE(recording.bonusTaps.empty());
}

}  // namespace
