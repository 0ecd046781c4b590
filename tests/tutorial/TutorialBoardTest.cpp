// The board under a tutorial step: the gate's rules on a stand-in step, the step's own swap on
// a real level, and the overlay cut around the step's cells.
#include <gtest/gtest.h>

#include <cmath>

#include "match/live/BoardScene.h"
#include "engine/render/Camera.h"
#include "field/BoardTutorial.h"
#include "field/CellData.h"
#include "field/DataParser.h"
#include "field/FieldData.h"
#include "match/live/GameField.h"
#include "field/ItemData.h"
#include "match/views/ItemView.h"
#include "level/GameScene.h"
#include "harness/autoplay/TutorialAutoplay.h"
#include "level/TutorialCanvas.h"
#include "tutorial/TutorialFixture.h"

namespace {

// A step whose answers the test sets directly. It starts active and shown, and counts how often
// the gate moves it on.
struct StandInStep : IBoardTutorial {
  bool active = true, shown = true;
  std::vector<std::pair<int, int>> cells;
  int advanced = 0;
  bool TutorialIsActive() const override { return active; }
  bool TutorialIsShow() const override { return shown; }
  std::vector<std::pair<int, int>> StepCells() const override { return cells; }
  void NextTutorialStep() override { ++advanced; }
};

CellData At(int x, int y) {
  CellData c;
  c.x = x;
  c.y = y;
  return c;
}

class BoardGateTest : public ::testing::Test {
 protected:
  // The gate keeps a plain pointer to the fixture's step, so TearDown must clear it before the
  // step is destroyed.
  void SetUp() override { BoardTutorial::tutorial = &step; }
  void TearDown() override { BoardTutorial::tutorial = nullptr; }
  StandInStep step;
};

// The gate's questions are not free of effects: an accepted swap or tap also advances the step.
// The count therefore goes 0, 1 after the swap, then 3 after the two taps on (5, 5), and a refused
// call leaves it alone.
TEST_F(BoardGateTest, PressesAndSwapsCountOnlyOnTheStepsCells) {
  step.cells = {{4, 2}, {4, 1}};
  EXPECT_TRUE(BoardTutorial::PressAllowed(At(4, 1)));
  EXPECT_FALSE(BoardTutorial::PressAllowed(At(3, 2)));
  EXPECT_FALSE(BoardTutorial::SwipeAllowed(At(4, 2), At(5, 2))) << "one cell outside";
  EXPECT_FALSE(BoardTutorial::SwipeAllowed(At(3, 2), At(4, 2)));
  // The same two cells are accepted once the step is shown, so only the delay refuses them here.
  step.shown = false;
  EXPECT_FALSE(BoardTutorial::SwipeAllowed(At(4, 2), At(4, 1))) << "the step still waits for its delay";
  EXPECT_EQ(step.advanced, 0);
  step.shown = true;
  EXPECT_TRUE(BoardTutorial::SwipeAllowed(At(4, 1), At(4, 2))) << "either way round";
  EXPECT_EQ(step.advanced, 1);
  EXPECT_FALSE(BoardTutorial::BonusTapAllowed(At(4, 2))) << "a swap step takes no bonus tap";
  EXPECT_FALSE(BoardTutorial::TapWithoutBonus(At(4, 2)));
  // A step of one cell takes no swap, and a tap only there.
  step.cells = {{5, 5}};
  EXPECT_FALSE(BoardTutorial::SwipeAllowed(At(5, 5), At(5, 4)));
  EXPECT_FALSE(BoardTutorial::BonusTapAllowed(At(5, 4)));
  EXPECT_TRUE(BoardTutorial::BonusTapAllowed(At(5, 5)));
  EXPECT_TRUE(BoardTutorial::TapWithoutBonus(At(5, 5)));
  EXPECT_EQ(step.advanced, 3);
  // A step without cells (a text to tap away) holds the whole board.
  step.cells.clear();
  EXPECT_FALSE(BoardTutorial::PressAllowed(At(0, 0)));
  EXPECT_FALSE(BoardTutorial::SwipeAllowed(At(0, 0), At(1, 0)));
  // No tutorial: everything counts, nothing advances.
  step.active = false;
  EXPECT_TRUE(BoardTutorial::PressAllowed(At(0, 0)));
  EXPECT_TRUE(BoardTutorial::SwipeAllowed(At(0, 0), At(1, 0)));
  EXPECT_TRUE(BoardTutorial::BonusTapAllowed(At(0, 0)));
  // The one question that turns false without a tutorial: there is no step for the tap to end,
  // while presses, swaps and bonus taps are free.
  EXPECT_FALSE(BoardTutorial::TapWithoutBonus(At(0, 0)));
  EXPECT_EQ(step.advanced, 3);
}

class TutorialLevelTest : public TutorialLevelFixture {
 protected:
  // The swipe from (x, y) set the piece there moving.
  bool Swiped(GameField& field, int x, int y, SwipeDirection d) {
    CellData* cell = field.fieldData->GetCellByCoords(x, y);
    ItemView* view = cell && cell->itemData ? cell->itemData->itemView.Get() : nullptr;
    if (!view) {
      ADD_FAILURE() << "no piece at " << x << ", " << y;
      return false;
    }
    engine::Vector3 before = view->transform()->position();
    field.SwipeCell(*cell, d);
    Step(6);
    engine::Vector3 after = view->transform()->position();
    return std::abs(after.x - before.x) + std::abs(after.y - before.y) > 0.05f;
  }
  // Gives up after 600 frames without reporting anything; the checks that follow have to notice a
  // board that never settled.
  void WaitCalm(GameScene& scene, GameField& field) {
    for (int i = 0; i < 600 && !scene.OwnBoard().FieldIsCalm(field); ++i) Step();
  }
};

// Tries a swap elsewhere, then one with a single cell of the step, then the step's own. The first
// two must leave both the pieces and the tutorial as they were.
TEST_F(TutorialLevelTest, OnLevelOneOnlyTheStepsOwnSwapIsTakenAndItEndsTheTutorial) {
  TutorialManager& m = Manager();
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->localPosition = {0, 0, -10};
  camera->AddComponent<engine::Camera>()->orthographicSize = 10;
  GameScene* scene = Open(1);
  ASSERT_TRUE(scene->Game());
  ASSERT_TRUE(m.ActiveTutorial());
  EXPECT_EQ(m.ActiveTutorial()->id, 1);
  GameField* field = scene->Game()->ActiveGameField();
  ASSERT_TRUE(field);
  StepSeconds(3.1);
  ASSERT_TRUE(m.TutorialIsShow());
  // Each cell of the step is cut out with its own mask: the row's ends rounded, the cell above
  // rounded on top, the swapped cell square.
  {
    std::vector<std::pair<std::string, float>> cutOuts;
    for (const auto& ref : m.canvas.Get()->cellsMasks)
      if (engine::GameObject* g = ref.Get()) cutOuts.push_back({g->name, g->transform()->localEulerAngles().z});
    auto has = [&](const std::string& name, float rotation) {
      // Angles are compared modulo a full turn: 270 against -90 differs by 360, whose remainder is
      // 0, so the two are equal.
      for (const auto& [n, r] : cutOuts)
        if (n == name && std::fabs(std::remainder(r - rotation, 360.0f)) < 0.01f) return true;
      return false;
    };
    // Together with the four different masks looked for below, a count of four leaves no room for
    // a duplicate or an extra one.
    EXPECT_EQ(cutOuts.size(), 4u);
    EXPECT_TRUE(has("cellMaskRoundOneSide", 0));
    EXPECT_TRUE(has("cellMaskRoundOneSide", 180));
    EXPECT_TRUE(has("cellMaskRoundOneSide", -90));
    EXPECT_TRUE(has("cellMask", 0));
  }
  // The step can be on screen while input is still closed or pieces are moving. Waiting for both
  // makes the refusals below the work of the gate alone.
  for (int i = 0; i < 600 && !scene->Game()->InputOpen(); ++i) Step();
  WaitCalm(*scene, *field);

  // Two pieces side by side away from the step's cells.
  std::pair<int, int> other{-1, -1};
  FieldData& data = *field->fieldData;
  // Rows with y under 3 are left out, which keeps the pair clear of the cell (4, 2) swiped below.
  // The test on other.first ends both loops at the first pair found.
  for (int y = data.FieldHeight() - 1; y >= 3 && other.first < 0; --y)
    for (int x = 0; x + 1 < data.fieldWidth && other.first < 0; ++x) {
      CellData* a = data.GetCellByCoords(x, y);
      CellData* b = data.GetCellByCoords(x + 1, y);
      // Both pieces must be able to move, or the refusal would prove nothing and the last swap of
      // the test could not succeed.
      if (a->itemData && b->itemData && a->itemData->itemView && b->itemData->itemView && a->itemData->Movable() &&
          b->itemData->Movable() && !a->Blocked() && !b->Blocked())
        other = {x, y};
    }
  ASSERT_GE(other.first, 0);
  EXPECT_FALSE(Swiped(*field, other.first, other.second, SwipeDirection::SWIPE_RIGHT)) << "a swap off the step's cells";
  EXPECT_FALSE(Swiped(*field, 4, 2, SwipeDirection::SWIPE_RIGHT)) << "one of its cells with another";
  EXPECT_TRUE(m.TutorialIsActive());

  EXPECT_TRUE(Swiped(*field, 4, 2, SwipeDirection::SWIPE_UP));
  EXPECT_FALSE(m.TutorialIsActive());
  EXPECT_TRUE(store.HasKey("Tutorial1Complete"));
  WaitCalm(*scene, *field);
  // The same two cells that were refused before, so it was the tutorial that held them.
  EXPECT_TRUE(Swiped(*field, other.first, other.second, SwipeDirection::SWIPE_RIGHT)) << "after the tutorial every swap is the player's";
}

TEST_F(TutorialLevelTest, TheHeadlessPlayerDoesEachStepOfTheSecondLevelsTutorial) {
  player.gameLevel = 2;
  TutorialManager& m = Manager();
  GameScene* scene = Open(2);
  ASSERT_TRUE(m.ActiveTutorial());
  // Kept as a reference because the tutorial is still read for the failure message, when it may no
  // longer be the active one.
  Tutorial& three = *m.ActiveTutorial();
  ASSERT_EQ(three.id, 3);
  std::vector<int> stepsSeen;
  // The limit of 3600 frames turns a step that cannot be finished into a failure instead of an
  // endless loop.
  for (int i = 0; i < 60 * 60 && m.TutorialIsActive(); ++i) {
    GameController* game = scene->Game();
    GameField* field = game->ActiveGameField();
    // Noted before the player acts, and only when the index changes. The expected {0, 1, 2} thus
    // means that each step was met once and in order; a skipped step would give {0, 2}.
    if (stepsSeen.empty() || stepsSeen.back() != three.stepIndex) stepsSeen.push_back(three.stepIndex);
    // Acts only when a player could: with input open and the board at rest. On other frames the
    // game just runs on.
    if (game->InputOpen() && scene->OwnBoard().FieldIsCalm(*field)) TutorialAutoplay::Act(m, field);
    Step();
  }
  EXPECT_FALSE(m.TutorialIsActive()) << "stuck at step " << three.stepIndex;
  EXPECT_EQ(stepsSeen, (std::vector<int>{0, 1, 2}));
}

// Rectangles are in fractions of the screen, whose whole area is 1. One cell of 0.1 by 0.05 takes
// 0.005, so the pieces must add up to 0.995: a gap would lower the sum, and pieces lying over each
// other would raise it.
TEST(TutorialOverlayTest, TheOverlayCoversTheScreenExceptTheCutOuts) {
  struct Case {
    const char* what;
    std::vector<engine::Rect> holes;
  } cases[] = {
      {"none", {}},
      {"one cell", {{0.4f, 0.4f, 0.1f, 0.05f}}},
      {"an L of three cells", {{0.4f, 0.4f, 0.1f, 0.05f}, {0.5f, 0.4f, 0.1f, 0.05f}, {0.4f, 0.45f, 0.1f, 0.05f}}},
      {"at the screen's edge", {{0.0f, 0.9f, 0.2f, 0.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::Rect> pieces = TutorialCanvas::OverlayPieces(c.holes);
    float area = 0, holes = 0;
    for (const engine::Rect& p : pieces) {
      area += p.width * p.height;
      for (const engine::Rect& h : c.holes) {
        // Width and height of the overlap, negative when the two are apart. Both must exceed 1e-5,
        // so a piece that only shares an edge with a cut-out, or is off by rounding, is accepted.
        float w = std::min(p.xMax(), h.xMax()) - std::max(p.x, h.x), hh = std::min(p.yMax(), h.yMax()) - std::max(p.y, h.y);
        EXPECT_FALSE(w > 1e-5f && hh > 1e-5f) << "a piece over a cut-out";
      }
    }
    // The plain sum is right because the cut-outs within a case touch but do not overlap; the L
    // gives 3 * 0.005 = 0.015.
    for (const engine::Rect& h : c.holes) holes += h.width * h.height;
    EXPECT_NEAR(area + holes, 1.0f, 1e-4f);
  }
}

}  // namespace
