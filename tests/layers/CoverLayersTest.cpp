// The joined cover layers on live boards: the generated tile tables, plate levels, carpet laid
// by a line, jelly growth and its end, and ground blocks joined by position with their final
// crack.
#include <cmath>
#include <map>
#include <tuple>
#include <set>

#include "match/live/CoverLayers.h"
#include "field/FieldData.h"
#include "field/Generator.h"
#include "match/live/LiveGravity.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/BonusesActivator.h"
#include "engine/render/SpriteRenderer.h"
#include "level/FieldAppearanceController.h"
#include "match/live/CellView.h"
#include "engine/core/Template.h"
#include "match/views/LayerViews.h"
#include "liveboard/AsciiBoard.h"

using Kind = HitRecorder::Kind;

namespace {
// The remaining jelly count as the goals panel would keep it.
class JellyGoal : public HitRecorder {
 public:
  int left = 0;
  void UpdateGoal(GameItem item, ItemColor color, int count, float delay) override {
    // Growth reports a negative count, so subtracting raises the remainder: one grown cell takes
    // left from 0 to 1, and clearing a jelly lowers it again.
    if (item == GameItem::Jelly) left -= count;
    // Passing the call on keeps the record that goals.Count reads in the tests.
    HitRecorder::UpdateGoal(item, color, count, delay);
  }
};

// Pieces run clockwise from the top left: top left, top right, bottom right, bottom left.
std::vector<std::string> Quad(const char* a, const char* b, const char* c, const char* d) { return {a, b, c, d}; }

// Builds the named object once per kind and field, copies its table and destroys the object. The
// returned reference points into a static std::map, whose entries do not move when others are
// added, so callers may hold several at a time.
const std::vector<GroundTileData>& TableOf(const char* kind, const char* component, const char* field) {
  static std::map<std::string, std::vector<GroundTileData>> cache;
  std::string key = std::string(kind) + field;
  if (!cache.count(key)) {
    engine::GameObject* go = engine::Instantiate(kind);
    std::vector<GroundTileData> table;
    // "1" selects the first plate table and any other text the second. The jelly and ground tables
    // below ignore the field, so their callers pass an empty one.
    if (auto* m = go->GetComponent<TileDataManager>()) table = std::string(field) == "1" ? m->tileData1 : m->tileData2;
    if (auto* j = go->GetComponent<JellyView>()) table = j->jellyTiles;
    if (auto* g = go->GetComponent<GroundView>()) table = g->groundTiles;
    (void)component;
    engine::Destroy(go);
    cache[key] = table;
  }
  return cache[key];
}
}  // namespace

class CoverLayersTest : public AsciiBoardTest {
 protected:
  void SetUp() override {
    AsciiBoardTest::SetUp();
    // One recorder serves as both hooks and observer. GoogleTest makes a new fixture object for
    // each test, so its counts and left start from zero.
    board.hitHooks = &goals;
    board.hitObserver = &goals;
  }
  // The slot is a pointer to a CellData member and picks which cover to read: plate, jelly or
  // carpet. The result is null when the cell has no such record, and also when its view is of
  // another type.
  template <class V>
  V* ViewAt(int c, int r, ItemData* CellData::*slot) const {
    ItemData* record = Cell(c, r)->*slot;
    return record ? dynamic_cast<V*>(record->itemView.Get()) : nullptr;
  }
  PlateView* Plate(int c, int r) const { return ViewAt<PlateView>(c, r, &CellData::plate); }
  JellyView* Jelly(int c, int r) const { return ViewAt<JellyView>(c, r, &CellData::jelly); }
  CarpetView* Carpet(int c, int r) const { return ViewAt<CarpetView>(c, r, &CellData::carpet); }
  // Ground is the cell's main item, not a cover, so this goes through Item. The cell must hold an
  // item, because the pointer is used without a check.
  GroundBorderComponent* Ground(int c, int r) const {
    auto* v = dynamic_cast<GroundView*>(Item(c, r)->itemView.Get());
    return v ? v->groundBorder.Get() : nullptr;
  }
  JellyGoal goals;
};

// ---- Tile tables ----------------------------------------------------------------------------

