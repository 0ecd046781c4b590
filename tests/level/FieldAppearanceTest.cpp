// The field's appearance wave and fade-out, and the mover that takes the view from one field
// part to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/live/CellView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "match/views/ItemView.h"
#include "match/views/WallView.h"
#include "level/FieldAppearanceController.h"
#include "level/GameController.h"
#include "level/GameFieldMover.h"
#include "level/GoalHitHooks.h"
#include "level/GoalsList.h"
#include "liveboard/AsciiBoard.h"

namespace {

class SoundServices : public ILevelServices {
 public:
  std::vector<std::string> sounds;
  void PlaySound(const char* name, float) override { sounds.emplace_back(name); }
  bool Played(const std::string& name) const { return std::count(sounds.begin(), sounds.end(), name) > 0; }
};

class FieldAppearanceTest : public AsciiBoardTest {
 protected:
  GameController* Controller(const std::vector<GameField*>& parts) {
    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    game->services = &services;
    for (size_t i = 0; i < parts.size(); ++i) game->AddFieldPart(static_cast<int>(i), parts[i], &board);
    return game;
  }
  static float AlphaOf(CellData* cell) { return cell->cellView.Get()->Aplha(); }
  static float Distance(CellData* a, CellData* b) {
    return engine::Vector3::Distance(a->cellView->transform()->position(), b->cellView->transform()->position());
  }
  // Frames of `dt` until the flag is set; the time it took (or `limit`).
  double FramesUntilAppeared(float dt, double limit) {
    double start = Now();
    while (!game->fieldAppearanceComplete && Now() - start < limit) Advance(dt);
    return Now() - start;
  }

  // Frames of 1/60 s until `seconds` after the mark.
  void StepTo(double seconds) {
    while (Now() < markAt + seconds - 1e-6) Advance(1.0f / 60);
  }
  void MarkNow() {
    Mark();
    markAt = Now();
  }

  SoundServices services;
  GoalHitHooks hooks;  // outlives the test body with the board
  GameController* game = nullptr;
  double markAt = 0;
};

// Frames of 1/8 s: the radius grows by 1.5 and the alpha by 0.5 each frame, both exact.
TEST_F(FieldAppearanceTest, WaveShowsACellOnlyOnceTheRadiusPassesIt) {
  GameField* f = Draw({"r r g r", "g b r g", "b r g b"}, WallRight(1, 0));
  Controller({f});
  game->Invoke("FieldAppearance", 0);  // the level flow's delayed call
  Advance(0);
  auto* wave = f->GetComponent<FieldAppearanceController>();
  ASSERT_NE(wave, nullptr);
  wave->startCell = Cell(0, 0);
  CellData* far = Cell(3, 0);  // three units away
  ASSERT_FLOAT_EQ(Distance(wave->startCell, far), 3);
  EXPECT_EQ(AlphaOf(wave->startCell), 0);
  EXPECT_EQ(Item(0, 0)->itemView->alpha, 0);
  WallView* wall = WallAt(1, 0, 2, 0)->wallView.Get();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->alpha, 0);

  Advance(0.125f);
  EXPECT_FLOAT_EQ(AlphaOf(wave->startCell), 0.5f);
  EXPECT_FLOAT_EQ(Item(0, 0)->itemView->alpha, 0.5f) << "the item follows its cell";
  EXPECT_EQ(AlphaOf(Cell(2, 0)), 0) << "two units away, radius 1.5";
  Advance(0.125f);
  EXPECT_EQ(AlphaOf(far), 0) << "radius 3: not yet past the cell";
  EXPECT_GT(wall->alpha, 0) << "the wall between columns 1 and 2 is inside";
  Advance(0.125f);
  EXPECT_FLOAT_EQ(AlphaOf(far), 0.5f);
  EXPECT_FLOAT_EQ(Item(3, 0)->itemView->alpha, 0.5f);
  EXPECT_FALSE(game->fieldAppearanceComplete);
}

// The wave ends, to within a frame, when the farthest cell has had a quarter second to fade in;
// from a corner that is later than from the middle.
TEST_F(FieldAppearanceTest, WaveTimeIsTheFarthestDistanceOverTwelvePlusAQuarterSecond) {
  GameField* f = Draw({"r r g r g", "g b r g b", "b r g b r", "r g b r g", "g b r g b"});
  Controller({f});
  const float dt = 1.0f / 60;
  double times[2] = {};
  CellData* starts[2] = {Cell(0, 0), Cell(2, 2)};
  for (int i = 0; i < 2; ++i) {
    game->fieldAppearanceComplete = false;
    game->FieldAppearance();
    auto* wave = f->GetComponent<FieldAppearanceController>();
    wave->startCell = starts[i];
    float farthest = 0;
    for (CellData* cell : wave->cells)
      if (cell->cellView) farthest = std::max(farthest, Distance(starts[i], cell));
    times[i] = FramesUntilAppeared(dt, 10);
    double expected = farthest / 12 + 0.25;
    EXPECT_NEAR(times[i], expected, 2 * dt) << "start " << i;
    for (CellData* cell : wave->cells)
      if (cell->cellView) {
        EXPECT_GE(AlphaOf(cell), 1);
      }
    EXPECT_TRUE(ItemView::FieldAppearanceComplete());
  }
  EXPECT_GT(times[0], times[1]);
}

