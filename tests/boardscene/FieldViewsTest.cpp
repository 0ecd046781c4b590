// The field on screen: camera sizes, cell placement and sprites, walls, delayed removal,
// multi-cell clears, generators and templates.
#include <cmath>

#include "BoardSceneFixture.h"
#include "match/live/BoardScene.h"
#include "match/live/CellHighlight.h"
#include "match/live/CellViewBorderComponent.h"
#include "match/live/GameCameraController.h"
#include "field/GameParameters.h"
#include "field/WallData.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "match/views/ShutterView.h"
#include "match/views/WallView.h"
#include "shell/GameItemsLoader.h"

namespace {
// The three axes are checked by separate EXPECT_NEAR calls, so one failure can report several axes
// and the calling test goes on. A failure names a line in this helper and not the caller's, which
// matters where a test calls it many times.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(BoardSceneTest, CameraSizeFollowsTheAspectAndChangesWithIt) {
  engine::GameObject* rig = engine::GameObject::Create("Cameras");
  camera->transform()->SetParent(rig->transform());
  auto* controller = rig->AddComponent<GameCameraController>();
  struct Case {
    float aspect;
    float size, sizeOneField;
  };
  for (Case c : {Case{0.5625f, 10, 10}, Case{1.0f, 10, 10}, Case{1.325f, 7.425f, 7.425f}, Case{1.65f, 4.85f, 4.85f},
                 Case{1.6501f, 4.85f, 4.35f}, Case{1920.0f / 1080.0f, 4.85f, 4.35f}}) {
    GameParameters::Instance().secondFieldSize = true;
    EXPECT_NEAR(controller->CameraSizeFor(c.aspect), c.size, 1e-4) << c.aspect;
    GameParameters::Instance().secondFieldSize = false;
    EXPECT_NEAR(controller->CameraSizeFor(c.aspect), c.sizeOneField, 1e-4) << c.aspect;
  }
  // The parameters are one shared instance and the loop leaves the flag off. It has to be on again
  // here, because the 1920 x 1080 check below expects 4.85 and would get 4.35 without it.
  GameParameters::Instance().secondFieldSize = true;

  Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  engine::Screen::SetSize(1920, 1080);
  Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4.85f);
  camera->orthographicSize = 3;  // an unchanged aspect leaves the cameras alone
  Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
}

TEST_F(BoardSceneTest, CellsSitAroundTheFieldOriginWithCheckerboardAndBorders) {
  GameField* odd = Build(Level(Rows(9, 9)));  // 11 x 11 with the border
  ASSERT_EQ(odd->fieldWidth, 11);
  // With 11 cells a side the middle cell (5, 5) lies on the origin, so x is the column minus 5 and
  // y is 5 minus the row: rows count downward while y grows upward.
  ExpectNear(odd->GetCellByCoord(0, 0)->cellView->transform()->localPosition, {-5, 5, 0});
  ExpectNear(odd->GetCellByCoord(10, 10)->cellView->transform()->localPosition, {5, -5, 0});
  GameField* even = Build(Level(Rows(8, 8)));  // 10 x 10
  // An even field has no middle cell. Ten columns still start at -5 and so end at 4, which leaves
  // the field half a cell off centre until CenterField is called.
  EXPECT_FLOAT_EQ(even->GetCellByCoord(0, 3)->cellView->transform()->localPosition.x, -5);
  EXPECT_FLOAT_EQ(even->GetCellByCoord(9, 3)->cellView->transform()->localPosition.x, 4);

  // The shade follows the parity of x + y: (0, 0) and (1, 1) are even and light, (1, 0) and (2, 1)
  // are odd and dark.
  for (auto [x, y, sprite] : {std::tuple{0, 0, "CellLight"}, {1, 0, "CellDark"}, {1, 1, "CellLight"}, {2, 1, "CellDark"}}) {
    CellView* v = odd->GetCellByCoord(x, y)->cellView.Get();
    v->SetSprite();
    EXPECT_EQ(v->bgSprite->sprite, sprite) << x << "," << y;
  }
  // The top-left playing cell has only right, bottom-right and bottom neighbours: outer corner
  // at top-left, top edges, left edge, no piece at bottom-right.
  auto corner = odd->GetCellByCoord(1, 1)->cellView->borderComponent->Sprites();
  EXPECT_EQ(corner, (std::vector<std::string>{"BorderOuter", "BorderTop", "", "BorderSide"}));
  auto middle = odd->GetCellByCoord(5, 5)->cellView->borderComponent->Sprites();
  EXPECT_EQ(middle, (std::vector<std::string>{"", "", "", ""}));
  // Border cells show nothing.
  EXPECT_FALSE(odd->GetCellByCoord(0, 4)->cellView->bgSprite->enabled());

  // Centring moves by the mean of the cell positions counted from one.
  engine::Vector3 before = even->transform()->position();
  even->CenterField();
  float n = 100;  // 10 x 10 cell views, positions x from -5 to 4 (mean -0.5), y from 5 to -4 (mean 0.5)
  // The field moves against the mean. The sum of the positions is divided by one more than the
  // number of cells, so the x shift is 50 / 101, about 0.495, and not the full 0.5.
  engine::Vector3 shift = even->transform()->position() - before;
  EXPECT_NEAR(shift.x, 0.5f * n / (n + 1), 1e-4);
  EXPECT_NEAR(shift.y, -0.5f * n / (n + 1), 1e-4);
}