TEST_F(CoverLayersTest, EveryTableServesEachCodeOnceAndDrawsThePartsExamples) {
  // A code has eight digits, one per neighbour, clockwise from the top left: top left, top, top
  // right, right, bottom right, bottom, bottom left, left. A 1 means joined. Eight digits give 2^8
  // = 256 codes, the number each table is checked for.
  struct Table {
    const char* name;
    const std::vector<GroundTileData>* rows;
    // Names for one quarter: outer is open on both edges, side is open toward the left or right,
    // top is open above, and full is closed in. For 00011100 the quarters come out as outer, top,
    // full, side.
    const char *outer, *side, *top, *full;
  };
  const Table tables[] = {
      {"plate level 1", &TableOf("GameField", "TileDataManager", "1"), "Plate1Outer", "Plate1Side", "Plate1Top",
       "Plate1Full"},
      {"plate level 2", &TableOf("GameField", "TileDataManager", "2"), "Plate2Outer", "Plate2Side", "Plate2Top",
       "Plate2Full"},
      {"jelly", &TableOf("GameItems/Jelly", "JellyView", ""), "jelly_tl", "JellySide", "JellyTop", "JellyFull"},
      {"ground", &TableOf("GameItems/Ground", "GroundView", ""), "GroundOuter", "GroundSide", "GroundTop",
       "GroundFull"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // The multiset keeps duplicates. Its size of 256 together with 256 distinct values shows that
    // no code is listed twice.
    std::multiset<std::string> served;
    for (const GroundTileData& r : *t.rows) served.insert(r.codes.begin(), r.codes.end());
    EXPECT_EQ(served.size(), 256u);
    EXPECT_EQ(std::set<std::string>(served.begin(), served.end()).size(), 256u);
    // A lone cell: four outer corners (jelly's are rounded, one name per quarter).
    auto lone = LayerTiles::SpritesForCode(*t.rows, "00000000");
    EXPECT_EQ(lone[0], t.outer);
    // The top-left cell of a rectangle: right, bottom-right and bottom neighbours only.
    EXPECT_EQ(LayerTiles::SpritesForCode(*t.rows, "00011100"),
              (std::vector<std::string>{t.outer, t.top, t.full, t.side}));
    EXPECT_EQ(LayerTiles::SpritesForCode(*t.rows, "11111111"),
              (std::vector<std::string>(4, t.full)));
    // A code no record serves: four blank pieces.
    EXPECT_EQ(LayerTiles::SpritesForCode(*t.rows, "0001110"), std::vector<std::string>(4));
  }
  EXPECT_EQ(LayerTiles::SpritesForCode(TableOf("GameItems/Jelly", "JellyView", ""), "00000000"),
            Quad("jelly_tl", "jelly_tr", "jelly_br", "jelly_bl"));
}

TEST_F(CoverLayersTest, LookupTakesTheFirstRecordAndRoundPiecesShowTheRoundBackingOnAnyLayer) {
  // Both records list 11111111, so the lookup below proves that the earlier one wins.
  std::vector<GroundTileData> table = {{Quad("a", "b", "c", "d"), {"11111111"}},
                                       {Quad("jelly_tl", "", "x", "y"), {"11111111", "00000000"}}};
  EXPECT_EQ(LayerTiles::ForCode(table, "11111111"), &table[0]);
  EXPECT_EQ(LayerTiles::ForCode(table, "00000000"), &table[1]);

  engine::GameObject* plate = engine::Instantiate("GameItems/Plate");
  auto* border = plate->GetComponentInChildren<PlateBorderComponent>(true);
  ASSERT_TRUE(border);
  ASSERT_EQ(border->rectBgSprites.size(), 4u);
  // Only the first name is a rounded piece, so only quarter 0 swaps its rectangular backing for
  // the round one. The other three, the empty one included, keep the rectangle.
  border->SetSprites(table[1].sprites);
  EXPECT_TRUE(border->roundBgSprites[0]->activeSelf());
  EXPECT_FALSE(border->rectBgSprites[0]->activeSelf());
  for (size_t i : {1u, 2u, 3u}) {
    EXPECT_FALSE(border->roundBgSprites[i]->activeSelf()) << i;
    EXPECT_TRUE(border->rectBgSprites[i]->activeSelf()) << i;
  }
  EXPECT_FALSE(border->spriteRenderers[1]->enabled()) << "an empty piece draws nothing";

  // Recording a look: a code no record served joins the record with those sprites; a served
  // code moves.
  LayerTiles::Record(table, "01010101", Quad("a", "b", "c", "d"));
  // These four sprites are already those of the first record, so the code is appended there and no
  // record is added.
  EXPECT_EQ(table[0].codes, (std::vector<std::string>{"11111111", "01010101"}));
  LayerTiles::Record(table, "00000000", Quad("n", "e", "w", "!"));
  EXPECT_EQ(table[1].codes, (std::vector<std::string>{"11111111"}));
  // No record had the new sprites, so a third one was made. The code also had to leave the second
  // record, or the first-match lookup would still find the old look.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2].codes, (std::vector<std::string>{"00000000"}));
}

// ---- Plates ---------------------------------------------------------------------------------

TEST_F(CoverLayersTest, TwoLifePlateBesideOneLifePlateJoinsOnlyItsFirstLevelAndDropsItsSecondAtOnce) {
  // Each token is one cell: the piece, then after the slash its cover. P2 is a plate with two
  // lives and P1 a plate with one.
  Draw({"*/P2 */P1 *"});
  Step(2);  // the plate controller's first run draws every plate
  PlateView* two = Plate(0, 0);
  PlateView* one = Plate(1, 0);
  ASSERT_TRUE(two && one);
  // Codes are worked out per level. The neighbour has a single life, so it counts on level 1, at
  // the digit for the right, and not on level 2.
  EXPECT_EQ(two->GenerateCode(1), "00010000");
  EXPECT_EQ(two->GenerateCode(2), "00000000");
  EXPECT_EQ(one->GenerateCode(1), "00000001");
  EXPECT_TRUE(two->secondLevelBorderComponent->gameObject()->activeSelf());
  EXPECT_FALSE(one->secondLevelBorderComponent->gameObject()->activeSelf());
  // Piece 1 is the top right quarter, the one that changes when a neighbour on the right joins.
  EXPECT_EQ(two->firstLevelBorderComponent->Sprites()[1], "Plate1Top") << "joined toward the right";
  EXPECT_EQ(two->secondLevelBorderComponent->Sprites()[1], "Plate2Outer");

  // The first hit takes one of two lives. The plate stays, and only its second border goes.
  board.HitPlate(*field, *Cell(0, 0), 0);
  Step(2);
  EXPECT_FALSE(two->secondLevelBorderComponent->gameObject()->activeSelf());

  // The last life: the neighbour loses its join while the dying view is still there.
  board.HitPlate(*field, *Cell(1, 0), 0);
  Step(2);
  EXPECT_EQ(two->GenerateCode(1), "00000000");
  EXPECT_EQ(two->firstLevelBorderComponent->Sprites()[1], "Plate1Outer");
}

TEST_F(CoverLayersTest, PlateUnderABoxIsDrawnButTakesNoHitUntilTheBoxIsGone) {
  Draw({"X1/P1 */P1 *"});
  Step(2);
  PlateView* under = Plate(0, 0);
  ASSERT_TRUE(under);
  EXPECT_TRUE(under->view->activeInHierarchy());
  EXPECT_EQ(Plate(1, 0)->GenerateCode(1), "00000001") << "the covered plate joins its neighbour";
  board.HitPlate(*field, *Cell(0, 0), 0);
  EXPECT_EQ(Cell(0, 0)->plate->lives, 1) << "the box shields it";
  // This hit goes to the box. The plate can be hit only after the box has been removed, hence the
  // run before the next HitPlate.
  board.HitCell(*field, GameItem::None, *Cell(0, 0), 0, 0.1f);
  RunTo(1.5);
  ASSERT_EQ(Item(0, 0), nullptr) << "the box is gone";
  board.HitPlate(*field, *Cell(0, 0), 0);
  RunTo(2.5);
  EXPECT_EQ(Cell(0, 0)->plate, nullptr);
  EXPECT_EQ(Plate(1, 0)->GenerateCode(1), "00000000");
}

// ---- Carpet ---------------------------------------------------------------------------------

TEST_F(CoverLayersTest, HorizontalLineFromOffCarpetLaysCarpetOnlyBeyondTheFirstCarpetItMeets) {
  Draw({"* * * * * * * * *", "* * * * * * * * *", "* * * * * * */A * *", "* * * * * * * * *"});
  // The line at field cell (5, 3) is token (4, 2); the carpet at (7, 3) is token (6, 2).
  CarpetRules::ActivateCarpetLine(*field, *Cell(4, 2), true, false);
  RunTo(1.0);
  for (int c = 0; c < 9; ++c) {
    SCOPED_TRACE(c);
    // Cell 6 already had its carpet, so 7 and 8 are the new ones and account for the two goal
    // updates. Cells 4 and 5, between the line and the carpet, stay bare.
    bool expected = c >= 6;
    EXPECT_EQ(Cell(c, 2)->IsCarpet(), expected);
  }
  EXPECT_FALSE(Cell(4, 1)->IsCarpet());
  EXPECT_EQ(goals.Count(Kind::UpdateGoal), 2) << "each new carpet counts for the goal";

  // The laid carpets are drawn once their spread passes its threshold, joined with their row.
  Step(60);
  ASSERT_TRUE(Carpet(7, 2));
  EXPECT_TRUE(Carpet(7, 2)->tilesContainer->activeSelf());
  // Cell 7 has carpet on both sides, which sets the digits for right and left. Cell 6 has it only
  // on the right, because cell 5 got none.
  EXPECT_EQ(Carpet(7, 2)->GenerateCode(), "00010001");
  EXPECT_EQ(Carpet(6, 2)->GenerateCode(), "00010000");
}

TEST_F(CoverLayersTest, LineStartingOnCarpetCarpetsItsWholeReachAndSpanEndsAreStrict) {
  Draw({"*/A * * * *"});
  // The last argument says that the line starts on carpet. It was false in the test above, where
  // the cells before the first carpet were left out.
  CarpetRules::ActivateCarpetLine(*field, *Cell(0, 0), true, true);
  RunTo(1.0);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(Cell(c, 0)->IsCarpet()) << c;

  ItemData line(GameItem::LineHorizontal, ItemColor::None);
  // The two indexes bound a span with strict ends: 3 and 5 lie inside and leave the bonus
  // unmarked, while the ends 2 and 6 themselves mark it.
  line.xCarpetIndexes[0] = 2, line.xCarpetIndexes[1] = 6;
  CellData at;
  for (auto [x, marks] : {std::pair{2, true}, std::pair{3, false}, std::pair{5, false}, std::pair{6, true}}) {
    SCOPED_TRACE(x);
    // Cleared on each pass, since a mark left by the previous x would hide a missing one.
    line.activateOnCarpet = false;
    at.x = x;
    at.y = 40;
    CarpetRules::SetDataForBonusByLineBonus(at, line);
    EXPECT_EQ(line.activateOnCarpet, marks);
    line.xCarpetIndexes[0] = 2, line.xCarpetIndexes[1] = 6;
    line.yCarpetIndexes[0] = -20, line.yCarpetIndexes[1] = 20;
  }
}

TEST_F(CoverLayersTest, CarpetLaidInPlayShowsItsTilesOnceTheSpreadPassesItsThreshold) {
  Draw({"*/A * *"});
  ASSERT_TRUE(Carpet(0, 0));
  EXPECT_TRUE(Carpet(0, 0)->tilesContainer->activeSelf()) << "a carpet of the level shows at once";
  EXPECT_FALSE(Carpet(0, 0)->spineAnimationContainer->activeSelf());
  // 0.44 of 0.8866667 s (from no cell) is passed in frame 24; 0.35 of 0.6666667 s in frame 15.
  struct Case {
    int c;
    Side side;
    // Steps during which the tiles are still hidden, at 60 a second. 0.44 * 0.8866667 s is about
    // 0.390 s or 23.4 frames, so frame 24 is the first beyond it. 0.35 * 0.6666667 s is 14 frames,
    // and the threshold must be passed, not just reached, so the tiles show in frame 15.
    int lastHidden;
  };
  for (Case k : {Case{1, Side::None, 23}, Case{2, Side::Right, 14}}) {
    SCOPED_TRACE(k.c);
    board.CreateCarpet(*field, *Cell(k.c, 0), k.side);
    CarpetView* laid = Carpet(k.c, 0);
    ASSERT_TRUE(laid);
    EXPECT_TRUE(laid->spineAnimationContainer->activeSelf());
    Step(k.lastHidden);
    EXPECT_FALSE(laid->tilesContainer->activeSelf());
    Step(1);
    EXPECT_TRUE(laid->tilesContainer->activeSelf());
    // The last digit stands for the left neighbour. The second case joins the carpet laid by the
    // first, so the order of the cases matters.
    EXPECT_EQ(laid->GenerateCode().substr(7), "1") << "joined toward the carpet on its left";
    Step(60);
    EXPECT_FALSE(laid->spineAnimationContainer->activeSelf());
  }
  EXPECT_EQ(Carpet(0, 0)->borderComponent->Sprites()[1], "Plate1Top") << "the old carpet joined the new one";
}

TEST_F(CoverLayersTest, CombinationOnCarpetCarpetsItsCellAndSideNeighboursThatMayTakeIt) {
  for (bool onCarpet : {false, true}) {
    SCOPED_TRACE(onCarpet);
    // Drawn again on each pass, so carpet from one pass cannot leak into the other.
    Draw({"* * *", "* * X", "* * *"});
    CarpetRules::CheckCarpetsBigLines(*field, *Cell(1, 1), onCarpet);
    // The cell itself and its free side neighbours take carpet. The cell at (2, 1) holds the X
    // piece and refuses it, and the diagonals are never reached. With onCarpet false nothing is
    // laid.
    for (auto [c, r, expected] : {std::tuple{1, 1, true}, {1, 0, true}, {1, 2, true}, {0, 1, true}, {2, 1, false},
                                  {0, 0, false}, {2, 2, false}}) {
      SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
      EXPECT_EQ(Cell(c, r)->IsCarpet(), onCarpet && expected);
    }
  }
}

// ---- Jelly ----------------------------------------------------------------------------------

TEST_F(CoverLayersTest, JellyGrowsIntoOneNeighbourAfterAMoveWithoutJellyHitsAndRaisesTheGoal) {
  Draw({"* * *", "* */J *", "* * *"}, WallRight(1, 1));
  ASSERT_TRUE(WallAt(1, 1, 2, 1));
  JellyController& jelly = JellyController::Of(*field);
  ASSERT_TRUE(jelly.enabled());
  // This code is not the eight-digit tile code: it has four digits, one per side, and 0 marks a
  // side closed to growth.
  std::string code;
  auto cells = JellyController::CellsAvailableForJellyGrowth(*field, *Cell(1, 1)->jelly, &code, false);
  EXPECT_EQ(code, "1011") << "the wall on the right keeps it from growing there";
  EXPECT_EQ(cells.size(), 3u);

  // The flag is used up by the next UpdateJelly, which clears it and skips growth. The call after
  // that finds it off and grows one cell.
  jelly.damageRecieved = true;
  jelly.UpdateJelly();
  EXPECT_EQ(goals.Count(Kind::UpdateGoal), 0) << "a move with a jelly hit grows nothing";
  EXPECT_FALSE(jelly.damageRecieved);
  jelly.UpdateJelly();
  ASSERT_EQ(goals.Count(Kind::UpdateGoal), 1);
  EXPECT_EQ(goals.left, 1);
  // Any of the three open sides may be chosen, so the test counts them together and asks for
  // exactly one.
  int grown = Cell(1, 0)->IsJelly() + Cell(1, 2)->IsJelly() + Cell(0, 1)->IsJelly();
  EXPECT_EQ(grown, 1);
  EXPECT_FALSE(Cell(2, 1)->IsJelly());
  // The grow clip takes about 0.3 s, or 18 steps, and the joined code appears only after it.
  Step(30);  // grows in, then joins
  JellyView* middle = Jelly(1, 1);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->jellyBorderComponent->currentCode,
            Cell(1, 0)->IsJelly() ? "01000000" : Cell(1, 2)->IsJelly() ? "00000100" : "00000001");
}

