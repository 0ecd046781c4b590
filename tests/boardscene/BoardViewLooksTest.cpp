// The looks of the shutter, the bulbs and the bombs: the order and timing they keep.
#include <algorithm>
#include <cmath>

#include "BoardSceneFixture.h"
#include "field/BulbData.h"
#include "field/GameParameters.h"
#include "match/bonuses/BombBonus.h"
#include "match/views/BulbsView.h"
#include "match/views/LivesComponent.h"
#include "match/views/ShutterView.h"

namespace {
constexpr int kFps = 60;
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * kFps)); }
}  // namespace

class ViewLooksTest : public BoardSceneTest {
 protected:
  ShutterView* Shutter(int lives) {
    std::vector<std::vector<std::string>> rows(4, std::vector<std::string>(2));
    rows[0][0] = "shutter=\"" + std::to_string(lives) + "\"";
    field = Build(Level(rows), &recording);
    auto shutters = field->GetComponentsInChildren<ShutterView>(true);
    return shutters.empty() ? nullptr : shutters.front();
  }
  void LoseLife(ShutterView* s) {
    LivesComponent* l = s->livesComponent.Get();
    ASSERT_NE(l, nullptr);
    l->SetLives(l->Lives() - 1);
  }
  GameField* field = nullptr;
};

TEST_F(ViewLooksTest, AShutterOfThreeHasATilePerLifeAndItsBarUnderTheLast) {
  ShutterView* s = Shutter(3);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->shutterParts.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(s->shutterParts[static_cast<size_t>(i)]->transform()->localPosition.y, -0.5f - static_cast<float>(i));
  ASSERT_NE(s->container.Get(), nullptr);
  EXPECT_FLOAT_EQ(s->container->transform()->localPosition.y, ShutterView::kRestY);
  // Built at view-local -2.55, just under the lowest cell, and moved into the container.
  engine::Vector3 bar = s->bottom->transform()->position() - s->transform()->position();
  EXPECT_NEAR(bar.y, -2.55f, 1e-4f);
  EXPECT_EQ(s->bottom->transform()->parent(), s->container->transform());
}

// A loss swings the switch and squashes the blind, then rolls it up one cell: tile 0 leaves
// its mask behind and fades out of it. A tap while that runs does nothing; two losses close
// together roll on from wherever the blind is to the new rest.
TEST_F(ViewLooksTest, ALifeLostRollsTheBlindUpAndATapMeanwhileDoesNothing) {
  ShutterView* s = Shutter(3);
  ASSERT_NE(s, nullptr);
  Step(Frames(0.6f));
  LoseLife(s);
  Step(2);
  EXPECT_TRUE(s->Animating());
  EXPECT_TRUE(s->switchTween.IsActive());
  float before = s->container->transform()->localPosition.y;
  s->Select();  // ignored: the roll is under way
  EXPECT_FLOAT_EQ(s->container->transform()->localPosition.y, before);
  Step(Frames(ShutterView::kScaleTime + 0.05f));
  EXPECT_EQ(s->masks[0]->transform()->parent(), s->transform());  // left behind
  EXPECT_EQ(s->masks[1]->transform()->parent(), s->shutterParts[1]->transform());
  LoseLife(s);  // the second loss comes while the first still moves
  Step(Frames(ShutterView::kScaleTime + ShutterView::kMoveTime + 0.1f));
  EXPECT_FALSE(s->Animating());
  EXPECT_NEAR(s->container->transform()->localPosition.y, 2 + ShutterView::kRestY, 1e-4f);
  auto alpha = [](engine::GameObject* tile) {
    return tile->GetComponentInChildren<engine::SpriteRenderer>(true)->color.a;
  };
  EXPECT_NEAR(alpha(s->shutterParts[0].Get()), 0, 1e-4f);
  EXPECT_NEAR(alpha(s->shutterParts[1].Get()), 0, 1e-4f);
  EXPECT_NEAR(alpha(s->shutterParts[2].Get()), 1, 1e-4f);
  // Now a tap replays the pull and settles at the same place.
  s->Select();
  EXPECT_TRUE(s->Animating());
  Step(Frames(ShutterView::kScaleTime + ShutterView::kMoveTime + 0.1f));
  EXPECT_NEAR(s->container->transform()->localPosition.y, 2 + ShutterView::kRestY, 1e-4f);
}

// At 0 lives the switch folds in 0.35 s and, the roll done, the roller and bar drop away as a
// copy of their own that is gone 2 s later; the shadow fades.
TEST_F(ViewLooksTest, AtNoLivesTheSwitchFoldsAndTheBlindDropsAway) {
  ShutterView* s = Shutter(1);
  ASSERT_NE(s, nullptr);
  Step(Frames(0.6f));
  engine::GameObject* sw = s->shutterSwitch.Get();
  ASSERT_NE(sw, nullptr);
  LoseLife(s);
  Step(Frames(ShutterView::kSwitchFoldTime + 0.05f));
  EXPECT_NEAR(sw->transform()->localScale.y, 0, 1e-3f);
  EXPECT_FALSE(s->dropped);
  Step(Frames(ShutterView::kScaleTime + ShutterView::kMoveTime - ShutterView::kSwitchFoldTime + 0.1f));
  EXPECT_TRUE(s->dropped);
  engine::GameObject* drop = engine::GameObject::Find("ShutterDrop");
  ASSERT_NE(drop, nullptr);
  EXPECT_LT(s->shadowAlpha, 0.05f);
  Step(Frames(2.1f));
  EXPECT_EQ(engine::GameObject::Find("ShutterDrop"), nullptr);
}