TEST_F(BoardSceneTest, WallsLieAcrossTheSharedEdgeTurnedForCellsOneAboveTheOther) {
  // Wall coordinates count the playing cells from zero, while GetCellByCoord also counts the
  // border. Cell (3, 4) of the level text is therefore (4, 5) on the field, and the checks below
  // add one to both numbers.
  std::string walls =
      "<Wall fieldPart=\"0\" x1=\"3\" y1=\"4\" x2=\"3\" y2=\"5\" /><Wall fieldPart=\"0\" x1=\"3\" y1=\"4\" x2=\"4\" y2=\"4\" />";
  GameField* f = Build(Level(Rows(8, 8), walls));
  ASSERT_EQ(f->fieldData->wallsData.size(), 2u);
  WallView* vertical = f->fieldData->wallsData[0]->wallView.Get();
  WallView* horizontal = f->fieldData->wallsData[1]->wallView.Get();
  ASSERT_TRUE(vertical && horizontal);
  // Angles are read back in the range 0 to 360, so a turn of -90 has to be compared with 270.
  EXPECT_NEAR(vertical->transform()->localEulerAngles().z, 270, 1e-3);  // -90
  EXPECT_NEAR(horizontal->transform()->localEulerAngles().z, 0, 1e-3);
  ExpectNear(vertical->transform()->position(), (CellWorld(f, 4, 5) + CellWorld(f, 4, 6)) / 2);
  ExpectNear(horizontal->transform()->position(), (CellWorld(f, 4, 5) + CellWorld(f, 5, 5)) / 2);
}

// The clock runs at 60 frames a second, so a delay of 0.2 s ends after 12 frames: the item is
// still there after 10 and gone after 13. The later 30 frames run past the 0.5 s at which the
// first call would have been due.
TEST_F(BoardSceneTest, DelayedRemovalIsSupersededAndSkipsANewOccupant) {
  GameField* f = Build(Level(Rows(5, 5)));
  CellData* cell = f->GetCellByCoord(2, 2);
  CellView* view = cell->cellView.Get();
  ItemData* first = cell->itemData;
  ASSERT_TRUE(first);

  // Two calls in a row: one removal, after the second delay.
  view->RemoveItemDataWithDelay(0.5f);
  Step(6);
  view->RemoveItemDataWithDelay(0.2f);
  Step(10);  // 0.17 s after the second call
  EXPECT_EQ(cell->itemData, first);
  Step(3);
  EXPECT_EQ(cell->itemData, nullptr);
  Step(30);  // the first call never runs
  EXPECT_EQ(cell->itemData, nullptr);

  // An item that took the cell meanwhile stays.
  cell->itemData = first;
  // The removal is asked for while the first item is in the cell, and the occupant is swapped
  // before the 6 frames of delay are over. Twelve frames later the call has had its time and must
  // have left the second item alone.
  view->RemoveItemDataWithDelay(0.1f);
  ItemData* second = f->fieldData->Make<ItemData>(GameItem::ColorChip, ItemColor::Red);
  cell->itemData = second;
  Step(12);
  EXPECT_EQ(cell->itemData, second);
}

