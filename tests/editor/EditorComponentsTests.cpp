// The editor's small components: the group label, the marker's defaults and the tile table tool.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "editor/ActionData.h"
#include "editor/EditorComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "match/views/LayerBorders.h"

namespace {

class EditorComponentsTest : public EngineTest {
 protected:
  // A flower view whose label sits under its own parent object.
  GroupViewComponent* View(engine::GameObject*& labelParent) {
    // Builds Flower > Group > Label. The Group object is handed back through the reference,
    // because its active state is what the tests look at.
    engine::GameObject* view = engine::GameObject::Create("Flower");
    labelParent = engine::GameObject::Create("Group", view->transform());
    engine::Text* label = engine::GameObject::Create("Label", labelParent->transform())->AddComponent<engine::Text>();
    auto* group = view->AddComponent<GroupViewComponent>();
    group->groupLabel = label;
    // Awake is called by hand because groupLabel is still unset while AddComponent runs. The label
    // must be assigned first for Awake to find it.
    group->Awake();
    return group;
  }
};

TEST_F(EditorComponentsTest, TheGroupLabelShowsInTheEditorAndFollowsTheGroup) {
  engine::GameObject* parent = nullptr;
  GroupViewComponent* group = View(parent);
  EXPECT_TRUE(parent->activeSelf());
  // Two ids in a row show that the label's text is replaced by the latest one and not added to.
  group->GroupId(1);
  group->GroupId(12);
  EXPECT_EQ(group->GroupId(), 12);
  EXPECT_EQ(group->groupLabel.Get()->text, "12");
}

TEST_F(EditorComponentsTest, TheGroupLabelIsHiddenInTheGameScene) {
  // The controller has to exist before View calls Awake, since its presence is the one difference
  // from the test above and turns the label's parent off.
  engine::GameObject::Create("GameController")->AddComponent<GameController>();
  engine::GameObject* parent = nullptr;
  View(parent);
  EXPECT_FALSE(parent->activeSelf());
}

TEST_F(EditorComponentsTest, TheTileToolCopiesSpritesByNameAndLeavesUnknownSlotsEmpty) {
  auto* from = engine::GameObject::Create("t1")->AddComponent<TileDataManager>();
  auto* to = engine::GameObject::Create("t2")->AddComponent<TileDataManager>();
  // The four slots cover a known name, an empty one, a name that Sprites lacks and a second known
  // name. The unknown slot turns empty but keeps its place, so "plate_b" stays fourth. Sprites
  // lists the names in another order to show that the match is by name and not by index.
  from->tileData1 = {GroundTileData{{"plate_a", "", "plate_gone", "plate_b"}, {"00011100"}}};
  from->tileData2 = {GroundTileData{{"x"}, {"11111111"}}};
  engine::GameObject* holder = engine::GameObject::Create("F");
  holder->SetActive(false);  // fields first, then the tool runs when it is created
  auto* f = holder->AddComponent<F>();
  f->t1 = from;
  f->t2 = to;
  f->Sprites = {"plate_b", "plate_a"};
  holder->SetActive(true);
  ASSERT_EQ(to->tileData1.size(), 1u);
  EXPECT_EQ(to->tileData1[0].sprites, (std::vector<std::string>{"plate_a", "", "", "plate_b"}));
  EXPECT_EQ(to->tileData1[0].codes, std::vector<std::string>{"00011100"});
  ASSERT_EQ(to->tileData2.size(), 1u);
  EXPECT_EQ(to->tileData2[0].codes, std::vector<std::string>{"11111111"});
}

TEST_F(EditorComponentsTest, RecordDefaultsAndTextForms) {
  GizmoDrawer& gizmo = *engine::GameObject::Create("Marker")->AddComponent<GizmoDrawer>();
  EXPECT_EQ(gizmo.color, (engine::Color{0, 1, 1, 1}));
  EXPECT_FLOAT_EQ(gizmo.size, 0.2f);
  gizmo.Color(engine::Color{1, 0, 0, 1});
  EXPECT_EQ(gizmo.color, (engine::Color{1, 0, 0, 1}));
  ActionData a;
  EXPECT_EQ(a.ToString(), "ACTION Create for item None");
  // The text form gives the action and the item but leaves out the cells, which is why they are
  // checked separately below.
  ActionData b(ActionType::Delete, GameItem::Wall, ItemColor::None, {3, 4});
  EXPECT_EQ(b.ToString(), "ACTION Delete for item Wall");
  EXPECT_EQ(b.cells, (std::vector<int>{3, 4}));
}

}  // namespace

#include "editor/EditorInputController.h"
#include "editor/LevelEditor.h"
#include "engine/backend/Input.h"
#include "engine/render/Camera.h"

namespace {

class EditorEngineInputTest : public EngineTest {};

TEST_F(EditorEngineInputTest, TheSnapshotReadsTheEngineInputThroughTheCamera) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::Input::SimulateKey(engine::KeyCode::LeftAlt, true);
  engine::Input::SimulateMouse({300, 500}, 0, true);
  // Two presses were simulated and no release, so after four updates both have arrived and the
  // held flags stay set.
  for (int frame = 0; frame < 4; ++frame) engine::Input::Update();  // an edge a frame, as a backend does
  EditorInputSnapshot s = EditorInputSnapshot::FromEngine(camera);
  EXPECT_TRUE(s.altHeld);
  EXPECT_TRUE(s.leftHeld);
  EXPECT_FALSE(s.rightHeld);
  EXPECT_FALSE(s.ctrlHeld);
  // The expected point comes from the same camera conversion, so the test does not depend on the
  // camera's size or position.
  engine::Vector2 expected = camera->ScreenToWorldPoint(engine::Vector2{300, 500});
  EXPECT_FLOAT_EQ(s.worldPoint.x, expected.x);
  EXPECT_FLOAT_EQ(s.worldPoint.y, expected.y);
  // Without a camera there is no world point, and no cell is picked.
  LevelEditor ed(8);
  EXPECT_EQ(ed.GetGridCell(EditorInputSnapshot::FromEngine(nullptr).worldPoint), nullptr);
  EXPECT_FALSE(ed.maxFrame.Contains(EditorInputSnapshot::FromEngine(nullptr).worldPoint));
}

}  // namespace
