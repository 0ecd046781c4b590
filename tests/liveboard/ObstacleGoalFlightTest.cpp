// The flights a dying goal item starts: to the goals panel, to the plaids that want a chip, the
// prill's three pictures, the idols' templates and the coin's own flight.
#include "AsciiBoard.h"
#include "shell/GameConfiguration.h"
#include "match/views/GoalFlights.h"
#include "match/views/ShadowView.h"

namespace {
class FlightRecorder : public IGoalFlights {
 public:
  struct Flown {
    GoalFlight flight;
    // Game time at which Fly was called. Added to the flight's own Arrival(), it gives the moment
    // the picture lands.
    double at;
  };
  std::vector<Flown> flights;
  std::vector<engine::Vector3> coins;
  // Empty by default, so a planned flight heads for the goals panel. A test fills it to send the
  // chip to plaids instead.
  std::vector<std::pair<ItemView*, engine::Vector3>> plaids;
  engine::Vector3 goal{4, 9, 0};
  engine::Vector3 GetGoalPosition(GameItem, ItemColor) override { return goal; }
  std::vector<std::pair<ItemView*, engine::Vector3>> PlaidsWanting(const ItemView&, ItemColor) override {
    return plaids;
  }
  void Fly(const GoalFlight& f) override { flights.push_back({f, engine::Time::GameTime()}); }
  // Keeps the scale and drops the position and the flag, since the coin test checks the scale
  // alone.
  void BonusCoinFly(engine::Vector3, engine::Vector3 scale, bool) override { coins.push_back(scale); }
};

class GoalFlightTest : public AsciiBoardTest {
 protected:
  void SetUp() override {
    AsciiBoardTest::SetUp();
    IGoalFlights::SetInstance(&sink);
  }
  void TearDown() override {
    // The sink is a member of this fixture, so the global pointer is cleared while the sink still
    // exists.
    IGoalFlights::SetInstance(nullptr);
    AsciiBoardTest::TearDown();
  }
  FlightRecorder sink;
};
}  // namespace

TEST_F(GoalFlightTest, ACountedChipTakesOffWhenItsDeathShowsAndLandsWhenItsGoalCounts) {
  Draw({"r g"});
  recorder.goals = {{GameItem::ColorChip, ItemColor::Red}};
  ItemData* chip = Item(0, 0);
  // Copied before the kill, because the flight is compared with the place where the chip stood at
  // that moment.
  engine::Vector3 from = chip->itemView->transform()->position();
  const double killedAt = Now();
  field->KillItem(chip, 0.2f, 0.3f, true);
  // The two checks bracket the kill's delay of 0.2 s: nothing has flown at 0.199, one flight has
  // by 0.201. The 0.3 s removal delay does not hold the flight back.
  RunTo(0.199);
  EXPECT_TRUE(sink.flights.empty());
  RunTo(0.201);
  ASSERT_EQ(sink.flights.size(), 1u);
  const auto& flown = sink.flights[0];
  EXPECT_EQ(flown.flight.path, GoalFlight::Path::Curve);
  EXPECT_FALSE(flown.flight.copySprite);
  ExpectNear(flown.flight.start, from);
  ExpectNear(flown.flight.goal, sink.goal);
  EXPECT_TRUE(flown.flight.picture) << "the chip's own picture flies";
  auto counted = recorder.Of(HitRecorder::Kind::UpdateGoal);
  ASSERT_EQ(counted.size(), 1u);
  // Takeoff comes about 0.2 s after the kill, so 0.2 plus Arrival() has to equal the delay with
  // which the goal was counted. If one side changes without the other, the panel's number and the
  // picture drift apart.
  EXPECT_NEAR(flown.at - killedAt + flown.flight.Arrival(), counted[0].delay, 2e-3)
      << "the goal counts when the picture lands";
  EXPECT_TRUE(Item(1, 0)->itemView) << "an uncounted chip flies nowhere";
  // The green chip dies with no delay, so one step is enough to show that the flight count stays
  // at 1.
  field->KillItem(Item(1, 0), 0, 0.1f, true);
  Step();
  EXPECT_EQ(sink.flights.size(), 1u);
}