// A dish is one ItemData shared by a square of four cells, and its origin is the top-left one,
// here (2, 2). Clearing one of the other cells only empties that cell's pointer, so the dish stays
// in the remaining three.
TEST_F(BoardSceneTest, RemovalOnADishOriginClearsAllFourCellsElseOnlyItsOwn) {
  auto rows = Rows(5, 5);
  rows[1][1] = "dish=\"3\"";
  GameField* f = Build(Level(rows));
  CellData* origin = f->GetCellByCoord(2, 2);
  ASSERT_TRUE(origin->itemData && origin->itemData->IsDish());
  ItemData* dish = origin->itemData;
  std::vector<CellData*> cells = {origin, f->GetCellByCoord(3, 2), f->GetCellByCoord(2, 3), f->GetCellByCoord(3, 3)};
  for (CellData* c : cells) ASSERT_EQ(c->itemData, dish);

  cells[3]->cellView->RemoveItemData();  // not the origin
  EXPECT_EQ(cells[3]->itemData, nullptr);
  EXPECT_EQ(cells[1]->itemData, dish);
  // The dish is put back in the fourth cell, so that the removal on the origin has all four
  // pointers to clear.
  cells[3]->itemData = dish;
  origin->cellView->RemoveItemData();
  for (CellData* c : cells) EXPECT_EQ(c->itemData, nullptr);
}

// Both generators stand in the second row, in columns 1 and 3. The wall runs between (1, 1) and
// (1, 2) in field coordinates, so it closes the upper edge of the left generator only, and the
// right one serves as the control.
TEST_F(BoardSceneTest, AGeneratorUnderAWallNeverFires) {
  auto rows = Rows(3, 3);
  rows[1][0] = "generator=\"true\"";
  rows[1][2] = "generator=\"true\"";
  RecordingLiveBoard& board = recording;
  GameField* f = Build(Level(rows, "<Wall fieldPart=\"0\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\" />"), &board);
  CellData* walled = f->GetCellByCoord(1, 2);
  CellData* open = f->GetCellByCoord(3, 2);
  for (CellData* c : {walled, open}) {
    ASSERT_TRUE(c->generator);
    // The starting chips are taken out, view and data, because the test needs both generator cells
    // empty before it counts their requests.
    if (c->itemData) engine::Destroy(c->itemData->itemView);
    c->itemData = nullptr;
  }
  Step(5);
  int walledCalls = 0, openCalls = 0;
  for (auto [x, y] : board.generated) {
    walledCalls += x == 1 && y == 2;
    openCalls += x == 3 && y == 2;
  }
  EXPECT_EQ(walledCalls, 0);
  EXPECT_EQ(openCalls, 5);  // the fake never fills the cell, so it asks every frame
  EXPECT_FLOAT_EQ(open->cellView->fallingDistanceOnGeneration, 5);
  // The block lasts 0.1 s, or 6 frames. The list is emptied after it is set and only 3 frames are
  // run, so a request found there can only have been made during the block.
  open->cellView->BlockGenerator(0.1f);
  board.generated.clear();
  Step(3);
  EXPECT_TRUE(board.generated.empty());
}

