// What a settled board draws frame by frame, offscreen at 1080x1920: nothing at all on a plain
// level until its hint, and on the obstacle level 35 only the ice's sparks, each drawn where it
// is rather than as large areas joined around it.
#include <gtest/gtest.h>

#include <string>

#include "match/live/BoardScene.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Screen.h"

namespace {
struct Settled {
  explicit Settled(int level) : runner(engine, engine::BackendKind::Offscreen) {
    std::string error;
    loaded = BoardScene::Load(engine, runner, level, 7, error);
    EXPECT_TRUE(loaded) << error;
    if (loaded) runner.Run(60);  // built, shown and settled; the hint waits longer
    offscreen = dynamic_cast<engine::OffscreenBackend*>(&runner.backend());
  }
  ~Settled() {
    BoardScene::ForgetPreparedLevel();
    engine::Screen::Reset();
  }
  engine::LogCapture quiet{false};
  engine::Engine engine;
  engine::Runner runner;
  bool loaded = false;
  engine::OffscreenBackend* offscreen = nullptr;
};
}  // namespace

TEST(BoardFrameTest, APlainSettledBoardDrawsNothingUntilItsHint) {
  Settled board(1);
  ASSERT_TRUE(board.loaded && board.offscreen);
  const int drawn = board.offscreen->FramesDrawn();
  board.runner.Run(120);
  EXPECT_EQ(board.offscreen->FramesDrawn(), drawn);
}

TEST(BoardFrameTest, TheIceSparksOfASettledBoardRedrawOnlyAroundThemselves) {
  Settled board(35);
  ASSERT_TRUE(board.loaded && board.offscreen);
  const long long screen = 1080LL * 1920;
  long long most = 0;
  for (int i = 0; i < 120; ++i) {
    board.runner.Run(1);
    if (board.offscreen->LastFrameDrawn()) most = std::max(most, board.offscreen->LastDrawnPixels());
  }
  EXPECT_GT(most, 0) << "the sparks no longer move";
  EXPECT_LT(most, screen / 50) << "a frame of sparks drew " << most << " pixels";
}