TEST_F(GoalFlightTest, APrillFliesThreePicturesWithTheirOffsetsAndDelays) {
  Draw({"r"});
  ItemView* view = Item(0, 0)->itemView.Get();
  // The view stays that of a red chip. Rewriting the record's kind is enough, because Plan chooses
  // the pictures by the record.
  view->data->gameItem = GameItem::Prill;
  // The last argument is the base delay that the pictures add to: 0.1, then 0.1 + 0.02 and 0.1 +
  // 0.05.
  auto flights = GoalFlights::Plan(*view, sink, {1, 2, 0}, false, 0.1f);
  ASSERT_EQ(flights.size(), 3u);
  const float delays[] = {0.1f, 0.12f, 0.15f};
  const engine::Vector3 offsets[] = {{0, 0, 0}, {0.3f, 0.1f, 0}, {-0.2f, -0.2f, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(flights[i].path, GoalFlight::Path::Spline);
    EXPECT_FLOAT_EQ(flights[i].flyDelay, delays[i]);
    // The same offset shifts start and goal, so the pictures keep their spacing on the way. The
    // second one goes from (1.3, 2.1) to (4.3, 9.1).
    ExpectNear(flights[i].start, engine::Vector3{1, 2, 0} + offsets[i]);
    ExpectNear(flights[i].goal, sink.goal + offsets[i]);
    EXPECT_EQ(flights[i].backCurve, i > 0);
    EXPECT_EQ(flights[i].up, i == 0);
    EXPECT_FLOAT_EQ(flights[i].flyToGoalTime, GameParameters::Instance().chipFlyToGoalTime);
  }
}

TEST_F(GoalFlightTest, AChipWantedByTwoPlaidsFliesToBothAndNotToThePanel) {
  Draw({"r g b"});
  ItemView* view = Item(0, 0)->itemView.Get();
  ItemView* plaidA = Item(1, 0)->itemView.Get();  // stand-ins for the plaid views
  ItemView* plaidB = Item(2, 0)->itemView.Get();
  // Two takers give exactly two flights, so no third one to the panel is planned beside them.
  sink.plaids = {{plaidA, {1, 1, 0}}, {plaidB, {2, 2, 0}}};
  auto flights = GoalFlights::Plan(*view, sink, {0, 0, 0}, false, 0);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].target, plaidA);
  EXPECT_FALSE(flights[0].copySprite) << "the first takes the chip's own picture";
  EXPECT_TRUE(flights[1].copySprite);
  ExpectNear(flights[1].goal, {2, 2, 0});
  for (const auto& f : flights) {
    EXPECT_EQ(f.path, GoalFlight::Path::Spline);
    EXPECT_FLOAT_EQ(f.Arrival(), GameParameters::Instance().chipFlyToPlaidGoalTime);
  }
}

TEST_F(GoalFlightTest, IdolsFlyTheirTemplateFromTheMiddleOfTheirCellsAndACoinTakesTheCoinFlight) {
  Draw({"r g"});
  ItemView* view = Item(0, 0)->itemView.Get();
  struct Case {
    GameItem kind;
    engine::Vector3 offset;
  };
  // An idol's offset moves the start from its cell to the middle of the cells it covers: a big one
  // at (3, 3) starts at (3.5, 2.5). The stone is the counterexample, with no offset and without
  // the idol curve.
  for (Case c : {Case{GameItem::IdolBig, {0.5f, -0.5f, 0}}, Case{GameItem::IdolHorizontal, {0.5f, 0, 0}},
                 Case{GameItem::IdolVertical, {0, -0.5f, 0}}, Case{GameItem::Stone, {0, 0, 0}}}) {
    view->data->gameItem = c.kind;
    auto flights = GoalFlights::Plan(*view, sink, {3, 3, 0}, false, 0);
    ASSERT_EQ(flights.size(), 1u);
    ExpectNear(flights[0].start, engine::Vector3{3, 3, 0} + c.offset);
    const GameConfiguration& config = *GameConfiguration::Get();
    // Compares addresses, so the flight has to point at the configuration's own curve and not at a
    // copy of it.
    EXPECT_EQ(flights[0].heightCurve == &config.flyToGoalZAnimationCurveIdol, c.kind != GameItem::Stone);
  }
  ItemView* coin = Item(1, 0)->itemView.Get();
  coin->data->gameItem = GameItem::Coin;
  coin->CreateFlyToGoalEffect({0, 0, 0}, false, 0);
  // Plan only returned its flights above and never passed them to Fly, so the sink is still empty
  // here and a coin sent down the ordinary path would show.
  EXPECT_EQ(sink.flights.size(), 0u);
  ASSERT_EQ(sink.coins.size(), 1u);
  EXPECT_FLOAT_EQ(sink.coins[0].x, 1.5f);
}