TEST_F(FieldAppearanceTest, FadeOutTakesAQuarterSecondAndClearsTheFlag) {
  GameField* f = Draw({"r r g", "g b r", "b g b"});
  GameField* g = Draw({"r r g", "g b r", "b g b"});
  Controller({f, g});
  game->FieldMomentalAppearance();
  double shown = FramesUntilAppeared(1.0f / 60, 5);
  EXPECT_NEAR(shown, 0.25, 2.0 / 60) << "every cell fades in together";
  ASSERT_TRUE(game->fieldAppearanceComplete);
  ASSERT_GE(AlphaOf(g->GetCellByCoord(1, 1)), 1) << "every part appears";

  game->FieldDisappear();
  EXPECT_FALSE(game->fieldAppearanceComplete);
  EXPECT_TRUE(services.Played("m3_field_off_snd"));
  auto* wave = f->GetComponent<FieldAppearanceController>();
  double start = Now();
  while (wave->running && Now() - start < 5) Advance(1.0f / 60);
  EXPECT_NEAR(Now() - start, 0.25, 2.0 / 60);
  for (CellData* cell : wave->cells)
    if (cell->cellView) {
      EXPECT_LE(AlphaOf(cell), 0);
    }
  EXPECT_LE(Item(1, 1)->itemView->alpha, 0);
  EXPECT_FALSE(game->fieldAppearanceComplete) << "the end of a fade-out is no appearance";
}

// A controller destroyed while its fields still fade in leaves the wave nothing to call.
TEST_F(FieldAppearanceTest, WaveOutlivesItsController) {
  GameField* f = Draw({"r r g", "g b r", "b g b"});
  Controller({f});
  game->FieldAppearance();
  engine::Destroy(game->gameObject());
  game = nullptr;
  auto* wave = f->GetComponent<FieldAppearanceController>();
  for (int i = 0; i < 120 && wave->running; ++i) Advance(1.0f / 60);
  EXPECT_FALSE(wave->running);
}

class FieldMoverTest : public AsciiBoardTest {
 protected:
  GameFieldMover* Mover() {
    auto* m = engine::GameObject::Create("Mover")->AddComponent<GameFieldMover>();
    m->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    m->playSound = [this](const char* name, float volume) { sounds.push_back(name + std::to_string(volume)); };
    return m;
  }
  std::vector<std::string> sounds;
};

// Duration 2 after a wait of 1: still until 1 s, along the curve, and the end action in the
// first frame past 2 s of movement.
TEST_F(FieldMoverTest, MoveWaitsFollowsTheCurveAndEndsOnce) {
  GameFieldMover* m = Mover();
  m->transform()->localPosition = {0, 10, 0};
  int ended = 0;
  double endedAt = -1;
  Mark();
  double start = Now();
  m->Move({0, 0, 0}, 2, 1, [&] {
    ++ended;
    endedAt = Now() - start;
  });
  const float dt = 0.125f;
  std::vector<float> ys;
  for (int frame = 0; frame < 32; ++frame) {
    Advance(dt);
    ys.push_back(m->transform()->localPosition.y);
  }
  EXPECT_FLOAT_EQ(ys[6], 10) << "0.875 s: waiting";
  EXPECT_EQ(sounds, std::vector<std::string>{"m3_change_field_snd" + std::to_string(0.5f)});
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i], ys[i - 1]);
  // Halfway through the movement the linear curve is at half the way.
  auto moving = std::find_if(ys.begin(), ys.end(), [](float y) { return y < 10; }) - ys.begin();
  EXPECT_FLOAT_EQ(ys[moving + 7], 5) << "eight frames, one second, after the first that moved";
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(m->transform()->localPosition.y, 0);
  EXPECT_GT(endedAt, 3 - 1e-6);
  EXPECT_LT(endedAt, 3 + 2 * dt);
  EXPECT_FALSE(m->move);
}

// A new move replaces the running one's target and end action; an end action may start the next
// move or destroy the mover.
TEST_F(FieldMoverTest, NewMoveReplacesTheRunningOne) {
  GameFieldMover* m = Mover();
  int first = 0, second = 0;
  m->Move({0, 10, 0}, 1, 0, [&] { ++first; });
  for (int i = 0; i < 4; ++i) Advance(0.125f);
  m->Move({0, -4, 0}, 0.5f, 0, [&, m] {
    ++second;
    m->Move({0, 0, 0}, 0.25f, 0, [m] { engine::Destroy(m->gameObject()); });
  });
  for (int i = 0; i < 24; ++i) Advance(0.125f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The controller's part changes run on its mover: the first move passes the curve's middle at
// its middle, the change to the next part plays its sound.
TEST_F(FieldAppearanceTest, ControllerMovesBetweenPartsOnItsMover) {
  GameField* first = Draw({"r r g", "g b r", "b g b"});
  GameField* second = Draw({"X1 b r", "g r b", "b g r"});
  Controller({first, second});
  GameFieldSaveData level;
  level.levelGoals.movesCount = 20;
  level.levelGoals.goals = {{GameItem::BlockerStatic, ItemColor::None, 1}};
  game->SetupGoals(level);
  hooks.Install(board, *game);
  game->FieldMomentalAppearance();
  MarkNow();
  game->MoveField();
  auto* mover = game->GetComponent<GameFieldMover>();
  ASSERT_NE(mover, nullptr);
  mover->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  StepTo(0.95);
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 12);
  StepTo(2.0);
  EXPECT_NEAR(game->transform()->localPosition.y, 6, 12 * 0.02) << "halfway at 2 s";
  EXPECT_TRUE(services.Played("m3_change_field_snd"));
  StepTo(3.1);
  EXPECT_TRUE(game->levelAppearanceComplete);
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 0);
  EXPECT_TRUE(game->InputOpen());
  // The first part holds no blocker: the view goes to the second.
  StepTo(3.7);
  EXPECT_TRUE(game->FieldPartChangeInProcess());
  StepTo(3.7 + 0.5 + 1.5 + 0.1);
  EXPECT_FALSE(game->FieldPartChangeInProcess());
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 12);
  EXPECT_EQ(game->ActiveGameField(), second);
}

}  // namespace
