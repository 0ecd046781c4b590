// Airplanes on the manual clock: the hits at take-off, the take-off time, the path flight that
// follows its target, the curve flight's landing frame, the landing blasts, and the per-move
// controllers that wait for the last landing.
#include <cmath>

#include "AirplaneFixture.h"
#include "field/GameParameters.h"
#include "field/ItemUtils.h"
#include "match/live/LiveFieldLoop.h"
#include "match/bonuses/AirplaneBonusRotateEffect.h"
#include "match/bonuses/ColorBombActivator.h"
#include "engine/core/GameObject.h"

namespace {
// The distance is raised to at least 1, so the airplane's own cell at distance 0 gets the same hit
// time as a neighbour at distance 1. Two fixed delays are added to the wave's travel time.
double HitTime(double distance) {
  const GameParameters& p = GameParameters::Instance();
  return std::max(1.0, distance) / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay;
}
}  // namespace

TEST_F(AirplaneBoardTest, TakeOffModesHitAroundTheCellOnlyTheCellAndABlastOrNothing) {
  struct Case {
    AirplaneMode mode;
    std::vector<std::pair<int, int>> airplaneHits;  // picture cells hit with kind Airplane
    bool blast;                                     // a radius-1.5 bomb at the airplane's cell
  };
  // The pairs are compared as a vector, so their order counts: own cell, the one above, the one to
  // the left. WithBomb expects the same hits as Default, since its bomb belongs to the landing.
  // BigExplosion expects none of kind Airplane because its blast is recorded as SmallBomb.
  for (const Case& c : {Case{AirplaneMode::Default, {{4, 1}, {4, 0}, {3, 1}}, false},
                        Case{AirplaneMode::WithBomb, {{4, 1}, {4, 0}, {3, 1}}, false},
                        Case{AirplaneMode::BigExplosion, {}, true}, Case{AirplaneMode::NoHitAround, {}, false}}) {
    // The airplane in a corner: its neighbours right and below are outside the level.
    GameField* f = BuildPicture({"#....",
                                 "....A"});
    recorder.calls.clear();
    double start = Now();
    Plane(f, 4, 1)->Activate(c.mode);
    std::vector<std::pair<int, int>> hits;
    for (const auto& h : recorder.Of("HitCell"))
      if (h.kind == GameItem::Airplane) {
        hits.emplace_back(h.x - 1, h.y - 1);
        EXPECT_NEAR(h.at - start, HitTime(1), 1e-4) << "own cell counts as one unit away";
        EXPECT_NEAR(h.removeAt - h.at, GameParameters::Instance().explosionDataRemoveDelay, 1e-4);
      }
    EXPECT_EQ(hits, c.airplaneHits) << static_cast<int>(c.mode);
    bool blast = false;
    // Data (4, 2) is picture (3, 1), the airplane's left neighbour. A SmallBomb hit there shows
    // that the blast reaches past the airplane's own cell.
    for (const auto& h : recorder.Of("HitCell")) blast |= h.kind == GameItem::SmallBomb && h.x == 4 && h.y == 2;
    EXPECT_EQ(blast, c.blast) << static_cast<int>(c.mode);
    // Data (5, 2) is the airplane's own cell. Its plate is hit in BigExplosion too, and
    // NoHitAround alone leaves it untouched.
    EXPECT_EQ(recorder.Count("HitPlate", 5, 2) > 0, c.mode != AirplaneMode::NoHitAround) << static_cast<int>(c.mode);
  }
}

