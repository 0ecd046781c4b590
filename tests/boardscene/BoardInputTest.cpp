// Board input from synthetic pointer events: the mouse and touches through Input, into swipes,
// taps and selections recorded by a fake live board.
#include "BoardSceneFixture.h"
#include "match/live/InputHandler.h"
#include "match/live/InputManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
class InputTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    BoardSceneTest::SetUp();
    // 7 x 7: cell (4, 4) sits at the world origin; size 12 gives 80 px a unit, so 0.4 is 32 px
    // and the threshold is hit exactly.
    camera->orthographicSize = 12;
    field = Build(Level(Rows(7, 7)), &board);
    engine::GameObject* go = engine::GameObject::Create("Input");
    input = go->AddComponent<InputManager>();
    input->gameField = field;
    Step();  // the input's first run adds its handler
  }
  engine::Vector2 At(int x, int y, engine::Vector2 worldOffset = {}) {
    engine::Vector3 w = CellWorld(field, x, y);
    return ScreenOf(w + engine::Vector3{worldOffset.x, worldOffset.y, 0});
  }
  void Press(engine::Vector2 p) {
    engine::Input::SimulateMouse(p, 0, true);
    Step();
  }
  void Release(engine::Vector2 p) {
    engine::Input::SimulateMouse(p, 0, false);
    Step();
  }
  void Tap(int x, int y) {
    Press(At(x, y));
    Release(At(x, y));
  }
  CellView* Selected() const { return input->_selectedCellView.Get(); }

  RecordingLiveBoard& board = recording;
  GameField* field = nullptr;
  InputManager* input = nullptr;
};
}  // namespace

TEST_F(InputTest, ADragSwipesOnlyPastTheThresholdAndOnlyOncePerTouch) {
  struct Case {
    engine::Vector2 offset;
    bool swipes;
    SwipeDirection direction;
  };
  for (Case c : {Case{{0.4f, 0}, false, {}}, Case{{0.41f, 0}, true, SwipeDirection::SWIPE_RIGHT},
                 Case{{-0.41f, 0}, true, SwipeDirection::SWIPE_LEFT}, Case{{0, 0.4f}, false, {}},
                 Case{{0, 0.41f}, true, SwipeDirection::SWIPE_UP}, Case{{0, -0.41f}, true, SwipeDirection::SWIPE_DOWN},
                 // Diagonal: horizontal wins.
                 Case{{0.5f, 0.5f}, true, SwipeDirection::SWIPE_RIGHT}, Case{{-0.45f, -0.6f}, true, SwipeDirection::SWIPE_LEFT}}) {
    board.swipes.clear();
    Press(At(4, 4));
    engine::Input::SimulateMouseMove(At(4, 4, c.offset));
    Step(2);
    if (c.swipes) {  // further drags of the same touch do nothing more
      engine::Input::SimulateMouseMove(At(4, 4, {c.offset.x * 2, c.offset.y * 2}));
      Step(2);
    }
    Release(At(4, 4, c.offset));
    if (c.swipes) {
      ASSERT_EQ(board.swipes.size(), 1u) << c.offset.x << "," << c.offset.y;
      EXPECT_EQ(board.swipes[0].x, 4);
      EXPECT_EQ(board.swipes[0].y, 4);
      EXPECT_EQ(board.swipes[0].direction, c.direction);
      EXPECT_EQ(Selected(), nullptr);
    } else {
      EXPECT_TRUE(board.swipes.empty()) << c.offset.x << "," << c.offset.y;
    }
    input->UnselectCell();
    Step();
  }
}

TEST_F(InputTest, TapsSelectSwapNeighboursMoveTheSelectionAndASecondTapDeselects) {
  Tap(2, 2);
  EXPECT_EQ(Selected(), field->GetCellByCoord(2, 2)->cellView.Get());
  Tap(2, 2);  // a second tap on the selected cell
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(board.swipes.empty());

  Tap(2, 2);
  Tap(5, 5);  // not a neighbour: the selection moves
  EXPECT_EQ(Selected(), field->GetCellByCoord(5, 5)->cellView.Get());
  Tap(5, 4);  // the neighbour above: swap toward it
  ASSERT_EQ(board.swipes.size(), 1u);
  EXPECT_EQ(board.swipes[0].x, 5);
  EXPECT_EQ(board.swipes[0].y, 5);
  EXPECT_EQ(board.swipes[0].direction, SwipeDirection::SWIPE_UP);
  EXPECT_EQ(Selected(), nullptr);

  // Unavailable input is dropped without feedback.
  board.available = false;
  Tap(3, 3);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(InputTest, ABonusTapFiresIt) {
  CellData* cell = field->GetCellByCoord(4, 4);
  ItemView* view = field->CreateItem(GameItem::Bomb, cell->cellView.Get(), false);
  ASSERT_TRUE(view);
  cell->itemData = view->data;
  Tap(4, 4);  // one tap fires it
  ASSERT_EQ(board.bonusTaps.size(), 1u);
  EXPECT_EQ(board.bonusTaps[0], (std::pair<int, int>{4, 4}));
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(InputTest, APointerOverTheInterfaceOrOffTheBoardCancelsTheBoosterAndSelectsNothing) {
  Press({5, 5});  // a screen corner: no cell
  Release({5, 5});
  EXPECT_EQ(board.boosterCancels, 1);

  engine::GameObject* canvasGo = engine::GameObject::Create("Canvas");
  canvasGo->AddComponent<engine::RectTransform>();
  canvasGo->AddComponent<engine::Canvas>()->UpdateRootRect();
  engine::GameObject* panel = engine::GameObject::Create("Panel", canvasGo->transform());
  auto* rt = panel->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>();
  Step();
  Tap(2, 2);
  EXPECT_EQ(board.boosterCancels, 2);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(BoardSceneTest, ANewTouchEndsTheActiveOneAndTakesOver) {
  engine::GameObject* go = engine::GameObject::Create("Touch");
  auto* h = go->AddComponent<MobileInputHandler>();
  std::vector<std::string> calls;
  h->OnPointerDown = [&] { calls.push_back("down " + std::to_string(static_cast<int>(h->PointerPosition.x))); };
  h->OnPointerUp = [&] { calls.push_back("up " + std::to_string(static_cast<int>(h->PointerPosition.x))); };
  int drags = 0;
  h->OnPointerDrag = [&] { ++drags; };
  Step();
  engine::Input::SimulateTouch(0, engine::TouchPhase::Began, {100, 100});
  Step();
  EXPECT_EQ(h->activeTouchIndex, 0);
  engine::Input::SimulateTouch(1, engine::TouchPhase::Began, {300, 100});
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"down 100", "up 100", "down 300"}));
  EXPECT_EQ(h->activeTouchIndex, 1);
  // The old touch ending changes nothing; the active one ending raises up.
  engine::Input::SimulateTouch(0, engine::TouchPhase::Ended, {100, 100});
  Step();
  EXPECT_EQ(calls.size(), 3u);
  engine::Input::SimulateTouch(1, engine::TouchPhase::Ended, {320, 100});
  Step(2);
  EXPECT_EQ(calls.back(), "up 320");
  EXPECT_EQ(h->activeTouchIndex, -1);
  EXPECT_GE(drags, 2);
}
