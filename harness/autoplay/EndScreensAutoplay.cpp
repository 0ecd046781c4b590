/*
 * Acts on a level's end screens by finding the one in front and calling the handler its button
 * would call. Continue looks only at the game-over screen: it waits for it, pays with gold or a
 * video, then steps frames until the level runs again. PressOn deals with whatever else may stand
 * between the level and the meta scene, one action per call and without stepping, so the caller
 * keeps the frames going. Both find their screens through Shown.
 */
#include "harness/autoplay/EndScreensAutoplay.h"

#include "client/UserDataManager.h"
#include "engine/core/Scene.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/GameController.h"
#include "level/GameOverScreen.h"
#include "level/LevelCompleteScreen.h"
#include "level/MainGameScreen.h"
#include "platform/ads/IAdManager.h"
#include "rules/PriceUtils.h"
#include "shell/Screens.h"

namespace {

// Null unless the screen exists with the type asked for, is showing and is the current one; a
// screen covered by another counts as not shown.
template <class T>
T* Shown(ScreenType type) {
  Screens* screens = Screens::Instance();
  auto* screen = screens ? dynamic_cast<T*>(screens->GetScreen(type)) : nullptr;
  return screen && screen->IsShow() && screens->CurrentScreen() == type ? screen : nullptr;
}

}  // namespace

bool EndScreensAutoplay::Continue(const std::function<void()>& step, double seconds) {
  // A lost level shows its end screen a frame after it ends.
  LevelAutoplay::StepUntil(step, kScreenComesSeconds, [] {
    return Shown<GameOverScreen>(ScreenType::GameOver) || Shown<RestartScreen>(ScreenType::RestartGame) ||
           !engine::SceneManager::FindObjectOfType<GameController>();
  });
  // The wait's own result is not needed: whether it ended by the screen, the restart screen, a
  // vanished controller or the time limit, this lookup decides. A restart screen therefore ends in
  // false, as it offers no continue.
  GameOverScreen* screen = Shown<GameOverScreen>(ScreenType::GameOver);
  GameController* game = engine::SceneManager::FindObjectOfType<GameController>();
  UserDataManager* users = UserDataManager::Instance();
  if (!screen || !game || !users || !users->HasProfile()) return false;
  const UserData& profile = UserDataManager::UserData();
  const int gold = profile.Wallet ? profile.Wallet->MoneyAmount : 0;
  const int counter = game->Counters().buyExtra;
  // The reference lets the wait below notice that the controller was destroyed during a step.
  engine::Ref<GameController> running(game);
  if (gold >= PriceUtils::GetContinuePrice(counter)) {
    screen->BuyContinue();
  } else if (screen->showAdButton && screen->showAdButton.Get()->activeSelf()) {
    screen->ShowAdForContinue();
  } else {
    return false;
  }
  LevelAutoplay::StepUntil(step, seconds, [&] {
    GameController* g = running.Get();
    return !g || !g->gameOver || !screen->continueBuyInProcess;
  });
  // The wait also ends when a purchase stops without reviving the level, so success is read from
  // the controller itself.
  GameController* g = running.Get();
  return g && !g->gameOver;
}

void EndScreensAutoplay::PressOn() {
  // A shown screen ends the call even when it cannot be pressed yet, so no later branch acts
  // behind it and the next frame tries again.
  if (LevelCompleteScreen* complete = Shown<LevelCompleteScreen>(ScreenType::GameLevelComplete)) {
    if (complete->TapAvailable()) complete->HideScreen();
    return;
  }
  if (GameOverScreen* over = Shown<GameOverScreen>(ScreenType::GameOver)) {
    if (!over->continueBuyInProcess) over->CloseScreen();
    return;
  }
  if (ExitConfirmationScreen* exit = Shown<ExitConfirmationScreen>(ScreenType::ExitConfirmationScreen)) {
    if (exit->exitMode) exit->ExitConfirm();
    else exit->GameOverConfirm();
    return;
  }
  // The level's own start screen (a lost level closed with lives left): its leave button.
  if (Shown<ScreenBase>(ScreenType::PlayMeta) && engine::SceneManager::FindObjectOfType<InGameStartScreen>()) {
    LeaveLevelToMeta();
    return;
  }
  if (Shown<RestartScreen>(ScreenType::RestartGame)) {
    if (RestartButton* restart = engine::SceneManager::FindObjectOfType<RestartButton>()) restart->OnClick();
    else LeaveLevelToMeta();
  }
}