TEST_F(CoverLayersTest, JellyPrefersOrdinaryCellsAndGrowsOntoAGeneratorOnlyWhenNothingElseTakesIt) {
  Draw({"* *", "*/J X", "X X"});
  // The top row are generator cells: the only cells the jelly may take.
  for (int c = 0; c < 2; ++c) Cell(c, 0)->generator = std::make_unique<Generator>(field->fieldData->availableColors);
  // Walled in by X pieces, the jelly has only the generator cell above it to take.
  JellyController& jelly = JellyController::Of(*field);
  EXPECT_TRUE(jelly.IncreaseJelly());
  EXPECT_TRUE(Cell(0, 0)->IsJelly()) << "the generator cell takes it as the fallback";

  // With an ordinary cell free, it always wins, whatever the draw: a fresh board for each seed.
  for (int seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    Draw({"* *", "*/J *", "X X"});
    for (int c = 0; c < 2; ++c) Cell(c, 0)->generator = std::make_unique<Generator>(field->fieldData->availableColors);
    // Seeding just before the call fixes the draw for this pass. Eight seeds make it unlikely that
    // the ordinary cell wins by luck alone.
    engine::Random::Seed(seed);
    ASSERT_TRUE(JellyController::Of(*field).IncreaseJelly());
    EXPECT_TRUE(Cell(1, 1)->IsJelly());
    EXPECT_FALSE(Cell(0, 0)->IsJelly());
  }

  // Nowhere to go: nothing grows.
  Draw({"*/J X"});
  EXPECT_FALSE(JellyController::Of(*field).IncreaseJelly());
}