TEST_F(AirplaneBoardTest, PlainAirplaneTakesOffInHalfASecondFliesToItsTargetAndHitsIt) {
  GameField* f = BuildPicture({"#....",
                               ".....",
                               "....A"});
  // The reference has to notice the airplane's destruction: the last check expects it to test
  // false, which a plain pointer could not show.
  engine::Ref<AirplaneBonus> plane(Plane(f, 4, 2));
  LiveFieldLoop* loop = LiveFieldLoop::Of(*f);
  double start = Now();
  plane->Activate();
  ASSERT_EQ(Air().flyBonusTargets, std::vector<ItemData*>{Item(f, 0, 0)}) << "without goals the box is the target";
  EXPECT_TRUE(loop->updateTimeStoppedByAirplane);
  EXPECT_TRUE(bonuses.AirplaneTargetsExist());
  double tookOff = -1;
  for (int i = 0; i < 120 && tookOff < 0; ++i) {
    Step();
    if (!plane->extendedMoveController.TakeOffInProcess()) tookOff = Now() - start;
  }
  EXPECT_NEAR(tookOff, GameParameters::Instance().airplaneTakeOffTime, kHalfFrame * 2);
  // The first flight frame heads from the take-off point to the box, not from the world origin.
  engine::Vector3 toBox = (At(f, 0, 0)->cellView->transform()->position() - plane->extendedMoveController.TakeOffPosition()).Normalized();
  // For unit vectors a dot product of 0.8 allows about 37 degrees between the heading and the
  // straight line to the box.
  EXPECT_GT(engine::Vector3::Dot(plane->extendedMoveController.MoveDirection(), toBox), 0.8f);
  EXPECT_TRUE(plane->extendedMoveController.FlyInProcess());
  // The box is 4 columns and 2 rows off, about 4.5 cells, so the straight path is expected and not
  // the one that turns on a circle.
  EXPECT_FALSE(plane->extendedMoveController.PathWithRotation()) << "the box is more than 2 units away";
  double landed = -1;
  for (int i = 0; i < 600 && landed < 0; ++i) {
    Step();
    if (recorder.Find("HitCell", 1, 1)) landed = Now();
  }
  ASSERT_GT(landed, 0) << "it lands on the box";
  const auto* hit = recorder.Find("HitCell", 1, 1);
  EXPECT_EQ(hit->kind, GameItem::Airplane);
  EXPECT_FALSE(Air().AirplaneTargetsExist());
  EXPECT_FALSE(bonuses.AirplaneTargetsExist());
  EXPECT_NEAR(loop->updateControllersTime, landed + 0.2, kHalfFrame * 2) << "the controllers run 0.2 s after the landing";
  Step(60);
  EXPECT_FALSE(plane) << "the airplane is gone";
}

// Bomb airplanes fly a curve of fixed duration, so starting them 18 steps apart also sets their
// landings 18 steps apart. In that gap the test sees one airplane down and the other still flying.
TEST_F(AirplaneBoardTest, ControllersResumeOnlyAfterTheLastOfSeveralAirplanesHasLanded) {
  GameField* f = BuildPicture({"#.....",
                               "......",
                               "A....A"});
  LiveFieldLoop* loop = LiveFieldLoop::Of(*f);
  loop->fieldAfterPlayerMove = true;
  const int updatesBefore = board.controllerUpdates;
  Plane(f, 0, 2)->Activate(AirplaneMode::WithBomb);
  Step(18);
  Plane(f, 5, 2)->Activate(AirplaneMode::WithBomb);
  double second = Now();
  ASSERT_EQ(Air().targetCellsBombs.size(), 2u);
  bool firstLanded = false;
  double lastLanding = -1;
  for (int i = 0; i < 240 && lastLanding < 0; ++i) {
    Step();
    // The check runs once, in the first step with one target left. If both landed in the same
    // step, firstLanded would stay false and the assertion after the loop would fail.
    if (!firstLanded && Air().targetCellsBombs.size() == 1) {
      firstLanded = true;
      EXPECT_EQ(loop->updateControllersTime, 0) << "one airplane still flies";
    }
    if (Air().targetCellsBombs.empty()) lastLanding = Now();
  }
  ASSERT_TRUE(firstLanded);
  EXPECT_NEAR(lastLanding - second, GameParameters::Instance().flyDurationOfFlyingBonus, kHalfFrame * 2);
  EXPECT_NEAR(loop->updateControllersTime, lastLanding + 0.2, kHalfFrame * 2);
  EXPECT_EQ(board.controllerUpdates, updatesBefore);
  while (Now() < lastLanding + 0.2 - kHalfFrame) Step();
  // The wait ends at the frame nearest the due time, where no update may have run yet. Two more
  // steps then have to bring exactly one.
  EXPECT_EQ(board.controllerUpdates, updatesBefore) << "not before 0.2 s";
  Step(2);
  EXPECT_EQ(board.controllerUpdates, updatesBefore + 1);
}

