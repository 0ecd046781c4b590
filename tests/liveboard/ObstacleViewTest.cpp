// The obstacles' own views on the live board: the bush's and the mushroom's animations by
// lives, the flask's colour, the polaroid's photos, the cloud's cap and bounce, the blockers'
// sorting, the logs' connectors, the honey burst that hides spilled jelly, and the deaths the
// item templates carry.
#include "AsciiBoard.h"
#include "shell/GameConfiguration.h"
#include "match/live/ObstacleRules.h"
#include "match/live/ShuffleController.h"
#include "match/views/BoardItemViews.h"
#include "match/views/GoalFlights.h"
#include "match/views/SpecialDeformations.h"
#include "match/views/WallView.h"

namespace {
class PhotoFlights : public IGoalFlights {
 public:
  std::vector<std::pair<GoalFlight, double>> flown;
  engine::Vector3 GetGoalPosition(GameItem, ItemColor) override { return {3, 8, 0}; }
  void Fly(const GoalFlight& f) override { flown.push_back({f, engine::Time::GameTime()}); }
  void BonusCoinFly(engine::Vector3, engine::Vector3, bool) override {}
};

class PolaroidGoal : public HitRecorder {
 public:
  // Photos still wanted. Polaroid questions are answered from this number and other items from the
  // recorder's own goals.
  int left = 0;
  bool ContainsGoal(GameItem item, ItemColor color) override {
    return item == GameItem::Polaroid ? left > 0 : HitRecorder::ContainsGoal(item, color);
  }
  void UpdateGoal(GameItem item, ItemColor color, int count, float delay) override {
    if (item == GameItem::Polaroid) left -= count;
    HitRecorder::UpdateGoal(item, color, count, delay);
  }
};
}  // namespace

