// One-shot item animations: the colour bomb's pulse and tremble, the start bonus's grow-in and
// the bomb's burst.
#include "AsciiBoard.h"
#include "shell/GameConfiguration.h"
#include "match/views/BoardItemViews.h"
#include "match/views/SpecialDeformations.h"

namespace {
// Turns an angle read as 0 to 360 into a signed one, so that 355 becomes -5 and swings to either
// side can be compared.
float ZOf(engine::Transform* t) { return engine::Mathf::DeltaAngle(0, t->localEulerAngles().z); }
}  // namespace

// The same view serves all three frame times, so each round adds its own sprite and destroys it at
// the end. The deformation sits on the sprite but also resets its parent's scale: the 1.2 set here
// must be back at 1 after removal.
TEST_F(AsciiBoardTest, ATrembleRocksFiveDegreesEitherSideWhateverTheFrameTimeAndStraightensWhenRemoved) {
  Draw({"r g"});
  for (float dt : {1.0f / 60, 0.07f, 0.25f}) {
    SCOPED_TRACE(dt);
    ItemView* view = Item(0, 0)->itemView.Get();
    engine::GameObject* sprite = engine::GameObject::Create("Sprite", view->transform());
    auto* shake = sprite->AddComponent<ShakeRotationDeformation>();
    view->transform()->localScale = {1.2f, 1.2f, 1};
    Step();  // its first step comes the frame after it was added
    float lo = 0, hi = 0;
    for (int i = 0; i < 60; ++i) {
      Advance(dt);
      float z = ZOf(sprite->transform());
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
    // Frames end anywhere within a swing: the sampled ends come near 5 degrees, never past.
    EXPECT_LE(hi, 5 + 1e-3f);
    EXPECT_GE(lo, -5 - 1e-3f);
    EXPECT_GT(hi, 4);
    EXPECT_LT(lo, -4);
    // No frame is run before the checks that follow, so the rotation and scale must be restored
    // during the destruction itself.
    engine::Destroy(shake);
    EXPECT_NEAR(ZOf(sprite->transform()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(view->transform()->localScale.x, 1);
    engine::Destroy(sprite);
    Step();
  }
}

TEST_F(AsciiBoardTest, TheColourBombPulseFollowsItsCurveFor022SecondsAndCanStartAgain) {
  Draw({"r"});
  ItemView* view = Item(0, 0)->itemView.Get();
  auto* pulse = view->gameObject()->AddComponent<ColorBombDeformation>();
  const engine::AnimationCurve& curve = GameConfiguration::Get()->ItemColorBombScaleCurve;
  Step();
  for (int round = 0; round < 2; ++round) {
    pulse->Activate();
    Mark();
    RunTo(0.11);
    EXPECT_NEAR(view->transform()->localScale.x, curve.Evaluate(0), 1e-4f) << "the first frame shows t = 0";
    RunTo(0.22);
    EXPECT_NEAR(view->transform()->localScale.x, curve.Evaluate(0.5f), 1e-3f);
    EXPECT_TRUE(pulse->active);
    RunTo(0.33);
    EXPECT_FALSE(pulse->active) << "t reached 1 in this frame, which still shows it";
    EXPECT_NEAR(view->transform()->localScale.x, curve.Evaluate(1), 1e-3f);
  }
}

TEST_F(AsciiBoardTest, AStartBonusShowsNothingFor02SecondsAndMakesItsEffectOnce) {
  Draw({"r"});
  ItemView* view = Item(0, 0)->itemView.Get();
  auto* grow = view->gameObject()->AddComponent<SuperAppearanceDeformation>();
  Step();  // created; its timer starts at -0.2 s
  EXPECT_FLOAT_EQ(grow->timer, -0.2f + 1.0f / 60);
  Mark();
  // The timer stands at about -0.183 s here, and another 0.18 s brings it to about -0.003 s. It is
  // still negative, so the growth has not begun.
  RunTo(0.18);
  EXPECT_NEAR(grow->localScale.x, GameConfiguration::Get()->ItemSuperAppearanceScaleCurve.Evaluate(-0.01f), 1e-4f);
  EXPECT_FALSE(grow->effectCreated);
  // t = timer / 0.6 passes 0.4 once the timer passes 0.24 s.
  while (grow->timer <= 0.24f) Step();
  EXPECT_FALSE(grow->effectCreated) << "t is read before the frame advances it";
  Step();
  EXPECT_TRUE(grow->effectCreated);
}

TEST_F(AsciiBoardTest, ABombBurstsAtOnceButTheBombDeathOnAnotherKindDoesNothing) {
  Draw({"r g"});
  ItemView* bomb = Item(0, 0)->itemView.Get();
  // The kind is read from the item's record when Die is called, so changing it there is enough to
  // make this chip's view burst as a bomb.
  Item(0, 0)->gameItem = GameItem::Bomb;
  auto* burst = bomb->gameObject()->AddComponent<BombDieDeformation>();
  // A Ref tests false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<ItemView> bombRef(bomb);
  burst->Die();
  EXPECT_FALSE(bombRef) << "gone in the same frame";

  ItemView* chip = Item(1, 0)->itemView.Get();
  auto* other = chip->gameObject()->AddComponent<BombDieDeformation>();
  engine::Ref<ItemView> chipRef(chip);
  other->Die();
  // Half a second of frames gives a delayed burst or shrink time to appear before the view is
  // checked.
  Step(30);
  EXPECT_TRUE(chipRef);
  EXPECT_FLOAT_EQ(other->localScale.x, 1) << "no shrink either";
}

// Three chips die in the same frame under different settings: the first bursts after
// colorChipParticlesDelay, the second skips the shrink, and the third has its particles off and so
// is not destroyed by its death.
TEST_F(AsciiBoardTest, AChipBurstsAfterItsShrinkAtOnceWithoutDeformationAndNeverWithoutParticles) {
  Draw({"r g b"});
  const float shrink = GameParameters::Instance().colorChipParticlesDelay;
  std::vector<engine::Ref<ItemView>> views;
  for (int c = 0; c < 3; ++c) {
    auto* chip = dynamic_cast<ChipView*>(Item(c, 0)->itemView.Get());
    ASSERT_TRUE(chip) << "chips have a chip view";
    views.emplace_back(chip);
    chip->gameObject()->AddComponent<ColorChipDieDeformation>();
  }
  dynamic_cast<ChipView*>(views[1].Get())->noDeformationDie = true;
  dynamic_cast<ChipView*>(views[2].Get())->dieWithParticles = false;
  Step();
  Mark();
  for (auto& v : views) v->GetComponent<ColorChipDieDeformation>()->Die();
  EXPECT_TRUE(views[0]);
  EXPECT_FALSE(views[1]) << "no deformation: the burst is in the same frame";
  RunTo(shrink - 0.01);
  EXPECT_TRUE(views[0]);
  RunTo(shrink);
  EXPECT_FALSE(views[0]);
  RunTo(1);
  // Without particles the view outlives its death animation, with die still set. Whoever turns
  // dieWithParticles off has to remove the view by other means.
  ASSERT_TRUE(views[2]) << "only shrinks and fades";
  EXPECT_TRUE(views[2]->GetComponent<ColorChipDieDeformation>()->die);
}