TEST_F(CoverLayersTest, JellyThatAFlyingBonusAimsAtDoesNotGrowFromItsCell) {
  // Two jelly cells with one free neighbour each, below them.
  Draw({"*/J X */J", "* X *"});
  FlyBonusActivator& airplanes = *BonusesActivator::For(*field)->Airplanes();
  JellyController& jelly = JellyController::Of(*field);
  // An aim can be stored as an item or as a cell, and either one keeps the jelly on that cell from
  // growing. The test uses one of each.
  airplanes.flyBonusTargets.push_back(Item(0, 0));   // an airplane flies to the piece under it
  airplanes.flyBonusCellsAims.push_back(Cell(2, 0));  // and another to the cell
  EXPECT_FALSE(jelly.IncreaseJelly()) << "every jelly is aimed at";
  airplanes.flyBonusTargets.clear();
  // The X pieces leave each jelly a single way to grow, so the result is certain without a seed:
  // (0, 1) now, and (2, 1) once the second aim is cleared.
  ASSERT_TRUE(jelly.IncreaseJelly());
  EXPECT_TRUE(Cell(0, 1)->IsJelly()) << "only the jelly no airplane heads for grows";
  EXPECT_FALSE(Cell(2, 1)->IsJelly());
  airplanes.flyBonusCellsAims.clear();
  EXPECT_TRUE(jelly.IncreaseJelly()) << "the airplane landed: it grows again";
  EXPECT_TRUE(Cell(2, 1)->IsJelly());
}

