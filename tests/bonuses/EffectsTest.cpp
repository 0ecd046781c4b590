// Blast effects: the rocket halves stop past their box, the rocket grows before its halves
// fly (a cross's halves sit apart), the circle's size, the lens ripple's growth and end.
#include "BonusBoardFixture.h"
#include "match/live/CellView.h"
#include "shell/GameConfiguration.h"
#include "field/GameParameters.h"
#include "match/bonuses/ColorBombActivator.h"
#include "engine/core/Scene.h"
#include "match/bonuses/BombEffect.h"
#include "match/bonuses/FishEyeEffect.h"
#include "match/bonuses/LineEffect.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The scene's root objects made from the template `templateName` (an instance carries the
// template's name, the part after the folder).
std::vector<engine::GameObject*> Instances(const std::string& templateName) {
  // A name without a folder works too: rfind then gives npos, npos + 1 wraps to 0, and substr
  // keeps the whole string.
  std::string name = templateName.substr(templateName.rfind('/') + 1);
  std::vector<engine::GameObject*> out;
  // Looks at root objects alone, so an instance hung under a parent is not counted. The list keeps
  // the scene's root order, which the colour bomb test relies on when it takes the second bolt by
  // index.
  for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
    if (go->name == name) out.push_back(go);
  return out;
}
}  // namespace