class ObstacleViewTest : public AsciiBoardTest {
 protected:
  // Gives null both for a cell without an item and for a view of another type, so the tests assert
  // on it before use. Clouds and ice are not the cell's item and are fetched from the cell itself.
  template <class V>
  V* View(int c, int r) const {
    ItemData* item = Item(c, r);
    return item ? dynamic_cast<V*>(item->itemView.Get()) : nullptr;
  }
  static const std::string& Clip(const engine::Ref<engine::SkeletonAnimation>& s) { return s->CurrentAnimationName(0); }
  // Whole frames for about `seconds`.
  void StepFor(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  const GameParameters& P() const { return GameParameters::Instance(); }
};

// ---- Bush -----------------------------------------------------------------------------------

TEST_F(ObstacleViewTest, ABushShowsItsLivesThroughItsAnimationsAndFallsBackToTheIdleOfItsState) {
  Draw({"W2 W1 *"});
  auto* full = View<BushView>(0, 0);
  auto* flowering = View<BushView>(1, 0);
  ASSERT_TRUE(full && flowering);
  EXPECT_EQ(Clip(full->skeletonAnimation), "Idle") << "first display at 2";
  EXPECT_EQ(Clip(flowering->skeletonAnimation), "Idle2") << "first display at 1";

  auto* lives = dynamic_cast<BushLivesComponent*>(full->livesComponent.Get());
  // Sets the display directly and leaves out the board's hit rules, so the clips below depend on
  // the change of lives alone.
  lives->SetLives(1);
  EXPECT_EQ(Clip(full->skeletonAnimation), "Start_flowers");
  // The opening clip is sampled on both sides of its end: still playing after 27 frames, replaced
  // by the idle after 6 more.
  StepFor(0.45);
  EXPECT_EQ(Clip(full->skeletonAnimation), "Start_flowers");
  StepFor(0.1);
  EXPECT_EQ(Clip(full->skeletonAnimation), "Idle2") << "the flowers have opened";
  EXPECT_FALSE(lives->Waiting(BushLivesComponent::WithFlower)) << "the handler ran once and left";

  lives->SetLives(2);  // regrown
  EXPECT_EQ(Clip(full->skeletonAnimation), "End_only_flowers");
  StepFor(0.55);
  EXPECT_EQ(Clip(full->skeletonAnimation), "Idle");

  // A tap picks its clip by the lives on display and then falls back to that state's idle, so both
  // bushes are tapped: this one shows 2, the other 1.
  full->Select();
  EXPECT_EQ(Clip(full->skeletonAnimation), "Tap_without_fower2");
  StepFor(0.45);
  EXPECT_EQ(Clip(full->skeletonAnimation), "Idle");
  flowering->Select();
  EXPECT_EQ(Clip(flowering->skeletonAnimation), "Tap_with_fower");
  StepFor(0.45);
  EXPECT_EQ(Clip(flowering->skeletonAnimation), "Idle2");
}

TEST_F(ObstacleViewTest, ADyingBushPlaysItsEndForOneSecondAfterItsViewIsGoneAndIgnoresAlpha) {
  Draw({"W1 *"});
  auto* bush = View<BushView>(0, 0);
  // These references outlive the objects they point to and read as null once those are destroyed.
  // The raw bush pointer must not be used after the view is gone.
  engine::Ref<engine::SkeletonAnimation> skeleton = bush->skeletonAnimation;
  engine::Ref<BushView> view(bush);
  board.HitItem(*field, Item(0, 0), 0, 0.3f);
  Step();
  ASSERT_TRUE(skeleton.Get());
  EXPECT_EQ(Clip(skeleton), "End_all");
  // Still under the view, the animation would be destroyed together with it after half a second,
  // before its own second was over.
  EXPECT_EQ(skeleton->GetComponentInParent<BushView>(), nullptr) << "the end animation left the view";
  float a = skeleton->alpha();
  // Done while the view still exists. A fade reaching it now must not dim the end animation.
  bush->SetAlpha(0.1f);
  EXPECT_FLOAT_EQ(skeleton->alpha(), a) << "a bush with no lives shown ignores alpha";
  Mark();
  RunTo(0.6);
  EXPECT_FALSE(view.Get()) << "the view went after its 0.5 s";
  EXPECT_TRUE(skeleton.Get());
  RunTo(0.98);
  EXPECT_TRUE(skeleton.Get());
  RunTo(1.02);
  EXPECT_FALSE(skeleton.Get()) << "and the end animation 1 s after the death";
}

// ---- Mushroom -------------------------------------------------------------------------------

TEST_F(ObstacleViewTest, AMushroomSortsByXPlusYAndTakesItsIdleAfterItsHitAnimation) {
  Draw({"* * * *",
        "* * * *",
        "* M2 * *"});
  auto* flower = View<FlowerView>(1, 2);
  ASSERT_TRUE(flower);
  // The record's coordinates start at 1 while the drawing's start at 0, so column 1, row 2 is x 2,
  // y 3. The sum of 5 is the expected sorting order.
  ASSERT_EQ(Item(1, 2)->cellData->x + Item(1, 2)->cellData->y, 2 + 3);
  EXPECT_EQ(flower->meshRenderer->sortingOrder, 5);

  flower->livesComponent->SetLives(1);
  EXPECT_EQ(Clip(flower->skeletonAnimation), "Flower_Tap_2");
  StepFor(0.55);
  EXPECT_EQ(Clip(flower->skeletonAnimation), "Flower_idle");
  flower->Select();
  // A tap may play either of two clips, so the test accepts both.
  const std::string& tap = Clip(flower->skeletonAnimation);
  EXPECT_TRUE(tap == "Flower_Tap_3" || tap == "Flower_Tap_3_1") << tap;
}

// ---- Flask ----------------------------------------------------------------------------------

TEST_F(ObstacleViewTest, AFlaskStartsWithTwoLivesUnlessItCameThroughAPortal) {
  Draw({"F *"});
  EXPECT_EQ(Item(0, 0)->lives, 2) << "the first initialisation always gives 2";
  auto* flask = View<FlaskView>(0, 0);
  ASSERT_TRUE(flask);
  EXPECT_TRUE(flask->initiated);
  // Lowered by hand before the second Init. Another reset to 2 would undo the damage whenever a
  // view is initialised again.
  Item(0, 0)->lives = 1;
  flask->Init(Item(0, 0));
  EXPECT_EQ(Item(0, 0)->lives, 1) << "only the first initialisation";

  ItemData* copy = field->fieldData->Make<ItemData>(GameItem::Flask, ItemColor::None);
  // Has to be set before Init, since that is where a new flask is given its two lives.
  copy->teleported = true;
  copy->lives = 1;
  // This view belongs to no cell of the board, so the test destroys its object itself at the end.
  engine::GameObject* go = field->InstantiateItemView(GameItem::Flask, field->transform())->gameObject();
  auto* traveller = go->GetComponent<FlaskView>();
  traveller->Init(copy);
  EXPECT_EQ(copy->lives, 1) << "a flask through a portal keeps its lives";
  // Raising the display from 1 to 2 changes the record too, so the display and the record cannot
  // be set apart on a flask.
  traveller->livesComponent->SetLives(2);
  EXPECT_EQ(copy->lives, 2) << "its display writes the record";
  engine::Destroy(go);
}

TEST_F(ObstacleViewTest, AFlaskFillsWithItsColourAfterTheDelayThenIdlesInIt) {
  Draw({"F *"});
  auto* flask = View<FlaskView>(0, 0);
  ASSERT_TRUE(flask);
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Idle/Idle_empty");
  flask->StartSwipe(false);
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Idle/Idle_empty") << "an empty flask has no swap animation";
  flask->EndSwipe();
  flask->Select();
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Tap/Tap_empty");

  // The call below takes only a delay, so the colour has to be in the record before it.
  Item(0, 0)->itemColor = ItemColor::Violet;
  Mark();
  flask->SetColorWithDelay(0.3f);
  RunTo(0.29);
  EXPECT_NE(Clip(flask->skeletonAnimation), "Start/Start_purpur");
  RunTo(0.31);
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Start/Start_purpur");
  // Long enough for the filling clip to end and hand over to the idle of the same colour.
  StepFor(0.65);
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Idle/Idle_purpur");
  EXPECT_TRUE(flask->skeletonAnimation->GetCurrent(0)->loop) << "a coloured idle loops";
  // Goes straight to the coloured idle. Called on a flask already filled, it must not start the
  // filling clip again.
  flask->SetColorImmediately();
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Idle/Idle_purpur");
}

// ---- Polaroid -------------------------------------------------------------------------------

class PolaroidViewTest : public ObstacleViewTest {
 protected:
  void SetUp() override {
    ObstacleViewTest::SetUp();
    // Installed before a test draws its board, because a polaroid asks for its goal when it first
    // appears and closes if there is none.
    board.hitHooks = &goal;
    board.hitObserver = &goal;
    IGoalFlights::SetInstance(&flights);
  }
  void TearDown() override {
    // The flights member is destroyed with the fixture, so the global pointer must let go of it
    // first.
    IGoalFlights::SetInstance(nullptr);
    ObstacleViewTest::TearDown();
  }
  PolaroidGoal goal;
  PhotoFlights flights;
};

TEST_F(PolaroidViewTest, AHitTakesAPhotoAfterItsDelayThatFlies03SecondsLaterAndTheLastOneClosesEveryCamera) {
  // Set before Draw, or both cameras would start closed.
  goal.left = 2;
  Draw({"O * O"});
  auto* first = View<PolaroidView>(0, 0);
  auto* second = View<PolaroidView>(2, 0);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Clip(first->skeletonAnimation), "2_idle");
  EXPECT_FLOAT_EQ(first->skeletonAnimation->GetCurrent(0)->timeScale, 0) << "held on its first frame";
  // The order falls as the cell index rises, so a camera in an earlier cell is drawn over one in a
  // later cell.
  EXPECT_EQ(first->meshRenderer->sortingOrder, 500 - Item(0, 0)->cellData->index);

