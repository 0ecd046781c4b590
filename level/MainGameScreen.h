// The game screen of a running level and its small parts: the screen itself (the level file
// name in editor play, the win-streak mascot, the goals panel, the safe-area inset), the
// default or hard look of its panels, and the in-level hints.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/GameFieldSaveData.h"
#include "shell/ButtonComponent.h"
#include "shell/SafeAreaInsets.h"
#include "shell/ScreenBase.h"

class FinalBlast;
class GoalsList;
class GoalsPanel;
struct GameCounters;

class MainGameScreen : public ScreenBase {
 public:
  static constexpr float kSafeAreaInset = SafeAreaInsets::kInset;

  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::GameObject> winStackDog;
  engine::Ref<GoalsPanel> goalsList;
  // The final blast's banner and tap-to-continue label (hidden until the blast shows them).
  engine::Ref<engine::GameObject> levelCompleteMessage, tapToContinueText;
  // The level editor's current level file ("" in normal play).
  static inline std::string editorLevelPath;
  // The device's safe-area width in pixels; unset: SafeAreaInsets' device width.
  std::function<float()> safeAreaWidth;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("levelName", levelName);
    v("winStackDog", winStackDog);
    v("goalsList", goalsList);
    v("levelCompleteMessage", levelCompleteMessage);
    v("tapToContinueText", tapToContinueText);
  }

  // "a\\b/Lvl_0003.xml" -> "Lvl_0003".
  static std::string LevelNameOf(const std::string& path);

  void Start() override;
  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void ShowWinStackDog();
  // The running level on the screen: the goals panel shows `goals` and the level id and takes
  // the goal flights; the start goals window (if the scene has one) flies a copy of the goals
  // in, revealing the panel's entries as they land. Returns the panel (null without one).
  GoalsPanel* ShowLevel(GoalsList& goals, const std::string& levelId);
  // The level's final blast on the screen: the panel becomes its coin counter (every entry shown,
  // the start goals have long landed) and its moves leave from the moves display.
  void BindFinalBlast(FinalBlast& blast);
};

// The default or hard look of the game screen's panels and of the start goals window.
class MainGameScreenLevelTypeImageChanger : public engine::Component {
 public:
  engine::Ref<engine::Image> leftPanel, leftPanelLevelNumber, rightPanel;
  engine::Ref<engine::Text> levelNumberText;
  std::string panelBgDefault, panelBgHard, rightPanelBgDefault, rightPanelBgHard, panelLevelNumberDefault,
      panelLevelNumberHard;
  engine::Color levelNumberDefaultColor = engine::Color::white(), levelNumberHardColor = engine::Color::white();
  std::vector<engine::Ref<engine::GameObject>> startGoalsDefault, startGoalsHard;

  template <class V>
  void Fields(V& v) {
    v("leftPanel", leftPanel);
    v("leftPanelLevelNumber", leftPanelLevelNumber);
    v("rightPanel", rightPanel);
    v("levelNumberText", levelNumberText);
    v("panelBgDefault", panelBgDefault);
    v("panelBgHard", panelBgHard);
    v("rightPanelBgDefault", rightPanelBgDefault);
    v("rightPanelBgHard", rightPanelBgHard);
    v("panelLevelNumberDefault", panelLevelNumberDefault);
    v("panelLevelNumberHard", panelLevelNumberHard);
    v("levelNumberDefaultColor", levelNumberDefaultColor);
    v("levelNumberHardColor", levelNumberHardColor);
    v("startGoalsDefault", startGoalsDefault);
    v("startGoalsHard", startGoalsHard);
  }

  void ChangeImages(bool hard);
  void SetDefault() { ChangeImages(false); }
  void SetHard() { ChangeImages(true); }
};

// The in-level hints: no move left (the board reshuffles) and a booster not open yet.
class UIController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> noMoves;
  engine::Ref<engine::GameObject> boosterUnavailableHint;
  engine::Ref<engine::Text> boosterUnavailableHintText;
  GameCounters* counters = nullptr;  // not owned
  std::function<bool()> levelOver;   // the level has ended: no booster hint
  // The localized text of a key ("{0}" is replaced by the caller); the key itself without one.
  std::function<std::string(const std::string&)> localize;

  template <class V>
  void Fields(V& v) {
    v("noMoves", noMoves);
    v("boosterUnavailableHint", boosterUnavailableHint);
    v("boosterUnavailableHintText", boosterUnavailableHintText);
  }

  void ShowNoMovesHint();
  // At the height of `buttonPosition`, the level at which the booster opens.
  void ShowBoosterUnavailableHint(int openLevel, engine::Vector3 buttonPosition);
};

// The game scene's start screen (the play screen of a level that was lost with lives left): it
// marks the screen; its play button starts the level again.
class InGameStartScreen : public engine::Component {};

// Hides every screen, closes the curtain and sends the level start; its answer loads the game
// scene anew.
// A start the server refuses (or that cannot be sent) brings the start screen back under an
// open curtain.
class InGameScreenPlayButton : public ButtonComponent {
 public:
  void OnClick() override;

 private:
  engine::Task WatchStart(std::shared_ptr<GameFieldSaveData> levelBefore);
  static void BackToStartScreen();
};