TEST_F(BoardSceneTest, EveryItemGetsAViewNamedByKindAndIndexAndAMissingTemplateAPlaceholder) {
  auto rows = Rows(4, 4);
  rows[0][0] = "blockerStatic=\"2\"";
  rows[0][1] = "ice=\"1\"";
  // Each portal names its partner's cell, counted from zero: the entrance in column 2, row 0
  // points to row 3, and the exit there points back. On the field they are (3, 1) and (3, 4).
  rows[0][2] = "portalInX=\"2\" portalInY=\"3\"";
  rows[3][2] = "portalOutX=\"2\" portalOutY=\"0\"";
  GameField* f = Build(Level(rows));
  // The number in a view's name is the item's place in itemsData, so a change in the order in
  // which items are created also changes the names.
  for (size_t i = 0; i < f->fieldData->itemsData.size(); ++i) {
    ItemData* item = f->fieldData->itemsData[i];
    ItemView* v = item->itemView.Get();
    ASSERT_TRUE(v) << i;
    EXPECT_EQ(v->gameObject()->name, std::string(BoardEnum::Name(item->gameItem)) + "(" + std::to_string(i) + ")");
    EXPECT_EQ(v->data, item);
  }
  EXPECT_TRUE(f->GetCellByCoord(3, 1)->portalIn->itemView);
  EXPECT_TRUE(f->GetCellByCoord(3, 4)->portalOut->itemView);

  engine::GameObject* host = engine::GameObject::Create("Loader");
  auto* loader = host->AddComponent<GameItemsLoader>();
  // The loader is given three kinds only, which sets up two ways to lack a template. BlockerStatic
  // has a null entry and Ice has no entry at all, and each is logged with its own message. The
  // blocker must still end up with a view.
  loader->CachePackaged({GameItem::EmptyCell, GameItem::ColorChip, GameItem::Genarator});
  loader->itemsCache[GameItem::BlockerStatic] = nullptr;  // cached as missing
  engine::LogCapture log(false);
  GameField* g = Build(Level(rows));
  ItemView* placeholder = g->GetCellByCoord(1, 1)->itemData->itemView.Get();
  ASSERT_TRUE(placeholder);
  EXPECT_TRUE(log.Contains("No template for BlockerStatic")) << "the log names the kind";
  EXPECT_TRUE(log.Contains("Prefab Ice doesn't exist!"));
}

TEST_F(BoardSceneTest, LevelOneStartPathFindsEveryPackagedTemplate) {
  GameFieldSaveData level;
  std::string error;
  ASSERT_TRUE(DataParser::ReadLevelFile(engine::Paths::ContentPath() + "/korrin/XML/Levels/Main/Lvl_0001.xml", level, error))
      << error;
  engine::GameObject* host = engine::GameObject::Create("Loader");
  auto* loader = host->AddComponent<GameItemsLoader>();
  engine::LogCapture log(false);
  bool done = false;
  loader->FillItemsCache(level.GetExistedItems(), {}, [&] { done = true; });
  // The callback may come some frames after the request, so the loop steps until it has been
  // called. It gives up after 10 frames, so a callback that does not come fails the test and does
  // not hang it.
  for (int i = 0; i < 10 && !done; ++i) Step();
  ASSERT_TRUE(done);
  EXPECT_FALSE(log.Contains("Failed to load resource"));
  for (GameItem kind : level.GetExistedItems()) EXPECT_TRUE(loader->LoadPrefab(kind)) << BoardEnum::Name(kind);
}

TEST_F(BoardSceneTest, EveryKindHasABuildableTemplate) {
  // The loop turns each number from EmptyCell to Plaid into a kind. A kind added after Plaid is
  // not covered until the upper end is moved, and a gap in the numbering would be loaded as if it
  // were a kind.
  for (int k = static_cast<int>(GameItem::EmptyCell); k <= static_cast<int>(GameItem::Plaid); ++k) {
    auto kind = static_cast<GameItem>(k);
    auto t = GameItemsLoader::LoadItem(kind);
    ASSERT_TRUE(t) << BoardEnum::Name(kind);
    engine::GameObject* go = engine::Instantiate(*t);
    if (kind == GameItem::EmptyCell) EXPECT_TRUE(go->GetComponent<CellView>());
    else EXPECT_TRUE(go->GetComponent<ItemView>()) << BoardEnum::Name(kind);
    engine::Destroy(go);
  }
}

