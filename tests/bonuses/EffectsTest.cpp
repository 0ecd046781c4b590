// Blast effects: the rocket halves stop past their box, the rocket grows before its halves
// fly (a cross's halves sit apart), the circle's size, the lens ripple's growth and end.
#include "BonusBoardFixture.h"
#include "board/CellView.h"
#include "board/GameParameters.h"
#include "bonuses/BombEffect.h"
#include "bonuses/FishEyeEffect.h"
#include "bonuses/LineEffect.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

TEST(LineEffectMove, AHalfHasPassedItsBoxOnlyBeyondItInItsDirection) {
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
  GameField* f = BuildAscii({"..#.."});
  engine::GameObject* half = engine::GameObject::Create("half");
  auto* move = half->AddComponent<LineEffectMoveComponent>();
  engine::GameObject* sprite = engine::GameObject::Create("sprite", half->transform());
  auto* renderer = sprite->AddComponent<engine::SpriteRenderer>();
  half->transform()->SetPosition(CellWorld(f, 1, 1));
  move->blockCell = At(f, 2, 0);
  const float boxX = CellWorld(f, 3, 1).x;
  for (int i = 0; i < 60 && move->enabled(); ++i) Step();
  EXPECT_FALSE(move->enabled());
  EXPECT_FALSE(renderer->enabled());
  float x = half->transform()->position().x;
  EXPECT_GT(x, boxX);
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
    halves[i]->SetEnabled(false);
    halves[i]->moveDirection = {i ? 1.0f : -1.0f, 0, 0};
  }
  effect->firstLineMove = halves[0];
  effect->secondLineMove = halves[1];
  effect->OverridePositionsForCross();
  EXPECT_NEAR(halves[0]->transform()->localPosition.x, -0.075f, 1e-5);
  EXPECT_NEAR(halves[1]->transform()->localPosition.x, 0.075f, 1e-5);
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
  circle->AddComponent<BombEffect>()->SetRadius(1.2f);
  EXPECT_FLOAT_EQ(circle->transform()->localScale.x, 0.5f) << "drawn for 2.4";

  engine::GameObject* ripple = engine::GameObject::Create("ripple");
  auto* fishEye = ripple->AddComponent<FishEyeEffect>();
  engine::Ref<engine::GameObject> alive(ripple);
  fishEye->Activate(2, 0);
  EXPECT_FLOAT_EQ(ripple->transform()->localScale.x, 0);
  Step(13);  // about half of 0.4 s after the delayed start
  ASSERT_TRUE(alive.Get());
  EXPECT_NEAR(ripple->transform()->localScale.x, 1, 0.2);
  Step(20);
  EXPECT_FALSE(alive.Get()) << "gone after its time";
}