TEST_F(CoverLayersTest, GrownJellyPlaysTheAnimationOfItsCodeAndDirectionThenJoins) {
  // The code describes the neighbours of the new cell, so it points back at the source: jelly that
  // grew down has its neighbour above, 01000000, and jelly that grew right has it on the left,
  // 00000001.
  struct Case {
    std::vector<std::string> picture;
    int c, r;  // the cell it grows into
    const char* animation;
    const char* code;
  };
  for (const Case& k : {Case{{"*/J", "*"}, 0, 1, "JellyGrowDown", "01000000"},
                        Case{{"*/J *"}, 1, 0, "JellyGrowRight", "00000001"}}) {
    SCOPED_TRACE(k.animation);
    Draw(k.picture);
    ASSERT_TRUE(JellyController::Of(*field).IncreaseJelly());
    JellyView* grown = Jelly(k.c, k.r);
    ASSERT_TRUE(grown && grown->jellyGrowAnimator);
    JellyGrowAnimation* clip = grown->jellyGrowAnimator->growAnimationInstance.Get();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->gameObject()->name, k.animation);
    // The view is scaled to zero so that the clip alone is seen. It returns to 1 when the clip
    // ends.
    EXPECT_EQ(grown->jellyView->localScale.x, 0) << "its own look waits for the clip";
    // The two-second limit keeps a clip that never ends from hanging the test. The time check
    // below then fails instead.
    double start = Now();
    while (grown->jellyGrowAnimator->growAnimationInstance && Now() - start < 2) Step();
    EXPECT_NEAR(Now() - start, 0.3, 2.0 / 60) << "the clip's end event";
    EXPECT_EQ(grown->jellyView->localScale.x, 1);
    EXPECT_EQ(grown->jellyBorderComponent->currentCode, k.code);
  }

  // The end event twice joins once; a clip that never raises it still ends after its fallback.
  JellyGrowAnimationController& animator = *Jelly(1, 0)->jellyGrowAnimator;
  // The animator used from here on belongs to the jelly at (1, 0), which the last case of the loop
  // left on the board. Reordering those cases would break this part.
  int ended = 0;
  animator.CreateGrowAnimation("00000001", JellyGrowDirection::Right, [&ended] { ++ended; });
  JellyGrowAnimation* clip = animator.growAnimationInstance.Get();
  ASSERT_TRUE(clip);
  clip->GrowAnimationEnd();
  clip->GrowAnimationEnd();
  EXPECT_EQ(ended, 1);
  animator.CreateGrowAnimation("00000001", JellyGrowDirection::Right, [&ended] { ++ended; });
  // With the animator off, the clip's end event does not come and only the fallback timer can
  // finish the growth.
  animator.growAnimationInstance->animator->SetEnabled(false);
  // 50 steps are about 0.83 s, still short of the one-second fallback. The next 20 bring it to
  // about 1.17 s.
  Step(50);
  EXPECT_EQ(ended, 1);
  Step(20);
  EXPECT_EQ(ended, 2) << "one second after it started";
  // Nothing authored for the code and direction: the jelly shows at once.
  animator.CreateGrowAnimation("00000001", JellyGrowDirection::Up, [&ended] { ++ended; });
  // The callback ran inside the call itself, with no step in between, and no clip instance was
  // left behind.
  EXPECT_EQ(ended, 3);
  EXPECT_FALSE(animator.growAnimationInstance);
}