TEST_F(BoardSceneTest, APlaidOfCountZeroOverNoChipsOfItsColourGoesAtOnce) {
  auto rows = Rows(4, 4);
  rows[0][0] = "blockerStatic=\"1\"";
  std::string plaid = "<Plaid color=\"Orange\" count=\"0\" fieldPartIndex=\"0\" x1=\"1\" y1=\"1\" x2=\"3\" y2=\"2\" />";
  // No frame is stepped after the build, so the plaid has to be gone from the field data and from
  // its cells by the time Build returns.
  GameField* f = Build(Level(rows, plaid));
  EXPECT_TRUE(f->fieldData->plaidsData.empty());
  EXPECT_FALSE(f->GetCellByCoord(2, 2)->IsPlaid());
}

TEST_F(BoardSceneTest, AGlowRunsItsCourseButStopsBeforeTheFieldHasAppeared) {
  GameField* f = Build(Level(Rows(3, 3)));
  CellView* view = f->GetCellByCoord(2, 2)->cellView.Get();
  CellHighlight* glow = view->cellHighlight.Get();
  ASSERT_TRUE(glow);
  view->Highlight(0);
  Step(5);  // the delayed call, then highlightDelay (0.05 s)
  EXPECT_TRUE(glow->highlight);
  Step(40);  // highlightTime 0.5 s
  EXPECT_FALSE(glow->highlight);
  EXPECT_FLOAT_EQ(glow->highlightSprite->color.a, 0);

  // The flag is static and shared by all item views, so it must be set back at the end or later
  // tests would run as if the field were still appearing. The checks in between are EXPECT ones,
  // so a failure there does not skip the reset.
  ItemView::SetFieldAppearanceComplete(false);
  view->HelpHighlight(0);
  Step(5);
  EXPECT_FALSE(glow->highlight);  // stopped on its first frame
  EXPECT_FLOAT_EQ(glow->scale, 1);
  ItemView::SetFieldAppearanceComplete(true);
}

// The parts of a level are laid out once, when the last is built: every shutter of every part
// takes the one texture grid of the smallest x and the largest y among them.
TEST_F(BoardSceneTest, TheShuttersOfEveryPartShareOneTextureGrid) {
  std::string xml = Level({{"shutter=\"2\"", "", ""}, {"", "", ""}});
  const std::string part1 = "<Line><FieldPartIndex>1</FieldPartIndex><Cell /><Cell /><Cell shutter=\"1\" /></Line>";
  // The extra line goes in just before the last closing Field tag, which makes it a second part of
  // the same level. Its shutter has a different number of lives and stands in another column than
  // the first one.
  xml.insert(xml.rfind("</Field>"), part1);
  GameFieldSaveData level = DataParser::GetLevelFromXml(xml, "two parts");
  std::vector<GameField*> fields = BoardScene::BuildParts(level, nullptr, nullptr);
  ASSERT_EQ(fields.size(), 2u);
  std::vector<ShutterView*> shutters;
  for (GameField* f : fields)
    for (ShutterView* s : f->GetComponentsInChildren<ShutterView>(true)) shutters.push_back(s);
  ASSERT_EQ(shutters.size(), 2u);
  EXPECT_EQ(shutters[0]->textureOrigin, shutters[1]->textureOrigin);
  // Two origins that were not laid out at all would also be equal, so the shared value must differ
  // from the zero vector too.
  EXPECT_NE(shutters[0]->textureOrigin, engine::Vector3{});
}