  board.HitItem(*field, Item(0, 0), 0.2f, 0.3f);
  // The photo starts at the hit's delay of 0.2 s and flies 0.3 s later, at 0.5 s. The samples at
  // 0.19 and 0.21 and those at 0.49 and 0.52 bracket these two moments.
  RunTo(0.19);
  EXPECT_FALSE(first->photoCreating);
  RunTo(0.21);
  EXPECT_TRUE(first->photoCreating);
  EXPECT_EQ(Clip(first->skeletonAnimation), "3_start_foto_1");
  first->Select();
  EXPECT_EQ(Clip(first->skeletonAnimation), "3_start_foto_1") << "no tap while a photo is taken";
  // One photo is still wanted after this hit, so it is not marked as the last.
  EXPECT_FALSE(first->lastPhoto);
  RunTo(0.49);
  EXPECT_TRUE(flights.flown.empty());
  RunTo(0.52);
  ASSERT_EQ(flights.flown.size(), 1u);
  const GoalFlight& photo = flights.flown[0].first;
  engine::Vector3 p = first->transform()->position();
  // The picture leaves from a point slightly below the middle of the camera, not from the view's
  // own position.
  EXPECT_NEAR(photo.start.x, p.x - 0.014f, 1e-4f);
  EXPECT_NEAR(photo.start.y, p.y - 0.332f, 1e-4f);
  EXPECT_EQ(photo.pictureTemplate, GameConfiguration::Get()->shadowPolaroidGoal);
  EXPECT_FALSE(first->photoCreating);
  EXPECT_EQ(Clip(first->skeletonAnimation), "2_idle");