TEST_F(CoverLayersTest, JellyBubbleLayersStartTransparentDriftInTheirBoundsAndFadeToHalfWithTheWave) {
  Draw({"*/J *", "* *"});
  JellyController& jelly = JellyController::Of(*field);
  jelly.GenerateJellyBubbles();
  // The bubbles of the different layers alternate in this list: index 0 belongs to the back layer,
  // 2 and 3 to the two front ones checked below.
  ASSERT_EQ(jelly.bubbles.size(), 11u * 9u * 4u);
  for (const auto& b : jelly.bubbles) ASSERT_EQ(b->color.a, 0);
  engine::Transform* back = jelly.bubbles[0]->transform()->parent();
  ASSERT_EQ(back->gameObject()->name, "JellyBubblesLayerBack");
  EXPECT_EQ(jelly.bubbles[2]->transform()->parent()->gameObject()->name, "JellyBubblesLayerFront");
  EXPECT_EQ(jelly.bubbles[3]->transform()->parent()->gameObject()->name, "JellyBubblesLayerFront2");
  // The back layer drifts within x -0.1..0.1 and y -0.05..0.05, to both sides in turn.
  bool left = false, right = false;
  // Twenty seconds of steps give the layer time to visit both sides. A side counts only beyond
  // 0.01, so jitter around zero does not pass for drift.
  for (int i = 0; i < 60 * 20; ++i) {
    Step();
    engine::Vector3 p = back->localPosition;
    ASSERT_LE(std::abs(p.x), 0.1f + 1e-5f);
    ASSERT_LE(std::abs(p.y), 0.05f + 1e-5f);
    left = left || p.x < -0.01f;
    right = right || p.x > 0.01f;
  }
  EXPECT_TRUE(left && right);

  // This flag is static and outlives the test's board, so it is switched back on once the wave has
  // run.
  ItemView::SetFieldAppearanceComplete(false);
  auto* wave = field->gameObject()->AddComponent<FieldAppearanceController>();
  wave->StartAppearance();
  ASSERT_EQ(wave->bubbles.size(), jelly.bubbles.size());
  for (int i = 0; i < 120 && wave->running; ++i) Step();
  ItemView::SetFieldAppearanceComplete(true);
  ASSERT_FALSE(wave->running);
  int half = 0;
  for (const auto& b : jelly.bubbles) {
    EXPECT_LE(b->color.a, 0.5f);
    // 0.5f is exact in binary, so comparing for equality is sound here. Each bubble that has
    // reached half opacity adds one.
    half += b->color.a == 0.5f;
  }
  EXPECT_GT(half, 0) << "the bubbles the wave passed are at half opacity";
}

TEST_F(CoverLayersTest, ClearingTheLastJellySwitchesTheControllerOffAndCompletesTheJellyGoal) {
  Draw({"*/J */J", "* *"});
  // Matches the two jellies of the drawn board, so that left follows the real number from here on:
  // growth takes it to 4 and clearing down to 0.
  goals.left = 2;
  JellyController& jelly = JellyController::Of(*field);
  // Growth fills the board: two more jelly to clear.
  jelly.UpdateJelly();
  jelly.UpdateJelly();
  Step(30);
  EXPECT_EQ(goals.left, 4);
  EXPECT_FALSE(jelly.IncreaseJelly()) << "every cell is covered";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) ASSERT_TRUE(Cell(c, r)->IsJelly());
  // In a full two by two block the top left cell has neighbours on its right, bottom right and
  // bottom.
  EXPECT_EQ(Jelly(0, 0)->jellyBorderComponent->currentCode, "00011100");

  Mark();
  // c % 2 and c / 2 turn 0, 1, 2 into (0, 0), (1, 0), (0, 1), which leaves only (1, 1) covered.
  for (int c = 0; c < 3; ++c) board.HitBlock(*field, *Cell(c % 2, c / 2), 0);
  RunTo(1.5);
  EXPECT_TRUE(jelly.enabled()) << "one jelly is left";
  EXPECT_EQ(Jelly(1, 1)->jellyBorderComponent->currentCode, "00000000") << "its neighbours are gone";
  board.HitBlock(*field, *Cell(1, 1), 0);
  RunTo(3.0);
  // The controller goes off with the last jelly, not before: it was still enabled while one was
  // left.
  EXPECT_FALSE(jelly.enabled());
  EXPECT_EQ(goals.left, 0) << "the level's jelly goal is complete";
}