// The lit bulbs take turns: the first 4 s after the shelf is built, then 3 to 5 s apart, never
// the same slot twice running while another is lit; with one bulb left it repeats on it. A
// bulb broken during its turn hands the turn on at once.
TEST_F(ViewLooksTest, TheBulbsTakeTurnsAndABrokenBulbHandsItsTurnOn) {
  std::vector<std::vector<std::string>> rows(3, std::vector<std::string>(3));
  rows[0][0] = "bulb=\"0:Red,Green,Blue,Red\"";
  field = Build(Level(rows), &recording);
  auto shelves = field->GetComponentsInChildren<BulbsView>(true);
  ASSERT_EQ(shelves.size(), 1u);
  BulbsView* b = shelves.front();
  ASSERT_NE(b->bulbData, nullptr);
  Step(Frames(BulbsView::kFirstIdleDelay) - 2);
  EXPECT_EQ(b->idleTurns, 0);
  Step(4);
  EXPECT_EQ(b->idleTurns, 1);
  std::vector<int> order{b->lastIdleAnimationIndex};
  int frames = 0, last = 1, shortest = 1 << 30, longest = 0;
  while (order.size() < 8 && frames < Frames(60)) {
    Step();
    ++frames;
    if (b->idleTurns != last) {
      last = b->idleTurns;
      order.push_back(b->lastIdleAnimationIndex);
      // The first turn sways at once; every later one after its pause.
      if (order.size() > 2) {
        shortest = std::min(shortest, frames);
        longest = std::max(longest, frames);
      }
      frames = 0;
    }
  }
  ASSERT_EQ(order.size(), 8u);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
  // Each turn is the sway itself followed by the next pause.
  EXPECT_GE(shortest, Frames(BulbsView::kIdleTime + BulbsView::kIdlePauseMin) - 2);
  EXPECT_LE(longest, Frames(BulbsView::kIdleTime + BulbsView::kIdlePauseMax) + 2);

  int playing = b->lastIdleAnimationIndex;
  ItemColor former = b->bulbData->colors[playing];
  b->bulbData->colors[playing] = ItemColor::None;  // the hit rules clear the slot first
  b->ShowHitAnimationWithDelay(playing, former, 0);
  Step(2);
  EXPECT_NE(b->lastIdleAnimationIndex, playing);

  for (int i = 0; i < 4; ++i)
    if (i != 2) b->bulbData->colors[i] = ItemColor::None;
  b->bulbData->colors[2] = ItemColor::Blue;
  b->SetIdleAnimation();
  b->SetIdleAnimation();
  EXPECT_EQ(b->lastIdleAnimationIndex, 2);
  for (int i = 0; i < 4; ++i) b->bulbData->colors[i] = ItemColor::None;
  int turns = b->idleTurns;
  b->SetIdleAnimation();  // no bulb lit: no turn
  EXPECT_EQ(b->idleTurns, turns);
}

// A bomb idles from 0.5 s; two bombs swell into a big one; a colour bomb fired alone swells to
// 1.4 and spins, and two colour bombs grow from nothing, turn about each other and then idle.
TEST_F(ViewLooksTest, BombsPlayTheirIdleBigBombActivateAndMergeLooks) {
  field = Build(Level(Rows(4, 4)), &recording);
  auto make = [this](GameItem kind, int x) {
    CellData* cell = field->GetCellByCoord(x, 3);
    return dynamic_cast<BombBonus*>(field->CreateItem(kind, cell->cellView.Get(), true));
  };
  BombBonus* bomb = make(GameItem::Bomb, 3);
  auto* single = dynamic_cast<ColorBombBonus*>(make(GameItem::ColorBomb, 1));
  auto* merged = dynamic_cast<ColorBombBonus*>(make(GameItem::ColorBomb, 2));
  ASSERT_NE(bomb, nullptr);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(merged, nullptr);
  Step(Frames(0.4f));
  EXPECT_EQ(bomb->animation, "");
  Step(Frames(0.15f));
  EXPECT_EQ(bomb->animation, "Idle_1");

  const GameParameters& p = GameParameters::Instance();
  bomb->SetBigBombAnimation();
  EXPECT_EQ(bomb->animation, "Activation");
  EXPECT_FLOAT_EQ(bomb->animationSpeed, p.bombsComboTimeScale);
  Step(Frames(p.bombsComboScaleTime + 0.05f));
  EXPECT_NEAR(bomb->transform()->localScale.x, 1 + p.bombsComboAdditionalScale, 1e-3f);

  single->SetActivateAnimation();
  merged->SetMergeAnimation();
  EXPECT_EQ(single->animation, "Rotate_and_scale");
  EXPECT_NEAR(merged->transform()->localScale.x, 0, 1e-4f);
  EXPECT_TRUE(merged->Activated());
  EXPECT_NE(single->activeParticles.Get(), nullptr);
  Step(Frames(0.55f));
  EXPECT_NEAR(single->transform()->localScale.x, 1.4f, 1e-3f);
  EXPECT_NEAR(merged->transform()->localScale.x, 1.4f, 1e-3f);
  Step(Frames(0.3f));
  EXPECT_EQ(merged->animation, "Idle_3");
  EXPECT_EQ(single->animation, "Rotate_and_scale");
  // The spin's loop has its own source on the piece, which does not start by itself.
  ASSERT_NE(single->loopSoundController.Get(), nullptr);
  engine::AudioSource* loop = single->loopSoundController->flyLoopAudioSource.Get();
  ASSERT_NE(loop, nullptr);
  EXPECT_FALSE(loop->playOnAwake);
  EXPECT_TRUE(single->spinSoundLooped);
  EXPECT_FALSE(merged->spinSoundLooped);
  single->Die();
  EXPECT_EQ(single->animation, "End_4");
  EXPECT_EQ(single->activeParticles.Get(), nullptr);
  EXPECT_FALSE(loop->isPlaying());
}