  // The last photo: every polaroid closes 0.3 s after the hit's delay.
  Mark();
  board.HitItem(*field, Item(2, 0), 0.1f, 0.3f);
  // The hit's delay of 0.1 s has not passed, so the photo may still be waiting to start. Either
  // state shows that the hit was accepted.
  EXPECT_TRUE(second->lastPhoto || second->IsInvoking("StartPhotoCreating"));
  // The cameras close at 0.1 + 0.3 = 0.4 s, so they are open at 0.38 and closed at 0.42. The first
  // one closes as well, though this hit was on the other.
  RunTo(0.38);
  EXPECT_FALSE(first->closed);
  RunTo(0.42);
  EXPECT_TRUE(first->closed);
  EXPECT_TRUE(second->closed);
  EXPECT_TRUE(second->lastPhoto);
  EXPECT_EQ(Clip(first->skeletonAnimation), "4_diafragma_close");
  // The second camera took a photo and would return to its idle afterwards. By now that return
  // would have happened, so closing has to win over it.
  RunTo(0.5);
  EXPECT_EQ(Clip(second->skeletonAnimation), "4_diafragma_close") << "its own photo's idle does not reopen it";
  first->Select();
  first->SetShineView();
  EXPECT_EQ(Clip(first->skeletonAnimation), "4_diafragma_close") << "a closed camera ignores taps and shines";
}

TEST_F(PolaroidViewTest, APolaroidOnABoardWithoutItsGoalIsClosedFromTheStart) {
  goal.left = 0;
  Draw({"O *"});
  auto* polaroid = View<PolaroidView>(0, 0);
  ASSERT_TRUE(polaroid);
  EXPECT_TRUE(polaroid->closed);
  EXPECT_EQ(Clip(polaroid->skeletonAnimation), "4_diafragma_close");
}

// ---- Cloud ----------------------------------------------------------------------------------

TEST_F(ObstacleViewTest, ACloudAtOneLifeNeverShowsMoreThan08AndBouncesForTheSelectTimeWhenAPieceFallsOnIt) {
  Draw({"r/L1 g/L2"});
  auto* thin = dynamic_cast<CloudView*>(Cell(0, 0)->cloud->itemView.Get());
  auto* thick = dynamic_cast<CloudView*>(Cell(1, 0)->cloud->itemView.Get());
  ASSERT_TRUE(thin && thick);
  // Reads the alpha actually drawn, taken from the first sprite, in contrast to Alpha(), which
  // returns the value that was set.
  const auto& sprite = [](CloudView* v) { return v->sprites.front()->color.a; };
  // Both values lie above the cap. The thin cloud is drawn at 0.8 for either, the thick one at the
  // value itself, and the cap never changes what is stored.
  for (float a : {1.0f, 0.81f}) {
    thin->SetAlpha(a);
    thick->SetAlpha(a);
    EXPECT_FLOAT_EQ(sprite(thin), 0.8f) << a;
    EXPECT_FLOAT_EQ(sprite(thick), a) << a;
    EXPECT_FLOAT_EQ(thin->Alpha(), a) << "the stored value";
  }
  thin->SetAlpha(0.8f);
  EXPECT_FLOAT_EQ(sprite(thin), 0.8f);
  // Below the cap the value passes through unchanged, so a fade still works on a thin cloud.
  thin->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(sprite(thin), 0.5f);

  CloudBounceComponent* bounce = thick->bounce.Get();
  ASSERT_TRUE(bounce);
  // Raises the cell view's event, and the cloud's bounce component starts because it listens to
  // it.
  Cell(1, 0)->cellView->ItemFallingOnCellView();
  EXPECT_TRUE(bounce->animated);
  float time = GameConfiguration::Get()->SelectScaleTime;
  Mark();
  RunTo(time - 0.01);
  EXPECT_TRUE(bounce->animated) << "still bouncing just before the select time";
  // Progress is the share of the select time that has passed, running evenly from 0 to 1.
  EXPECT_NEAR(bounce->progress, (time - 0.01f) / time, 1e-3f);
  RunTo(time + 0.01);
  EXPECT_FALSE(bounce->animated);
  EXPECT_FLOAT_EQ(bounce->transform()->localScale.x, 1);

  // The cell view outlives the cloud. The bounce must take its handler off the event when it is
  // destroyed, or the next falling piece would call into an object that is gone.
  engine::Ref<CellView> cell = Cell(1, 0)->cellView;
  engine::Destroy(thick->gameObject());
  Step();
  cell->ItemFallingOnCellView();  // nobody listens any more
  EXPECT_FALSE(cell->onItemStartFalling);
}

