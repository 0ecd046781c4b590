// The screens of a lost level: the game-over screen that sells a continue (extra moves and
// some bonus pieces, for gold at a price that rises with each continue of the try, or for a
// rewarded video), the restart screen of a level lost for want of a reshuffle, and the exit
// confirmation (the life the player loses by leaving, then the win streak at stake).
//
// The screens live in the game scene's screens registry and are shown through it:
//   Screens::Instance()->ShowScreen(ScreenType::GameOver, false);
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "field/BoardEnums.h"
#include "level/GoalsList.h"
#include "level/GoalsPanel.h"
#include "protocol/APIMessages.h"
#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

class GameController;
class IAdManager;
enum class VideoAdPlacement;
namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// The level-end facts the screens decide by, read from the running profile.
struct LevelEndFacts {
  static bool NoLivesLeft();
  static bool EndlessLives();
  static int LastWinStack();
  static int GameLevel();
};

// The row of what a continue gives: the moves and the icons of its pieces.
class GameOverScreenAdds : public engine::Component {
 public:
  engine::Ref<engine::GameObject> moves;
  engine::Ref<engine::GameObject> plusIcon;
  engine::Ref<engine::Text> movesText;
  engine::Ref<engine::GameObject> rocketIcon;
  engine::Ref<engine::GameObject> airplaneIcon;
  engine::Ref<engine::GameObject> bombIcon;
  engine::Ref<engine::GameObject> colorBombIcon;

  template <class V>
  void Fields(V& v) {
    v("moves", moves);
    v("plusIcon", plusIcon);
    v("movesText", movesText);
    v("rocketIcon", rocketIcon);
    v("airplaneIcon", airplaneIcon);
    v("bombIcon", bombIcon);
    v("colorBombIcon", colorBombIcon);
  }

  void Init(const std::vector<GameItem>& items, int movesCount);
};

// Shows its plus icon while it is enabled.
class GameOverBonusPlusEnabler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> plusIcon;

  template <class V>
  void Fields(V& v) {
    v("plusIcon", plusIcon);
  }

  void OnEnable() override;
  void OnDisable() override;
};

class GameOverScreen : public ScreenBase {
 public:
  static constexpr float kAdButtonShift = -166;
  static constexpr int kAdMinLevel = 40;  // the video continue is offered above this level
  static constexpr float kHideDogDelay = 1;

  // Tests: the ad manager a created screen takes instead of the build's.
  static inline IAdManager* adManagerOverride = nullptr;

  engine::Ref<engine::Text> playButtonText;
  engine::Ref<engine::Text> playButtonPriceText;
  engine::Ref<engine::Text> movesText;
  engine::Ref<engine::Text> addMovesText;
  engine::Ref<GoalsPanel> currentGoalsList;
  engine::Ref<engine::GameObject> goalsContent;
  engine::Ref<engine::GameObject> sadDog;
  engine::Ref<engine::GameObject> showAdButton;
  engine::Ref<GameOverScreenAdds> gameOverScreenAdds;
  engine::Ref<engine::RectTransform> buyButtonRect;
  bool continueBuyInProcess = false;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("playButtonText", playButtonText);
    v("playButtonPriceText", playButtonPriceText);
    v("movesText", movesText);
    v("addMovesText", addMovesText);
    v("currentGoalsList", currentGoalsList);
    v("goalsContent", goalsContent);
    v("sadDog", sadDog);
    v("showAdButton", showAdButton);
    v("gameOverScreenAdds", gameOverScreenAdds);
    v("buyButtonRect", buyButtonRect);
  }

  void Awake() override;
  void OnDestroy() override;

  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void HideDog();
  // Before the first bought continue of the try, above level 40, for a player who never paid.
  bool CanWatchAd() const;
  void BuyContinue();
  void BuyContinueResponse(const APIBuyBoostersMessage& message);
  void ContinueSuccess();
  void ShowAdForContinue();
  void RewardedVideoWatched(VideoAdPlacement placement);
  void RewardedVideoWatchError(VideoAdPlacement placement);
  void CloseScreen();
  void ScreenHiddenForTransition();

  IAdManager* AdManager() const { return adManager_; }

 private:
  void SetBuyButtonX(float x);
  void DropUnplacedPieces();
  // The goals the row copies: the running level's, else those another goals panel shows.
  const GoalsList* LevelGoals(const GoalsPanel* own) const;

  IAdManager* adManager_ = nullptr;
  uint64_t watchedId_ = 0;
  uint64_t errorId_ = 0;
  engine::Ref<GoalsList> goalsCopy_;
};

// The level as lost for good (the game music stops, the field fades): the play screen offers
// it again; with no lives left, or without a play screen in the scene, back to the meta.
void EndLostLevel();
// The screen None and the meta scene through the curtain.
void LeaveLevelToMeta();

class PlayGameOverScreenButton : public ButtonComponent {
 public:
  void OnClick() override;
};

class PlayGameOverScreenButtonAd : public ButtonComponent {
 public:
  void OnClick() override;
};

class GameOverScreenExitButton : public ButtonComponent {
 public:
  void OnClick() override { Exit(); }
  void Exit();
};

// Its close control: the game-over screen's CloseScreen.
class GameOverScreenCloseButton : public ButtonComponent {
 public:
  void OnClick() override;
};

class RestartScreen : public ScreenBase {
 public:
  engine::Ref<engine::Text> headerText;
  engine::Ref<engine::GameObject> livesCountText;
  engine::Ref<engine::GameObject> endlessLivesIcon;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("headerText", headerText);
    v("livesCountText", livesCountText);
    v("endlessLivesIcon", endlessLivesIcon);
  }

  using ScreenBase::Show;
  void Show() override;
  void Update() override;
};

// The lives shop without lives, else the play screen; without either in the scene, the meta.
class RestartButton : public ButtonComponent {
 public:
  void OnClick() override;
};

class ExitConfirmationScreen : public ScreenBase {
 public:
  static constexpr float kTextTweenSeconds = 0.5f;

  engine::Ref<engine::GameObject> heart;
  engine::Ref<engine::GameObject> minusLiveText;
  engine::Ref<engine::GameObject> endlessLives;
  engine::Ref<engine::GameObject> stackBonusesText;
  engine::Ref<engine::GameObject> textContainer;
  engine::Ref<engine::GameObject> winStackBonuses;
  engine::Ref<engine::GameObject> lostEventEntitiesContainer;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> exitButton;
  bool stackBonusesShowed = false;
  // Whether the screen was shown from a running level (true) or after the game-over screen.
  bool exitMode = false;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("heart", heart);
    v("minusLiveText", minusLiveText);
    v("endlessLives", endlessLives);
    v("stackBonusesText", stackBonusesText);
    v("textContainer", textContainer);
    v("winStackBonuses", winStackBonuses);
    v("lostEventEntitiesContainer", lostEventEntitiesContainer);
    v("continueButton", continueButton);
    v("closeButton", closeButton);
    v("exitButton", exitButton);
  }

  // `data`: a bool, true from the in-level exit button; anything else counts as false.
  void Show(const std::any& data) override;
  void Show() override { Show(std::any(false)); }
  void ExitConfirm();
  void GameOverConfirm();
  void GameOverCancel();
  void CloseCurrentScreen();
  void HideForTransition();
  void ScreenHiddenForTransition();
  const engine::Tween& TextContainerAnimation() const { return textContainerAnimation_; }

 private:
  void Bind(engine::Button* button, void (ExitConfirmationScreen::*action)());
  engine::Tween textContainerAnimation_;
};