TEST_F(AirplaneBoardTest, BombAirplaneLandsInTheFrameItsCurveEndsAndBlastsEvenAnEmptyCell) {
  GameField* f = BuildPicture({"#......A"});
  engine::Ref<AirplaneBonus> plane(Plane(f, 7, 0));
  double start = Now();
  plane->Activate(AirplaneMode::WithBomb);
  ASSERT_EQ(Air().targetCellsBombs.size(), 1u);
  CellData* landing = Air().targetCellsBombs[0];
  // With the box in column 0 of a single row, a reach of 2.4 allows a landing in columns 0, 1 and
  // 2.
  EXPECT_LE(BonusesActivator::Distance(*landing, *At(f, 0, 0)), 2.4f) << "its blast reaches the box";
  // The landing cell empties before the airplane arrives (nothing falls into a top row).
  f->KillItem(landing->itemData, 0, 0, false);
  Step(30);
  ASSERT_EQ(landing->itemData, nullptr);
  engine::Vector3 before = plane->transform()->position();
  double landed = -1;
  for (int i = 0; i < 120 && landed < 0; ++i) {
    // Position and recorder are both refreshed ahead of each step. After the loop, before is the
    // position one step ahead of the landing, and the recorder holds the hits of the landing step
    // alone, so the blast must fire in that very step.
    before = plane->transform()->position();
    recorder.calls.clear();
    Step();
    if (Air().targetCellsBombs.empty()) landed = Now();
  }
  ASSERT_GT(landed, 0);
  EXPECT_NEAR(landed - start, GameParameters::Instance().flyDurationOfFlyingBonus, kHalfFrame * 2);
  if (plane) {
    engine::Vector3 now = plane->transform()->position();
    EXPECT_FLOAT_EQ(now.x, before.x) << "no position update in the landing frame";
    EXPECT_FLOAT_EQ(now.y, before.y);
  }
  const auto* centre = recorder.Find("HitCell", landing->x, landing->y);
  ASSERT_TRUE(centre) << "the 2.4 blast fires on the empty cell";
  EXPECT_EQ(centre->kind, GameItem::SmallBomb);
  EXPECT_TRUE(recorder.Find("HitCell", 1, 1)) << "and reaches the box";
}

TEST_F(AirplaneBoardTest, LineAirplaneFiresACrossLineWhereItLands) {
  GameField* f = BuildPicture({"#....",
                               ".....",
                               "....A"});
  Plane(f, 4, 2)->Activate(AirplaneMode::WithVerticalLine);
  ASSERT_EQ(Air().targetCellsLines.size(), 1u);
  CellData* landing = Air().targetCellsLines[0].first;
  // The second value of the pair is true for a horizontal line, so false means vertical.
  EXPECT_FALSE(Air().targetCellsLines[0].second);
  for (int i = 0; i < 120 && !Air().targetCellsLines.empty(); ++i) Step();
  ASSERT_TRUE(Air().targetCellsLines.empty());
  Step(60);
  int column = 0;
  for (const auto& h : recorder.Of("HitCell")) column += h.kind == GameItem::LineVertical && h.x == landing->x;
  EXPECT_GE(column, 3) << "the landing cell's column";
}

TEST_F(AirplaneBoardTest, PathEndFollowsAFallingTargetWithoutStartingOver) {
  GameField* f = BuildPicture({"r.....",
                               "......",
                               "......",
                               ".....A"});
  engine::Ref<AirplaneBonus> plane(Plane(f, 5, 3));
  plane->Activate();
  // With no goals set and no obstacle on the board other pieces can be chosen too, so the target
  // is read from the list and not assumed to be the r.
  ItemView* target = Air().flyBonusTargets.at(0)->itemView.Get();
  ASSERT_TRUE(target);
  while (plane->extendedMoveController.TakeOffInProcess()) Step();
  Step(5);
  AirplanePathMover& mover = plane->extendedMoveController.pathMover;
  const int reached = mover.currentPoint;
  ASSERT_GT(reached, 0);
  engine::Vector3 fallen = target->transform()->position() + engine::Vector3{0, -0.6f, 0};
  // The view alone is moved and the item keeps its cell, which shows that the path end follows the
  // view and not the cell.
  target->transform()->SetPosition(fallen);
  Step();
  EXPECT_NEAR(mover.points.back().x, fallen.x, 1e-3);
  EXPECT_NEAR(mover.points.back().y, fallen.y, 1e-3);
  EXPECT_GE(mover.currentPoint, reached) << "it does not go back to the first point";
}