// ---- Blockers -------------------------------------------------------------------------------

TEST_F(ObstacleViewTest, BlockersSortRightAndUpOnTopAndAnArmedDishTakesNoHitsAndShowsItsSparksFrom09) {
  struct Case {
    int x, y;
    engine::Vector3 world;
    bool inverse;
    int order;
  };
  // Without the inverse flag the order is the grid's x minus y: 3 - 5 = -2. With it the world
  // position counts, each part cut toward zero: 2.7 and -1.4 give 2 - (-1) = 3, and -0.9 and 0.9
  // give 0.
  for (Case c : {Case{3, 5, {0, 0, 0}, false, -2}, Case{0, 0, {2.7f, -1.4f, 0}, true, 3},
                 Case{0, 0, {-0.9f, 0.9f, 0}, true, 0}, Case{0, 0, {-1.2f, 2.5f, 0}, true, -3}})
    EXPECT_EQ(BlockerView::SortingOrder(c.x, c.y, c.world, c.inverse), c.order) << c.x << "," << c.y;

  Draw({"* * *",
        "* X *"});
  auto* box = View<BoxView>(1, 1);
  ASSERT_TRUE(box);
  // The box is drawn in column 1, row 1, which is x 2, y 2 in the record, so the difference is 0.
  EXPECT_EQ(box->meshRenderer->sortingOrder, 2 - 2);

  // A dish display at one life keeps the dish's wave guard up every frame.
  auto* dish = engine::GameObject::Create("Dish", Cell(0, 0)->cellView->transform())->AddComponent<DishView>();
  dish->gameObject()->AddComponent<engine::SpriteRenderer>();  // what its alpha is read from
  auto* display = dish->gameObject()->AddComponent<LivesComponent>();
  ItemData* record = field->fieldData->Make<ItemData>(GameItem::Dish, ItemColor::None);
  record->cellData = Cell(0, 0);
  record->lives = 2;
  dish->Init(record);
  // With two lives the guard is down after these 40 frames. The same number of frames at one life
  // is the comparison.
  Step(40);
  EXPECT_FALSE(dish->damageReceived);
  display->SetLives(1);
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_TRUE(dish->damageReceived) << "set again every frame";
  EXPECT_FALSE(dish->Interactable());

  // Its particles follow its visibility, switching at 0.9.
  for (int i = 0; i < 2; ++i) dish->particles.emplace_back(engine::GameObject::Create("Sparks", dish->transform()));
  // Both tests need the two particle objects to agree, so a half-switched pair fails whichever
  // state is expected.
  auto on = [dish] { return dish->particles[0]->activeSelf() && dish->particles[1]->activeSelf(); };
  auto off = [dish] { return !dish->particles[0]->activeSelf() && !dish->particles[1]->activeSelf(); };
  ItemView::SetFieldAppearanceComplete(false);  // the field fades: alphas stay as set
  // The values alternate between the two sides of 0.9, so every step after the first has to switch
  // the particles over. The value 0.9 itself counts as visible.
  for (auto [a, shown] : {std::pair{0.89f, false}, std::pair{0.9f, true}, std::pair{0.5f, false}, std::pair{1.0f, true}}) {
    dish->SetAlpha(a);
    dish->Update();
    EXPECT_TRUE(shown ? on() : off()) << a;
  }
  ItemView::SetFieldAppearanceComplete(true);
  engine::Destroy(dish->gameObject());
}

