// The developer palette through board input: a chosen kind is placed by the next press on a
// cell and nothing else happens; the right mouse button of a developer build off the phone
// drops a choice or removes what lies under the pointer.
#include "BoardSceneFixture.h"
#include "match/live/GameDeveloperTools.h"
#include "match/live/InputHandler.h"
#include "match/live/InputManager.h"
#include "shell/BuildConfiguration.h"

namespace {
class DeveloperPlacementTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    BoardSceneTest::SetUp();
    camera->orthographicSize = 12;
    // Field cell (3, 2) does not exist and a plaid covers (4, 1)..(5, 1) (the level file counts
    // from one less).
    auto rows = Rows(7, 7);
    rows[1][2] = "exist=\"false\"";
    field = Build(Level(rows, "<Plaid color=\"Red\" count=\"5\" fieldPartIndex=\"0\" x1=\"3\" y1=\"0\" x2=\"4\" y2=\"0\"/>"), &recording);
    engine::GameObject* go = engine::GameObject::Create("Input");
    input = go->AddComponent<InputManager>();
    input->gameField = field;
    tools = go->AddComponent<GameDeveloperTools>();
    tools->inputManager = input;
    input->developerTools = tools;
    savedMode = BuildConfiguration::Current().buildMode;
    Step();
  }
  void TearDown() override {
    BuildConfiguration::Current().buildMode = savedMode;
    BoardSceneTest::TearDown();
  }
  engine::Vector2 At(int x, int y) { return ScreenOf(CellWorld(field, x, y)); }
  void Click(int x, int y, int button) {
    engine::Input::SimulateMouse(At(x, y), button, true);
    Step();
    engine::Input::SimulateMouse(At(x, y), button, false);
    Step();
  }
  GameItem KindAt(int x, int y) {
    CellData* c = field->GetCellByCoord(x, y);
    return c && c->itemData ? c->itemData->gameItem : GameItem::None;
  }

  GameField* field = nullptr;
  InputManager* input = nullptr;
  GameDeveloperTools* tools = nullptr;
  BuildMode savedMode = BuildMode::DEVELOPER;
};
}  // namespace

TEST_F(DeveloperPlacementTest, AChosenKindIsPlacedByTheNextPressInPlaceOfTheChipAndOnlyOnce) {
  Click(2, 3, 0);  // a selected chip: choosing a kind drops the selection
  ASSERT_NE(input->_selectedCellView.Get(), nullptr);
  int drawn = 0;
  tools->onSelectionChanged = [&drawn] { ++drawn; };
  tools->ItemSelected(GameItem::Bomb, ItemColor::None);
  EXPECT_EQ(input->_selectedCellView.Get(), nullptr);
  EXPECT_EQ(drawn, 1);

  CellData* cell = field->GetCellByCoord(3, 3);
  ItemData* chip = cell->itemData;
  ASSERT_TRUE(chip && chip->gameItem == GameItem::ColorChip);
  Click(3, 3, 0);
  EXPECT_EQ(KindAt(3, 3), GameItem::Bomb);
  ASSERT_TRUE(cell->itemData->itemView.Get());
  EXPECT_EQ(cell->itemData->cellData, cell);
  EXPECT_EQ(tools->selectedItem, GameItem::None);
  EXPECT_EQ(drawn, 2);
  // The press did nothing else: no selection, no swipe, no bonus fired.
  EXPECT_EQ(input->_selectedCellView.Get(), nullptr);
  EXPECT_TRUE(recording.swipes.empty());
  EXPECT_TRUE(recording.bonusTaps.empty());

  Click(3, 4, 0);  // the choice is spent: an ordinary press selects
  EXPECT_EQ(KindAt(3, 4), GameItem::ColorChip);
  EXPECT_EQ(input->_selectedCellView.Get(), field->GetCellByCoord(3, 4)->cellView.Get());
}

TEST_F(DeveloperPlacementTest, APressOnAMissingCellOrUnderAPlaidPlacesNothingAndKeepsTheChoice) {
  tools->ItemSelected(GameItem::Airplane, ItemColor::None);
  for (auto [x, y] : {std::pair{3, 2}, std::pair{4, 1}}) {
    GameItem before = KindAt(x, y);
    Click(x, y, 0);
    EXPECT_EQ(KindAt(x, y), before) << x << "," << y;
    EXPECT_EQ(tools->selectedItem, GameItem::Airplane) << x << "," << y;
  }
}

TEST_F(DeveloperPlacementTest, TheRightButtonDropsAChoiceOrRemovesOnlyInADeveloperBuildOffThePhone) {
  struct Case {
    const char* what;
    BuildMode mode;
    bool mobile, chosen;
    bool removes;
  };
  for (const Case& c : {Case{"developer build", BuildMode::DEVELOPER, false, false, true},
                        Case{"a kind chosen", BuildMode::DEVELOPER, false, true, false},
                        Case{"release build", BuildMode::RELEASE, false, false, false},
                        Case{"phone", BuildMode::DEVELOPER, true, false, false}}) {
    recording.rightClicks.clear();
    BuildConfiguration::Current().buildMode = c.mode;
    input->mobile = c.mobile;
    if (c.chosen) tools->ItemSelected(GameItem::LineHorizontal, ItemColor::None);
    Click(5, 5, 1);
    if (c.removes) EXPECT_EQ(recording.rightClicks, (std::vector<std::pair<int, int>>{{5, 5}})) << c.what;
    else EXPECT_TRUE(recording.rightClicks.empty()) << c.what;
    if (c.chosen) {
      EXPECT_EQ(tools->selectedItem, c.mode == BuildMode::DEVELOPER ? GameItem::None : GameItem::LineHorizontal) << c.what;
    }
    tools->ResetSelectedItem();
  }
  // Any cell under the pointer counts, a missing one too.
  BuildConfiguration::Current().buildMode = BuildMode::DEVELOPER;
  input->mobile = false;
  recording.rightClicks.clear();
  Click(3, 2, 1);
  EXPECT_EQ(recording.rightClicks, (std::vector<std::pair<int, int>>{{3, 2}}));
}