// Two boxes are on the board so that a listening airplane has another obstacle to turn to. One
// that does not listen gives up the item but keeps the cell, and both must release what they hold
// on landing.
TEST_F(AirplaneBoardTest, TargetThatDiesInFlightIsReplacedOrItsCellIsHeldUntilLanding) {
  for (bool listening : {true, false}) {
    GameField* f = BuildPicture({"#.#...",
                                 "......",
                                 ".....A"});
    engine::Ref<AirplaneBonus> plane(Plane(f, 5, 2));
    if (!listening) plane->DisableListenToTargetView();
    plane->Activate();
    ASSERT_EQ(Air().flyBonusTargets.size(), 1u);
    ItemData* first = Air().flyBonusTargets[0];
    CellData* firstCell = first->cellData;
    Step(10);
    // No Step follows before the checks, so the new target or the held cell has to be in place by
    // the time Die returns.
    first->itemView->Die();
    if (listening) {
      ASSERT_EQ(Air().flyBonusTargets.size(), 1u) << "a new target";
      EXPECT_NE(Air().flyBonusTargets[0], first);
    } else {
      EXPECT_TRUE(Air().flyBonusTargets.empty());
      EXPECT_EQ(Air().flyBonusCellsAims, std::vector<CellData*>{firstCell}) << "it flies on to the cell and holds it";
      // Held cells count here as well as items; with the item list alone the field would look calm
      // under a flying airplane.
      EXPECT_TRUE(Air().AirplaneTargetsExist()) << "the field is not calm while it flies";
    }
    for (int i = 0; i < 600 && Air().AirplaneTargetsExist(); ++i) Step();
    EXPECT_FALSE(Air().AirplaneTargetsExist()) << listening;
    if (!listening) {
      EXPECT_TRUE(recorder.Find("HitCell", firstCell->x, firstCell->y));
    }
    Step(30);
  }
}

TEST_F(AirplaneBoardTest, CarryEffectSpreadsInAQuarterSecondThenCirclesAndDriftsLeftLate) {
  GameField* f = BuildPicture({"....A"});
  (void)f;
  engine::GameObject* go = engine::GameObject::Create("carry");
  auto* effect = go->AddComponent<AirplaneBonusRotateEffect>();
  // The curve falls from 1 to -1 and climbs back within one unit, so an offset of 0.5 turns one
  // extreme into the other and 0.25 lies a quarter turn away.
  effect->rotateCurve = {{0, 1}, {0.5f, -1}, {1, 1}};
  effect->airplaneScaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
  const GameParameters& p = GameParameters::Instance();
  // Pins the value behind the 0.25 s below: 1 / 4 = 0.25, or 15 frames of 1/60 s. A changed speed
  // stops the test here.
  ASSERT_FLOAT_EQ(p.airplaneComboStartSpeed, 4);
  const float dt = 1.0f / 60;
  const engine::Vector3 centre{0, 0, 0};
  int frames = 0;
  AirplaneBonusRotateEffect::Frame fr;
  do {
    fr = effect->Step(centre, 0.7f, 0, dt);
    ++frames;
  } while (!fr.startedCircling && frames < 100);
  EXPECT_NEAR(frames * dt, 0.25, dt) << "spread after 0.25 s";
  EXPECT_TRUE(effect->readyForRotate);
  // The frame it becomes ready already circles; the radius is the combo distance whatever z.
  EXPECT_NEAR(fr.partner.x - centre.x, p.airplaneComboBonusDistance * effect->Rotate(effect->timer + 0.5f), 1e-4);
  EXPECT_NEAR(fr.airplaneZ, 0.7f + effect->Rotate(effect->timer + 0.25f), 1e-4);
  // Second half of the flight: the centre drifts left, 0.2 at the end.
  AirplaneBonusRotateEffect::Frame late = effect->Step(centre, 0.7f, 1, 0);
  EXPECT_NEAR(late.partner.x, -0.2f + p.airplaneComboBonusDistance * effect->Rotate(effect->timer + 0.5f), 1e-4);
  EXPECT_NEAR(late.scale, 0.5f, 1e-4);
  // Asked after the frame at progress 1, yet without drift: the offset depends on the progress
  // passed in and does not build up from call to call.
  AirplaneBonusRotateEffect::Frame half = effect->Step(centre, 0.7f, 0.5f, 0);
  EXPECT_NEAR(half.partner.x, p.airplaneComboBonusDistance * effect->Rotate(effect->timer + 0.5f), 1e-4) << "no drift yet";
}

