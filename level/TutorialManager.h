// The tutorial engine: the fourteen guided sequences of the table (content/tutorials), started
// by trigger (meta scene, level, play screen) or by id, one at most at a time, step by step on
// delayed calls, remembered as complete in the key-value store ("Tutorial<id>Complete") and
// switched off as a whole by "TutorialIsOff". While one runs, buttons, board presses and swipes
// refuse what the current step does not ask for (ShellServices::tutorial, BoardTutorial).
//
//   TutorialManager::Ensure()->ShowTutorial(TutorialType::Game);   // a level starts
//   TutorialManager::Instance()->CancelTutorial();                 // its scene goes
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "field/BoardTutorial.h"
#include "level/TutorialData.h"
#include "shell/LauncherServices.h"
#include "shell/ShellServices.h"
#include "shell/Singleton.h"

class CellData;
class GameField;
class TutorialCanvas;
class TutorialHighlightedUI;
class TutorialContinueUI;
struct UserData;

// What the conditions of a tutorial read of the player and the screens.
struct TutorialPlayerState {
  int metaLevel = 1, gameLevel = 1, stars = 0;
  int firstBuildingLevel = 0;
  bool seasonPass = false, seasonPassWatched = false;
  std::string seasonPassId;
  int64_t seasonPassEndTime = 0, now = 0;
  int hammers = 0, hands = 0, verticalLines = 0, horizontalLines = 0;
  // The screen of that type is registered and shown.
  std::function<bool(int screenType)> screenShown;
  // A scene object of that name is active; unset, objects are not looked at.
  std::function<bool(const std::string& name)> objectShown;

  static TutorialPlayerState FromProfile(const UserData& profile);
};

// Cancels the running tutorial when the controller object it sits on is destroyed.
class TutorialSceneHook : public engine::Component {
 public:
  void OnDestroy() override;
};

class TutorialManager : public Singleton<TutorialManager>,
                        public ITutorialState,
                        public IBoardTutorial,
                        public ILauncherLevelFlow {
 public:
  static constexpr const char* TutorialIsOffKey = "TutorialIsOff";
  static constexpr int firstLevelId = 1, firstBuildingId = 2, tutorial3Id = 3, tutorial4Id = 4, tutorialAirbonusId = 5,
                       tutorial6Id = 6, startBonusesTutorialId = 7, tutorial8Id = 8, tutorial9Id = 9, tutorial10Id = 10,
                       tutorial11Id = 11, seasonPassid = 12, seasonPass2id = 13, newYearPass2id = 14;
  // Waits of the pointer names that stand for meta-scene places.
  static constexpr float kMetaPointerInteractableDelay = 0.5f;
  // The level editor's play mode: no tutorial while it is on.
  static inline bool editorPlayMode = false;

  engine::Ref<TutorialCanvas> canvas;
  bool tutorialIsShow = false;
  bool interactable = true;
  std::vector<Tutorial> tutorials;
  // Where the table comes from, and why it could not be read (then no tutorial runs).
  std::string tablePath;
  std::string tableError;
  // The player as the conditions see it; the profile and the screens without one.
  std::function<TutorialPlayerState()> playerState;
  // The field part in view; the running level's without one.
  std::function<GameField*()> activeField;

  // The one manager, made with its canvas when there is none yet.
  static TutorialManager* Ensure();
  // A scene's controller starts: the tutorials of `type` are asked for, and the one running is
  // cancelled when `controller` goes.
  static void StartForScene(engine::GameObject& controller, TutorialType type);

  bool TutorialIsActive() override { return activeIndex_ >= 0; }
  bool TutorialIsShow() const override { return tutorialIsShow; }
  bool Interactable() const { return interactable; }
  Tutorial* ActiveTutorial();
  TutorialStep* CurrentStep();

  static bool TutorsIsOffStatic();
  bool TutorsIsOff() override { return TutorsIsOffStatic(); }

  void ShowTutorial(TutorialType type);
  void ShowTutorial(int tutorialId, bool checkTutorOff);
  void StartTutorial(Tutorial& tutorial);
  void NextTutorialStep() override;
  void StartTutorialStep();
  void EnableInteractable();
  void _EnableInteractable();
  void CancelTutorial();
  void HideALl();
  void ResetTutorialData();

  static bool TutorialComplete(int tutorialId);
  static void SetTutorialComplete(const Tutorial& tutorial);
  // The conditions, in order; for id 12 with the New Year pass the texts of steps 1 and 2 change.
  static bool TutorialIsValid(Tutorial& tutorial, const TutorialPlayerState& player);
  bool TutorialIsValid(Tutorial& tutorial);

  // The hand's gesture for a step's cells at screen points a (first) and b (second).
  static TutorialPointerMode SwipeMode(engine::Vector2 a, engine::Vector2 b);
  // Where the step's hand goes when it points at board cells: false when it shows none.
  static bool CellsPointer(const TutorialStep& step, const std::vector<engine::Vector2>& cellPoints,
                           engine::Vector2& at, TutorialPointerMode& mode);

  void SetTutorialText(TutorialStep& step);
  void SetHighlightedObjects(TutorialStep& step);
  void SetContinueObject(TutorialStep& step);
  void SetAdditional(TutorialStep& step);
  void SetPointer(TutorialStep& step);
  void SetCells(TutorialStep& step);

  // The field's cell at (x, y), none off its rows and columns.
  static CellData* BoardCell(GameField* field, int x, int y);

  // The step's run-time parts.
  const std::vector<engine::Ref<TutorialHighlightedUI>>& HighlightedUI() const { return highlightedUI_; }
  TutorialContinueUI* ContinueUI() const;

  // ITutorialState
  bool HasHighlightMarker(const engine::GameObject& object) override;
  bool HasContinueMarker(const engine::GameObject& object) override;
  // IBoardTutorial
  bool TutorialIsActive() const override { return activeIndex_ >= 0; }
  std::vector<std::pair<int, int>> StepCells() const override;

  // A press anywhere: ends a step that waits for a tap (no continue object, no cells) once
  // interactable. Update calls it on the primary pointer's press; the headless player too.
  void PointerPressed();

  void Update() override;
  void OnDestroy() override;

 protected:
  void SingletonAwake() override;

 private:
  void ClearStepParts();
  GameField* ActiveField() const;
  std::vector<CellData*> MaskCells(const TutorialStep& step) const;
  void DropCellsOffBoard(TutorialStep& step);

  int activeIndex_ = -1;
  std::vector<engine::Ref<TutorialHighlightedUI>> highlightedUI_;
  engine::Ref<TutorialContinueUI> continueUI_;
  engine::Ref<engine::GameObject> additional_;
};