TEST_F(ObstacleViewTest, LogsShowAConnectorTowardThePreviousLogOfTheirRow) {
  // The row's first log has nothing before it and shows no connector. In the column the lower log
  // is the start, so there the upper one carries it.
  Draw({"H H H *",
        "* V * *",
        "* V * *"});
  auto connector = [this](int c, int r) { return View<LogView>(c, r)->logTransition->TransitionVisible(); };
  EXPECT_FALSE(connector(0, 0));
  EXPECT_TRUE(connector(1, 0));
  EXPECT_TRUE(connector(2, 0));
  EXPECT_TRUE(connector(1, 1)) << "a standing log joins the one below it";
  EXPECT_FALSE(connector(1, 2));

  ItemData* middle = Item(1, 0);
  field->KillItem(middle, 0, 0.3f, true);
  Step();
  // The connector belongs to the later log of a pair, so the death of the middle one changes its
  // right neighbour. The first log had none to lose.
  EXPECT_FALSE(connector(2, 0)) << "the log after a dead one stands alone";
  EXPECT_FALSE(connector(0, 0));
}

// ---- Honey burst ----------------------------------------------------------------------------

TEST_F(ObstacleViewTest, SpilledJellyStaysHiddenUntilTheBurstEndsAndOneBurstRevealsOnce) {
  // Boxes stand left, right and below, so the chip above is the one neighbour that takes honey.
  Draw({"* r *",
        "X E X",
        "* X *"});
  CellData* barrel = Cell(1, 1);
  board.HitItem(*field, barrel->itemData, 0.2f, 0.3f);
  ASSERT_TRUE(barrel->jelly);
  // Also false when the cell has no jelly or no view, so the jelly's existence is asserted before
  // hidden is expected.
  auto shown = [](CellData* c) { return c->jelly && c->jelly->itemView && c->jelly->itemView->gameObject()->activeSelf(); };
  // The record is already in the cell while its view's object is inactive. Rules that look at the
  // data see the honey before the player does.
  EXPECT_FALSE(shown(barrel)) << "hidden from the start";
  RunTo(0.21);
  ASSERT_TRUE(Cell(1, 0)->jelly);
  EXPECT_FALSE(shown(Cell(1, 0)));
  auto* burst = field->GetComponentInChildren<BarrelOfHoneyAnimation>();
  ASSERT_TRUE(burst) << "the burst of code 1000";
  engine::Ref<engine::GameObject> burstObject(burst->gameObject());
  // The burst's clip raises its end 0.6 s after it starts.
  StepFor(0.55);
  EXPECT_FALSE(shown(barrel));
  StepFor(0.1);
  EXPECT_TRUE(shown(barrel));
  EXPECT_TRUE(shown(Cell(1, 0)));
  Step();
  EXPECT_FALSE(burstObject.Get()) << "gone once it revealed";

  // A second end event reveals nothing again.
  int reveals = 0;
  auto* again = field->gameObject()->AddComponent<BarrelOfHoneyAnimation>();
  again->Init([&reveals] { ++reveals; });
  again->EndAnimation();
  again->EndAnimation();
  EXPECT_EQ(reveals, 1);
  engine::Destroy(again);
}

TEST_F(ObstacleViewTest, ABurstThatNeverRaisesItsEndStillRevealsAfterItsFallbackTime) {
  Draw({"r"});
  int reveals = 0;
  auto* burst = field->gameObject()->AddComponent<BarrelOfHoneyAnimation>();
  // Set before Init, since the waiting time starts there. Nothing raises the end event in this
  // test, so the fallback alone does the reveal.
  burst->fallbackTime = 1.5f;
  Mark();
  burst->Init([&reveals] { ++reveals; });
  RunTo(1.49);
  EXPECT_EQ(reveals, 0);
  RunTo(1.51);
  EXPECT_EQ(reveals, 1);
  // An end event arriving after the fallback must not reveal a second time.
  burst->EndAnimation();
  EXPECT_EQ(reveals, 1);
}

// ---- Deaths from the templates --------------------------------------------------------------

