// The airplane's side of combinations: the carried partner, the three airplanes of two, and
// the mode an airplane takes from its partner.
#include <cmath>
#include <set>

#include "AirplaneFixture.h"
#include "match/bonuses/AirplaneBonusRotateEffect.h"
#include "match/bonuses/AirplaneCombos.h"

// Covers three steps of a combination: choosing the mode from the pair, launching, and landing. A
// launch enters its targets in the lists that Air() holds, and these empty as the airplanes
// arrive, so the tests read the targets first, then step until the lists are empty and look for
// the landings among the recorded hits. The airplane may be either piece of the pair.
TEST(AirplaneComboModeTest, ALineOfEitherDirectionIsCarriedAsThatLineAnythingElseAsABomb) {
  struct Case {
    GameItem a, b;
    AirplaneMode mode;
  };
  for (Case c : {Case{GameItem::Airplane, GameItem::LineHorizontal, AirplaneMode::WithHorizontalLine},
                 Case{GameItem::LineVertical, GameItem::Airplane, AirplaneMode::WithVerticalLine},
                 Case{GameItem::Airplane, GameItem::Bomb, AirplaneMode::WithBomb},
                 Case{GameItem::BigBomb, GameItem::Airplane, AirplaneMode::WithBomb},
                 Case{GameItem::Airplane, GameItem::LineBoth, AirplaneMode::WithBomb}})
    EXPECT_EQ(AirplaneCombos::ModeWith(c.a, c.b), c.mode) << BoardEnum::Name(c.a) << " + " << BoardEnum::Name(c.b);
}

TEST_F(AirplaneBoardTest, TwoAirplanesLeaveInThreeDirections120DegreesApartEachToItsOwnTarget) {
  // The angles have to hold whatever the seed. All three pairs are measured, since two right
  // angles to the first direction alone would still let the other two coincide.
  for (int seed = 0; seed < 5; ++seed) {
    engine::Random::Seed(seed);
    auto d = AirplaneCombos::TakeOffDirections();
    for (const auto& v : d) EXPECT_NEAR(v.Magnitude(), 3, 1e-4);
    EXPECT_NEAR(engine::Vector3::Angle(d[0], d[1]), 120, 0.01);
    EXPECT_NEAR(engine::Vector3::Angle(d[0], d[2]), 120, 0.01);
    EXPECT_NEAR(engine::Vector3::Angle(d[1], d[2]), 120, 0.01);
  }
  GameField* f = BuildPicture({"#.#.#.",
                               "......",
                               "......",
                               "..A..."});
  recorder.calls.clear();
  // Returns the two added airplanes; the one already on the board is the third.
  auto extra = AirplaneCombos::FireTwo(*f, *Plane(f, 2, 3), *At(f, 2, 3));
  ASSERT_TRUE(extra[0] && extra[1]);
  EXPECT_EQ(extra[0]->Mode(), AirplaneMode::NoHitAround);
  EXPECT_EQ(Plane(f, 2, 3)->Mode(), AirplaneMode::BigExplosion);
  EXPECT_TRUE(recorder.Find("HitCell", 3, 3)) << "the 1.5 blast reaches the cell above";
  EXPECT_FALSE(recorder.Find("HitCell", 3, 2)) << "but not two cells up";
  // A set drops duplicates, so two airplanes sharing a box would leave fewer than three entries
  // and fail the comparison. It holds items and not cells, so each box can still be checked after
  // it has fallen.
  std::set<ItemData*> targets(Air().flyBonusTargets.begin(), Air().flyBonusTargets.end());
  EXPECT_EQ(targets, (std::set<ItemData*>{Item(f, 0, 0), Item(f, 2, 0), Item(f, 4, 0)})) << "one box each";
  // Ends as soon as no target is left; 900 frames, or 15 seconds, is only the upper limit.
  for (int i = 0; i < 900 && Air().AirplaneTargetsExist(); ++i) Step();
  EXPECT_FALSE(Air().AirplaneTargetsExist());
  int landings = 0;
  for (const auto& h : recorder.Of("HitCell")) landings += h.kind == GameItem::Airplane;
  EXPECT_EQ(landings, 3);
  for (ItemData* box : targets) EXPECT_TRUE(box->killed) << "each box is hit where it has fallen to";
}

TEST_F(AirplaneBoardTest, CarriedLineCirclesWithTheAirplaneAndFiresWhereItLands) {
  GameField* f = BuildPicture({"#....",
                               ".....",
                               "....A"});
  engine::Ref<AirplaneBonus> plane(Plane(f, 4, 2));
  AirplaneCombos::FireCarrying(*plane, AirplaneMode::WithVerticalLine);
  auto* effect = plane->GetComponent<AirplaneBonusRotateEffect>();
  ASSERT_TRUE(effect);
  // These references turn null when their objects are destroyed, which is how the end of the
  // display pieces is seen further down.
  engine::Ref<ItemView> shownAirplane = effect->fakeAirplaneView, shownLine = effect->fakeSecondBonusView;
  ASSERT_TRUE(shownAirplane && shownLine);
  EXPECT_EQ(plane->Alpha(), 0) << "the real airplane is hidden";
  EXPECT_TRUE(plane->willRemoved);
  Step(30);
  EXPECT_TRUE(effect->readyForRotate) << "spread after a quarter second";
  ASSERT_EQ(Air().targetCellsLines.size(), 1u);
  // Kept now because the list entry is gone once the airplane lands.
  CellData* landing = Air().targetCellsLines[0].first;
  for (int i = 0; i < 120 && !Air().targetCellsLines.empty(); ++i) Step();
  ASSERT_TRUE(Air().targetCellsLines.empty());
  Step();
  EXPECT_FALSE(shownAirplane) << "the display pieces go with the effect";
  EXPECT_FALSE(shownLine);
  Step(60);
  bool line = false;
  // A vertical line's hits share one column, so a single hit of that kind in the landing column is
  // enough. The cell's own x is compared unshifted, so it counts from 1 as the recorder does,
  // unlike the arguments of Plane.
  for (const auto& h : recorder.Of("HitCell")) line |= h.kind == GameItem::LineVertical && h.x == landing->x;
  EXPECT_TRUE(line);
}