// ---- Ground ---------------------------------------------------------------------------------

TEST_F(CoverLayersTest, GroundBlocksJoinByPositionWithinAQuarterCell) {
  Draw({"G3 G3 *", "* * *"});
  Step(2);
  GroundBorderComponent* a = Ground(0, 0);
  GroundBorderComponent* b = Ground(1, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->currentCode, "00010000");
  EXPECT_EQ(b->currentCode, "00000001");
  EXPECT_EQ(a->Sprites()[1], "GroundTop");
  // A quarter of a cell is 0.25, so an offset of 0.24 still joins and 0.3 does not.
  for (auto [dy, joined] : {std::pair{0.24f, true}, std::pair{0.3f, false}}) {
    SCOPED_TRACE(dy);
    engine::Transform* t = b->groundView->transform();
    engine::Vector3 home = t->position();
    t->SetPosition(home + engine::Vector3{0, dy, 0});
    Step(2);
    EXPECT_EQ(a->currentCode, joined ? "00010000" : "00000000");
    // Back home and redrawn before the next offset, so that each case starts from joined blocks.
    t->SetPosition(home);
    Step(2);
  }
}

TEST_F(CoverLayersTest, ColumnHalfACellOffTurnsOnTheLeftJointsOnlyWithBothSideMiddlesTaken) {
  Draw({"G3 *", "G3 G3"});
  Step(2);
  GroundBorderComponent* right = Ground(1, 1);
  engine::Transform* upper = Ground(0, 0)->groundView->transform();
  engine::Transform* lower = Ground(0, 1)->groundView->transform();
  engine::Vector3 upperHome = upper->position(), lowerHome = lower->position();
  // The block sees the column on its left: the lower one directly beside it, the last digit, and
  // the upper one at its top left, the first.
  EXPECT_EQ(right->currentCode, "10000001");
  EXPECT_EQ(GroundTilesController::Of(*field).All().size(), 3u);
  // The lookup wants a field column, not a token column, so x is taken from the cell. In the right
  // column the top ground is the block in the second row.
  EXPECT_EQ(GroundTilesController::GetTopGround(*field, Cell(1, 0)->x), Item(1, 1)->itemView.Get());
  EXPECT_EQ(GroundTilesController::GetTopGround(*field, Cell(0, 0)->x), Item(0, 0)->itemView.Get());
  // One block half a cell lower: only one side middle is taken.
  lower->SetPosition(lowerHome - engine::Vector3{0, 0.5f, 0});
  Step(1);
  // The left joint needs ground half a cell above and half a cell below on the left. With only the
  // lower block moved, the upper place is empty.
  EXPECT_FALSE(right->LeftMaskEnabled());
  // The whole column half a cell lower, as while it falls.
  upper->SetPosition(upperHome - engine::Vector3{0, 0.5f, 0});
  Step(1);
  // Now the upper block sits half a cell above this one and the lower block half a cell below, so
  // both middles are taken. Neither is near a grid place, so the code is empty at the same time.
  EXPECT_TRUE(right->showLeftMask);
  EXPECT_EQ(right->currentCode, "00000000") << "no grid neighbour within a quarter cell";
  upper->SetPosition(upperHome);
  lower->SetPosition(lowerHome);
  Step(1);
  EXPECT_FALSE(right->LeftMaskEnabled());
  EXPECT_EQ(right->currentCode, "10000001");
}

TEST_F(CoverLayersTest, GroundFinalCrackFadesInThenRemovesTheBlockAndItsNeighbourRedraws) {
  Draw({"G1 G3"});
  Step(2);
  GroundBorderComponent* neighbour = Ground(1, 0);
  ASSERT_TRUE(neighbour);
  EXPECT_EQ(neighbour->currentCode, "00000001");
  auto* lives = Item(0, 0)->itemView->GetComponent<GroundLivesComponent>();
  ASSERT_TRUE(lives);
  // The reference turns false when the object is destroyed, so the loop below can watch for the
  // removal without touching a dead object.
  engine::Ref<engine::GameObject> block(Item(0, 0)->itemView->gameObject());
  board.HitCell(*field, GameItem::None, *Cell(0, 0), 0, 0.1f);
  double cracked = -1;
  // Waits at most 120 steps, or two seconds, so a crack that never comes fails the assertion
  // instead of hanging.
  for (int i = 0; i < 120 && !lives->crack; ++i) Step();
  ASSERT_TRUE(lives->crack) << "the last hit brings the crack";
  cracked = Now();
  auto* crack = lives->crack->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(crack);
  EXPECT_LT(crack->color.a, 0.1f) << "it fades in";
  for (int i = 0; i < 120 && block; ++i) Step();
  EXPECT_FALSE(block) << "the block is gone after the crack";
  // The block must stay for the 0.15 s of the crack and go within two frames after it. The small
  // allowance covers rounding in the clock.
  EXPECT_GE(Now() - cracked, 0.15 - 1e-3);
  EXPECT_LE(Now() - cracked, 0.15 + 2.0 / 60);
  Step(2);
  EXPECT_EQ(neighbour->currentCode, "00000000");
}

