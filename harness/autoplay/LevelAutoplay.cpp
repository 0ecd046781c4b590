/*
 * Drives a running level frame by frame until it is won, lost or stuck. Each pass of PlayToEnd
 * looks up the game again, then does one thing: reports an end, lets a tutorial act, spends a
 * booster, has an AutoPlayer make a single move, or steps a frame. Two game-time limits turn a
 * level that hangs into a soft lock with a reason. The other functions tell where the game stands,
 * and StepUntil is the bounded wait that FinishTutorial builds on.
 */
#include "harness/autoplay/LevelAutoplay.h"

#include "level/BoostersInLevel.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "field/BoardEnums.h"
#include "harness/autoplay/AutoPlayer.h"
#include "harness/autoplay/TutorialAutoplay.h"
#include "level/GameController.h"
#include "level/GameScene.h"
#include "level/GoalsList.h"
#include "level/LevelCompleteController.h"
#include "level/TutorialManager.h"
#include "match/live/GameField.h"
#include "shell/Launcher.h"
#include "shell/SceneCurtain.h"
#include "shell/ShellServices.h"
#include "shell/StartupError.h"

// Moves are asked for one at a time so that game over, a change of the active field and a tutorial
// are checked between them.
LevelPlay LevelAutoplay::PlayToEnd(GameScene& scene, uint64_t seed, const std::function<void()>& step) {
  LevelPlay out;
  engine::Ref<GameScene> self(&scene);
  const double start = engine::Time::GameTime();
  double closedSince = start;
  std::unique_ptr<AutoPlayer> player;
  engine::Ref<GameField> playerField;
  uint64_t part = 0;
  bool boosterUsed = false;
  auto softLock = [&](std::string reason) {
    out.end = LevelPlay::End::SoftLock;
    out.reason = std::move(reason);
    // The field may already be gone when the lock is reported; the board text is then left empty.
    if (GameField* f = playerField.Get(); f && f->fieldData) out.board = AutoPlayer::BoardText(*f->fieldData);
    out.gameSeconds = engine::Time::GameTime() - start;
    return out;
  };
  for (;;) {
    // Any step can unload the scene, so the pointers are fetched anew on each pass and not kept
    // across a step.
    GameScene* s = self.Get();
    GameController* game = s ? s->Game() : nullptr;
    if (!game) return softLock("the game scene went away during the level");
    if (game->gameOver) {
      // A win has sent its completion; its goals may already show the final blast's coins.
      LevelCompleteController* end = s->LevelEnd();
      const bool won = (end && end->requestSent) || game->CurrentGoalsComplete() || game->VisualGoalsComplete();
      out.end = won ? LevelPlay::End::Won : LevelPlay::End::Lost;
      out.moves = s->OwnBoard().movesTaken;
      out.gameSeconds = engine::Time::GameTime() - start;
      return out;
    }
    const double now = engine::Time::GameTime();
    if (now - start > kMaxLevelSeconds) {
      std::string left;
      for (const GoalsListItem& g : game->Goals().items())
        if (g.Open())
          left += std::string(left.empty() ? "" : ", ") + std::string(BoardEnum::Name(g.gameItem)) + " " +
                  std::to_string(g.currentCountLeft);
      return softLock("the level did not end in " + std::to_string(int(kMaxLevelSeconds)) +
                      " s (goals left: " + (left.empty() ? "none" : left) + ")");
    }
    GameField* active = game->ActiveGameField();
    if (active && active != playerField.Get()) {
      // Assigning the new player directly would construct it while the old one still lived, and
      // the two would overlap on the same board. The part counter gives each field its own seed:
      // the first gets the seed plus one times the constant, the second plus two times, wrapping
      // around in unsigned arithmetic.
      player.reset();  // before the next one takes the board
      player = std::make_unique<AutoPlayer>(*active, s->OwnBoard(), seed + 0x9E3779B97F4A7C15ull * ++part, step);
      // Play then returns once the move is taken, so this loop keeps stepping and sees the
      // game-over frame itself.
      player->settleAfterLastMove = false;
      playerField = active;
    }
    // A tutorial step holds the board: its own move (or tap) first, the level's moves wait.
    if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->TutorialIsActive()) {
      if (game->InputOpen() && (!player || player->Ready())) TutorialAutoplay::Act(*tutorial, active);
      // The clock is reset only in the move branch below, so one allowance of 60 seconds covers
      // all steps of the tutorial together with any closed time just before it.
      if (now - closedSince > kMaxClosedSeconds) {
        Tutorial* t = tutorial->ActiveTutorial();
        return softLock("the tutorial " + std::to_string(t ? t->id : 0) + " stayed at its step " +
                        std::to_string(t ? t->stepIndex : 0) + " for " + std::to_string(int(kMaxClosedSeconds)) + " s");
      }
      step();
      continue;
    }
    if (player && game->InputOpen() && player->Ready()) {
      closedSince = now;
      // Near the end of its moves the player spends one booster when it has one.
      if (!boosterUsed && game->Goals().MovesLeft() <= kBoosterMovesLeft && active &&
          BoostersInLevel::AutoUse(*game, *active, seed + static_cast<uint64_t>(out.moves))) {
        boosterUsed = true;
        ++out.boostersUsed;
        // No frame is stepped here: the next pass checks readiness afresh, and the flag keeps a
        // second booster from being spent.
        continue;
      }
      AutoPlayer::Result r = player->Play(1);
      GameScene* after = self.Get();
      bool over = after && after->Game() && after->Game()->gameOver;  // a shuffle loss ends it
      // A lock reported while the level has ended is dropped; the next pass then reports the win
      // or loss.
      if (r.end == AutoPlayer::End::SoftLock && !over) {
        out.board = r.board;
        out.end = LevelPlay::End::SoftLock;
        out.reason = r.reason;
        out.gameSeconds = engine::Time::GameTime() - start;
        return out;
      }
      continue;
    }
    if (now - closedSince > kMaxClosedSeconds)
      return softLock("the level took no move for " + std::to_string(int(kMaxClosedSeconds)) + " s");
    step();
  }
}

// A missing curtain counts as one that is not changing scenes.
bool LevelAutoplay::InMeta() {
  SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance();
  return ShellServices::meta && !Launcher::Instance() && !engine::SceneManager::FindObjectOfType<GameScene>() &&
         !(curtain && curtain->ChangeInProgress());
}

GameScene* LevelAutoplay::RunningGameScene() {
  GameScene* scene = engine::SceneManager::FindObjectOfType<GameScene>();
  return scene && scene->Game() ? scene : nullptr;
}

// The tutorial acts inside the condition, so it gets one action before each frame. No field is
// passed, as there is no board here, and with no tutorial running the result is true without a
// step.
bool LevelAutoplay::FinishTutorial(const std::function<void()>& step, double seconds) {
  return StepUntil(step, seconds, [] {
    TutorialManager* t = TutorialManager::Instance();
    if (!t || !t->TutorialIsActive()) return true;
    TutorialAutoplay::Act(*t, nullptr);
    return !t->TutorialIsActive();
  });
}

// The condition is tested before the limit, so one that already holds costs no frame, and one met
// by the last step still counts. `step` has to advance game time, or the limit is never reached.
bool LevelAutoplay::StepUntil(const std::function<void()>& step, double seconds, const std::function<bool()>& done) {
  const double start = engine::Time::GameTime();
  while (!done()) {
    if (StartupError::Failed() || engine::Time::GameTime() - start > seconds) return false;
    step();
  }
  return true;
}