// A colour bomb fires the pieces of its colour, so the airplane is painted red to be taken along
// with the chip. Fired this way it starts in NoHitAround and does not listen to its target's view.
TEST_F(AirplaneBoardTest, AirplanesTakenByAColourBombLeaveWithoutHittingAroundAndKeepTheirAim) {
  GameField* f = BuildPicture({"O.r..",
                               "#...A"});
  engine::Ref<AirplaneBonus> plane(Plane(f, 4, 1));
  Item(f, 4, 1)->itemColor = ItemColor::Red;
  // Leaves red as the single colour on offer, so the bomb has no other colour to pick that would
  // miss the airplane.
  f->fieldData->availableColors.colors.clear();
  f->fieldData->availableColors.colors.emplace_back(ItemColor::Red, 100);
  hub->ActivateColorBomb(*Item(f, 0, 0));
  for (int i = 0; i < 600 && !(plane && plane->Activated()); ++i) Step();
  ASSERT_TRUE(plane && plane->Activated()) << "the run fires the red airplane";
  for (int i = 0; i < 60 && plane && !plane->Flying(); ++i) Step();
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->Mode(), AirplaneMode::NoHitAround);
  EXPECT_FALSE(plane->listenTargetView);
  for (const auto& h : recorder.Of("HitCell")) EXPECT_NE(h.kind, GameItem::Airplane) << "no hits around at take-off";
}

// Carpet under the airplane is remembered in activateOnCarpet on its item. The first board checks
// what is laid at take-off; the second sets the flag by hand and checks the choice of a cell for a
// carpet goal.
TEST_F(AirplaneBoardTest, AirplaneOnCarpetLaysItAroundAndWhereItLandsAndATargetCellThatGetsCarpetIsReplaced) {
  GameField* f = BuildPicture({"#....",
                               "...cP"});
  engine::Ref<AirplaneBonus> plane(Plane(f, 4, 1));
  plane->Activate();
  EXPECT_TRUE(Item(f, 4, 1)->activateOnCarpet);
  EXPECT_TRUE(At(f, 4, 0)->IsCarpet()) << "the neighbour above";
  EXPECT_FALSE(At(f, 3, 1)->IsCarpet()) << "a chained cell takes no carpet";
  for (int i = 0; i < 600 && Air().AirplaneTargetsExist(); ++i) Step();
  ASSERT_TRUE(recorder.Find("HitCell", 1, 1)) << "it landed on the box";

  // A carrying airplane aimed at a free cell for the carpet goal: carpet laid there first
  // makes it choose again.
  GameField* g = BuildPicture({"....",
                               "...A"});
  ItemData& record = *Item(g, 3, 1);
  record.activateOnCarpet = true;
  engine::Ref<AirplaneBonus> second(Plane(g, 3, 1));
  SetGoals({{GameItem::Carpet, ItemColor::None}});
  second->Activate(AirplaneMode::NoHitAround);
  ASSERT_EQ(Air().flyBonusCellsAims.size(), 1u);
  CellData* aimed = Air().flyBonusCellsAims[0];
  Step(40);
  board.CreateCarpet(*g, *aimed);
  // No Step lies between laying the carpet and this check, so the aim is changed from within
  // CreateCarpet.
  ASSERT_EQ(Air().flyBonusCellsAims.size(), 1u);
  EXPECT_NE(Air().flyBonusCellsAims[0], aimed) << "a new cell without carpet";
  // The flight must be turned to the new cell too, or the airplane would land in one place while
  // the list holds another.
  EXPECT_EQ(second->extendedMoveController.TargetCellView(), Air().flyBonusCellsAims[0]->cellView.Get());
}