TEST(LineEffectMove, AHalfHasPassedItsBoxOnlyBeyondItInItsDirection) {
  // In each case only the coordinate along the direction differs from the box, and standing
  // exactly on the box does not count as passed. Flying right, x = 2 is false and 2.01 true;
  // flying left, the sign turns and 1.99 is the passed side.
  const engine::Vector3 box{2, 2, 0};
  struct Case {
    engine::Vector3 direction, position;
    bool passed;
  } cases[] = {
      {{1, 0, 0}, {2, 2, 0}, false},     {{1, 0, 0}, {2.01f, 2, 0}, true},  {{-1, 0, 0}, {2, 2, 0}, false},
      {{-1, 0, 0}, {1.99f, 2, 0}, true}, {{0, 1, 0}, {2, 2.01f, 0}, true},  {{0, 1, 0}, {2, 1.99f, 0}, false},
      {{0, -1, 0}, {2, 1.99f, 0}, true}, {{0, -1, 0}, {2, 2, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LineEffectMoveComponent::Passed(c.position, c.direction, box), c.passed)
        << c.direction.x << "," << c.direction.y << " at " << c.position.x << "," << c.position.y;
}

TEST_F(BonusBoardTest, ARocketHalfStopsOnceItPassesItsBoxAndHidesItself) {
  // `At` takes picture coordinates from 0, while `CellWorld` and the recorder use field
  // coordinates, one higher on both axes. The box drawn at (2, 0) is therefore the cell at (3, 1)
  // below.
  GameField* f = BuildAscii({"..#.."});
  engine::GameObject* half = engine::GameObject::Create("half");
  auto* move = half->AddComponent<LineEffectMoveComponent>();
  engine::GameObject* sprite = engine::GameObject::Create("sprite", half->transform());
  auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
  // The half starts two cells left of the box. No `moveDirection` is given, so the test also
  // depends on the component's default pointing right.
  half->transform()->SetPosition(CellWorld(f, 1, 1));
  move->blockCell = At(f, 2, 0);
  const float boxX = CellWorld(f, 3, 1).x;
  // The cap of 60 frames, one second, ends the loop even for a half that never stops; the check
  // after it then fails instead of the test hanging.
  for (int i = 0; i < 60 && move->enabled(); ++i) Step();
  EXPECT_FALSE(move->enabled());
  EXPECT_FALSE(renderer->enabled());
  float x = half->transform()->position().x;
  EXPECT_GT(x, boxX);
  // Passing is noticed once a frame, so the half may overshoot the box by up to one frame of
  // travel, the speed divided by 60. The extra 1e-3 absorbs float rounding.
  EXPECT_LE(x, boxX + GameParameters::Instance().rocketSpeed / 60 + 1e-3);
  Step(5);
  EXPECT_FLOAT_EQ(half->transform()->position().x, x) << "a stopped half stays";
}

TEST_F(BonusBoardTest, ARocketGrowsThenLetsItsHalvesFlyAndACrossSetsThemApart) {
  BuildAscii({"."});
  engine::GameObject* root = engine::GameObject::Create("rocket");
  auto* effect = root->AddComponent<LineEffect>();
  LineEffectMoveComponent* halves[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* h = engine::GameObject::Create(i ? "second" : "first", root->transform());
    halves[i] = h->AddComponent<LineEffectMoveComponent>();
    // Both halves start switched off, so finding them enabled later proves that the growth's end
    // released them.
    halves[i]->SetEnabled(false);
    halves[i]->moveDirection = {i ? 1.0f : -1.0f, 0, 0};
  }
  effect->firstLineMove = halves[0];
  effect->secondLineMove = halves[1];
  effect->OverridePositionsForCross();
  EXPECT_NEAR(halves[0]->transform()->localPosition.x, -0.075f, 1e-5);
  EXPECT_NEAR(halves[1]->transform()->localPosition.x, 0.075f, 1e-5);
  // Counts the growth in frames of 1/60 s. The first check falls about two frames before its end
  // and the next, four frames later, about two after, so rounding by a frame either way does not
  // matter.
  const float growFrames = GameParameters::Instance().lineEffectScaleTime * 60;
  Step(static_cast<int>(growFrames) - 2);
  EXPECT_FALSE(halves[0]->enabled()) << "still growing";
  EXPECT_TRUE(root->GetComponent<LineEffect>());
  Step(4);
  EXPECT_FALSE(root->GetComponent<LineEffect>()) << "the grown rocket drops its growth";
  EXPECT_TRUE(halves[0]->enabled() && halves[1]->enabled());
}

TEST_F(BonusBoardTest, TheExplosionCircleScalesWithTheRadiusAndTheRippleGrowsThenGoes) {
  BuildAscii({"."});
  engine::GameObject* circle = engine::GameObject::Create("circle");
  // The scale is the radius over 2.4, so 1.2 gives 0.5. No `scaleTransform` is assigned here and
  // the component's own object takes the scale; the shipped template, checked further down, names
  // a separate part.
  circle->AddComponent<BombEffect>()->SetRadius(1.2f);
  EXPECT_FLOAT_EQ(circle->transform()->localScale.x, 0.5f) << "drawn for 2.4";

  engine::GameObject* ripple = engine::GameObject::Create("ripple");
  auto* fishEye = ripple->AddComponent<FishEyeEffect>();
  // The ripple destroys its own object, so the test holds it by a Ref, which reads null
  // afterwards; the raw `ripple` pointer must not be used past that point.
  engine::Ref<engine::GameObject> alive(ripple);
  // The first argument is the full scale: halfway through, the ripple is expected near 1. The wide
  // tolerance of 0.2 covers the late start. In all 33 frames pass, 0.55 s, well beyond the 0.4 s
  // it lives.
  fishEye->Activate(2, 0);
  EXPECT_FLOAT_EQ(ripple->transform()->localScale.x, 0);
  Step(13);  // about half of 0.4 s after the delayed start
  ASSERT_TRUE(alive.Get());
  EXPECT_NEAR(ripple->transform()->localScale.x, 1, 0.2);
  Step(20);
  EXPECT_FALSE(alive.Get()) << "gone after its time";
}

// The shipped configuration names the blast templates; fired pieces show them and they go at
// their end times.
TEST_F(BonusBoardTest, AFiredLineShowsTheConfiguredRocketStoppingAtItsBoxUntilTwoSecondsLater) {
  auto config = GameConfiguration::Get();
  ASSERT_FALSE(config->lineEffectHorizontal.empty());
  GameField* f = BuildAscii({".#H..",
                             "....."});
  const double fired = Now();
  Fire(f, 2, 0);
  // Read with no Step after the fire, so the rocket has to be created within the call itself and
  // not on a later frame.
  auto rockets = Instances(config->lineEffectHorizontal);
  ASSERT_EQ(rockets.size(), 1u);
  engine::Ref<engine::GameObject> rocket(rockets[0]);
  EXPECT_NEAR(rocket->transform()->position().x, CellWorld(f, 3, 1).x, 1e-4);
  auto* first = rocket->transform()->Find("First")->gameObject()->GetComponent<LineEffectMoveComponent>();
  auto* second = rocket->transform()->Find("Second")->gameObject()->GetComponent<LineEffectMoveComponent>();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->blockCell, At(f, 1, 0)) << "the left half ends at the box";
  EXPECT_EQ(second->blockCell, nullptr) << "the right half flies off the field";
  EXPECT_TRUE(Instances(config->lineEffectVertical).empty());
  Step(30);
  EXPECT_FALSE(first->enabled()) << "stopped past the box";
  EXPECT_EQ(Instances(config->rocketBrokenEffect).size(), 1u) << "with a burst there";
  while (Now() < fired + 2 - 3 * kHalfFrame) Step();
  EXPECT_TRUE(rocket.Get()) << "a frame before 2 s";
  // The loop above ends between half a frame and one and a half frames before the 2 s mark, and
  // three more frames land beyond it. The lifetime is thus pinned from both sides without needing
  // an exact frame.
  Step(3);
  EXPECT_FALSE(rocket.Get()) << "just after 2 s";
}

TEST_F(BonusBoardTest, AFiredBombShowsTheConfiguredCircleAtItsRadiusAndARippleThatEachGoAtTheirEnd) {
  auto config = GameConfiguration::Get();
  ASSERT_FALSE(config->newBombEffect.empty());
  ASSERT_FALSE(config->fishEyeEffect.empty());
  GameField* f = BuildAscii({".....",
                             "..b..",
                             "....."});
  const double fired = Now();
  Fire(f, 2, 1);
  auto circles = Instances(config->newBombEffect);
  auto ripples = Instances(config->fishEyeEffect);
  ASSERT_EQ(circles.size(), 1u);
  ASSERT_EQ(ripples.size(), 1u);
  engine::Ref<engine::GameObject> circle(circles[0]), ripple(ripples[0]);
  EXPECT_NEAR(circle->transform()->position().x, CellWorld(f, 3, 2).x, 1e-4);
  auto* ring = circle->GetComponent<BombEffect>()->scaleTransform.Get();
  ASSERT_TRUE(ring) << "the template names the scaled part";
  EXPECT_FLOAT_EQ(ring->localScale.x, 1.5f / 2.4f) << "a Bomb's radius of 1.5";
  EXPECT_FLOAT_EQ(ripple->transform()->position().z, circle->transform()->position().z + 2);
  ASSERT_TRUE(ripple->GetComponent<FishEyeEffect>()->meshRenderer.Get());
  // Taken from the template, so retuning the ripple keeps the test valid as long as it ends before
  // the circle. With an `effectTime` beyond 2 s, the circle would be gone before the check that it
  // still shows.
  const float rippleTime = ripple->GetComponent<FishEyeEffect>()->effectTime;

  while (Now() < fired + rippleTime - 3 * kHalfFrame) Step();
  EXPECT_TRUE(ripple.Get()) << "a frame before its time";
  Step(3);
  EXPECT_FALSE(ripple.Get()) << "just after its time";
  while (Now() < fired + 2 - 3 * kHalfFrame) Step();
  EXPECT_TRUE(circle.Get()) << "a frame before 2 s";
  Step(3);
  EXPECT_FALSE(circle.Get()) << "just after 2 s";
}

TEST_F(BonusBoardTest, AColourBombSendsOneBoltPerTargetOneStepApartNoneToAKilledTargetEachGoneASecondAfterLanding) {
  const std::string bolt = GameConfiguration::Get()->colorBombParticlesEffect;
  ASSERT_FALSE(bolt.empty());
  GameField* f = BuildAscii({"C...."});
  const ItemColor colors[] = {ItemColor::Red, ItemColor::Green, ItemColor::Red, ItemColor::Red};
  // Red lands on picture cells 1, 3 and 4 and green on 2. The three targets the test counts on are
  // the red ones, nearest first.
  for (int x = 1; x <= 4; ++x) At(f, x, 0)->itemData->itemColor = colors[x - 1];
  f->fieldData->availableColors.colors = {{ItemColor::Red, 100}, {ItemColor::Green, 100}};
  ColorBombActivator* bomb = hub->ColorBomb();
  Fire(f, 0, 0);
  while (bomb->HitItems().empty()) Step();
  const double marked = Now();
  const GameParameters& p = GameParameters::Instance();
  // The third target (the farthest) dies before its bolt leaves.
  ItemData* last = At(f, 4, 0)->itemData;
  // Only the flag is set and the piece stays in its cell, so the bolt is held back by a look at
  // the target when it is due, not when the targets were chosen.
  last->killed = true;
  std::vector<size_t> counts;
  for (int step = 0; step < 3; ++step) {
    while (Now() < marked + step * p.colorBombEffectEachCellDelay + kHalfFrame) Step();
    counts.push_back(Instances(bolt).size());
  }
  last->killed = false;
  // The samples fall half a frame after each launch time. With all targets alive they would read
  // 1, 2, 3; the third stays at 2 because the last target is flagged as killed.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 2}));
  engine::Ref<engine::GameObject> second(Instances(bolt)[1]);
  // It reaches its target at the end of its flight, and goes 1 s later.
  const double lands = marked + p.colorBombEffectEachCellDelay + p.colorBombEffectFlyTime;
  while (Now() < lands + 2 * kHalfFrame) Step();
  // Field x 4 is picture cell 3, the second red one: the green piece at 2 takes no bolt and no
  // step in the timing.
  EXPECT_NEAR(second->transform()->position().x, CellWorld(f, 4, 1).x, 1e-3);
  while (Now() < lands + 1 - 3 * kHalfFrame) Step();
  EXPECT_TRUE(second.Get()) << "a frame before 1 s after landing";
  Step(3);
  EXPECT_FALSE(second.Get()) << "just after";
}