TEST_F(CoverLayersTest, GroundStackFallsAsOneUpToAWallAndLetsGoWhenItsCarrierBreaks) {
  struct Case {
    const char* name;
    bool wallUnderTop;
    bool breakCarrier;
  };
  for (const Case& k : {Case{"whole stack", false, false}, Case{"wall under the top block", true, false},
                        Case{"carrier gone mid-fall", false, true}}) {
    SCOPED_TRACE(k.name);
    Draw({"G3", "G3", "G3", "r", "r"}, k.wallUnderTop ? WallBelow(0, 0) : "");
    ItemView* top = Item(0, 0)->itemView.Get();
    ItemView* middle = Item(0, 1)->itemView.Get();
    // Held by reference because one case destroys this block in mid-fall. The other two survive
    // every case, so plain pointers do for them.
    engine::Ref<ItemView> bottom(Item(0, 2)->itemView.Get());
    auto* carrier = bottom->GetComponent<LiveGravity>();
    ASSERT_TRUE(carrier && middle->GetComponent<LiveGravity>()) << "ground falls";
    // The two chips under the stack go at once: the stack drops two cells.
    auto remove = [this](ItemData* item) {
      item->cellData->itemData = nullptr;
      field->fieldData->RemoveItem(item);
      engine::Destroy(item->itemView->gameObject());
    };
    remove(Item(0, 3));
    remove(Item(0, 4));
    // The data moves to the next cell before the view arrives. The loop stops at that moment, at
    // most ten steps in, to catch the stack while it is falling.
    for (int i = 0; i < 10 && Cell(0, 3)->itemData != bottom->data; ++i) Step();
    ASSERT_EQ(carrier->currentItemState, LiveGravity::ItemState::Fall);
    EXPECT_TRUE(middle->GetComponent<LiveGravity>()->isDependent);
    // Dependent blocks are carried by the one below. The wall under the top block cuts it off, so
    // it stays independent and in place.
    EXPECT_EQ(top->GetComponent<LiveGravity>()->isDependent, !k.wallUnderTop);
    EXPECT_EQ(Cell(0, 3)->itemData, bottom->data) << "the data goes first";
    EXPECT_EQ(Cell(0, 2)->itemData, middle->data) << "the carried block takes the cell behind it at once";
    if (k.breakCarrier) {
      // Once the carrier is gone, one step is enough for the carried block to be released. It then
      // falls by itself.
      remove(bottom->data);
      Step(1);
      EXPECT_FALSE(middle->GetComponent<LiveGravity>()->isDependent);
    }
    for (int i = 0; i < 120; ++i) {
      Step();
      // bottom is tested first because carrier belongs to the same object and must not be read
      // after that object is destroyed.
      if (bottom && !k.breakCarrier && carrier->currentItemState == LiveGravity::ItemState::Fall) {
        // Carried blocks move in step with the carrier, so the gap must be exactly one cell in
        // every frame of the fall.
        EXPECT_NEAR(middle->transform()->position().y - bottom->transform()->position().y, 1.0f, 1e-4f) << i;
      }
    }
    // The lowest surviving block ends in the bottom row: bottom with middle above it, or, when the
    // carrier is gone, middle with top above it.
    EXPECT_EQ(Cell(0, 4)->itemData, k.breakCarrier ? middle->data : bottom->data);
    EXPECT_EQ(Cell(0, 3)->itemData, k.breakCarrier ? top->data : middle->data);
    if (k.wallUnderTop) {
      EXPECT_EQ(Item(0, 0), top->data) << "a wall keeps the top block where it is";
      EXPECT_EQ(Item(0, 1), nullptr);
    } else if (!k.breakCarrier) {
      EXPECT_EQ(Item(0, 2), top->data);
      // After landing, the top block is joined only to the one below it, which is the sixth digit.
      EXPECT_EQ(static_cast<GroundView*>(top)->groundBorder->currentCode, "00000100");
    }
    // At rest nothing may stay linked, or a later fall would drag blocks that no longer belong
    // together. Each view must also sit on its own cell.
    for (ItemView* v : {top, middle}) {
      auto* g = v->GetComponent<LiveGravity>();
      EXPECT_FALSE(g->isDependent) << (v == top ? "top" : "middle");
      EXPECT_TRUE(g->dependentViews.empty()) << (v == top ? "top" : "middle");
      EXPECT_LT(engine::Vector3::Distance(v->transform()->position(),
                                          v->data->cellData->cellView->transform()->position()),
                1e-4f);
    }
  }
}