TEST_F(ObstacleViewTest, TheTemplatesDeathsAChipBurstsAfter015SecondsABoxABarrelAndAWallGoAtOnce) {
  Draw({"r X E g"}, WallRight(2, 0));
  WallData* wall = WallAt(2, 0, 3, 0);
  ASSERT_TRUE(wall && wall->wallView.Get());
  // The views are held through references because these read as null after destruction, which is
  // how the checks below see who is gone.
  engine::Ref<WallView> wallView(wall->wallView.Get());
  engine::Ref<ItemView> chip(Item(0, 0)->itemView.Get());
  engine::Ref<ItemView> box(Item(1, 0)->itemView.Get());
  engine::Ref<ItemView> barrel(Item(2, 0)->itemView.Get());
  ASSERT_TRUE(chip->GetComponent<ColorChipDieDeformation>());
  // Die is called on the views directly, so no hit rule and no hit delay takes part in the timing.
  chip->Die();
  box->Die();
  barrel->Die();
  wallView->Die();
  Step();
  EXPECT_FALSE(box.Get());
  EXPECT_FALSE(barrel.Get());
  EXPECT_FALSE(wallView.Get());
  // The chip began to die one frame, about 0.017 s, before this mark. The margin of 0.02 s covers
  // that frame on the early check.
  Mark();
  RunTo(P().colorChipParticlesDelay - 0.02);
  EXPECT_TRUE(chip.Get()) << "it shrinks first";
  RunTo(P().colorChipParticlesDelay + 0.02);
  EXPECT_FALSE(chip.Get()) << "then it is its particles";
}

TEST_F(ObstacleViewTest, IceShinesByItsLivesAndShowsNoGlintsUnderAShutterOrWhileFaded) {
  Draw({"r/I2 g/I1 b/I1U1"});
  auto ice = [this](int c) { return dynamic_cast<IceView*>(Cell(c, 0)->ice->itemView.Get()); };
  ASSERT_TRUE(ice(0) && ice(1) && ice(2));
  // The shine at index i belongs to i + 1 lives: index 0 is for one life, index 1 for two.
  auto shine = [&](int c, int i) { return ice(c)->shineParticles[static_cast<size_t>(i)]->activeSelf(); };
  EXPECT_FALSE(shine(0, 0));
  EXPECT_TRUE(shine(0, 1)) << "two lives: the second shine only";
  EXPECT_TRUE(shine(1, 0));
  EXPECT_FALSE(shine(1, 1));

  auto glints = [&](int c) { return ice(c)->blicks[0]->enabled() && ice(c)->blicks[1]->enabled(); };
  EXPECT_TRUE(glints(0));
  ASSERT_TRUE(Cell(2, 0)->IsShutter());
  // Checked one by one and not as the opposite of glints, which would already be satisfied with a
  // single glint switched off.
  EXPECT_FALSE(ice(2)->blicks[0]->enabled() || ice(2)->blicks[1]->enabled()) << "under a shutter";
  ItemView::SetFieldAppearanceComplete(false);  // the field fades in: alphas stay as set
  ice(0)->SetAlpha(0.89f);
  // Called directly so that the new alpha is applied at once, without running a frame of the whole
  // board.
  ice(0)->Update();
  EXPECT_FALSE(ice(0)->blicks[0]->enabled()) << "below 0.9";
  ice(0)->SetAlpha(0.9f);
  ice(0)->Update();
  EXPECT_TRUE(glints(0)) << "at 0.9";
  ItemView::SetFieldAppearanceComplete(true);

  ice(0)->livesComponent->SetLives(1);
  // The shines are switched over when the display changes to one life; the check waits one step
  // for it.
  Step();
  EXPECT_TRUE(shine(0, 0));
  EXPECT_FALSE(shine(0, 1));
}

TEST_F(ObstacleViewTest, AFlaskMovedByTheReshuffleShowsItsColourWithoutFilling) {
  Draw({"F *"});
  auto* flask = View<FlaskView>(0, 0);
  ASSERT_TRUE(flask);
  // The record gets its colour first. The view still shows an empty flask and has to catch up
  // during the move.
  Item(0, 0)->itemColor = ItemColor::Red;
  ShuffleController::MoveToCell(*flask);
  bool filled = false;
  // Looks at each of the 60 frames, because the filling clip also ends in the red idle: the last
  // state alone could not tell whether it had played.
  for (int i = 0; i < 60; ++i) {
    Step();
    filled = filled || Clip(flask->skeletonAnimation) == "Start/Start_red";
  }
  EXPECT_FALSE(filled);
  EXPECT_EQ(Clip(flask->skeletonAnimation), "Idle/Idle_red");
}
