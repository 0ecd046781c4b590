/*
 * Joins the running level to the game screen and handles the in-level hints and the replay button.
 * ShowLevel binds the goals to the panel and, when there is a start window, a copy of them to that
 * window; BindFinalBlast later binds the panel's same goals again with the blast, so ShowLevel has
 * to come first. The play button hides the screens and closes the curtain, then watches the
 * request and restores the start screen if no new level record appears.
 */
#include "level/MainGameScreen.h"

#include <algorithm>

#include "client/LevelStartRequestManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "level/FinalBlast.h"
#include "level/GameCounters.h"
#include "level/GoalsList.h"
#include "level/GoalsPanel.h"
#include "level/GoalsWindow.h"
#include "level/LevelLaunch.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/SettingsControls.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(MainGameScreen, "MainGameScreen");
ENGINE_COMPONENT(MainGameScreenLevelTypeImageChanger, "MainGameScreenLevelTypeImageChanger");
ENGINE_COMPONENT(UIController, "UIController");
ENGINE_COMPONENT(InGameStartScreen, "InGameStartScreen");
ENGINE_COMPONENT(InGameScreenPlayButton, "InGameScreenPlayButton");

std::string MainGameScreen::LevelNameOf(const std::string& path) {
  std::string name = Utils::GetPathName(path);
  // Removes each ".xml" wherever it stands, not just at the end: "a.xml.xml" becomes "a".
  for (size_t at; (at = name.find(".xml")) != std::string::npos;) name.erase(at, 4);
  return name;
}

void MainGameScreen::Start() {
  if (engine::Text* t = levelName.Get()) t->SetText(LevelNameOf(editorLevelPath));
}

void MainGameScreen::Show() {
  ScreenBase::Show();
  SafeAreaInsets::Apply(transform(), safeAreaWidth ? safeAreaWidth() : SafeAreaInsets::SafeAreaWidth());
}

void MainGameScreen::Hide() {
  ScreenBase::Hide();
  // The settings panel does not stay open over the screens that come next.
  if (SettingsButton* settings = engine::SceneManager::FindObjectOfType<SettingsButton>())
    settings->SetSettingsActive(false);
}

GoalsPanel* MainGameScreen::ShowLevel(GoalsList& goals, const std::string& levelId) {
  GoalsPanel* panel = goalsList.Get();
  if (!panel) {
    engine::Log("Game screen: no goals panel");
    return nullptr;
  }
  GoalsWindow* window = engine::SceneManager::FindObjectOfType<GoalsWindow>();
  GoalsPanel* start = window ? window->startGoalsList.Get() : nullptr;
  // Set before Bind, so the panel already knows whether its entries start hidden. Without a start
  // window nothing would reveal them, so they must then be visible.
  panel->hiddenOnStart = start != nullptr;  // the start goals reveal the entries they land on
  panel->Bind(goals);
  if (start) {
    // The window gets a list of its own, separate from the level's goals, and the component lives
    // on the window's object.
    GoalsList* startGoals = window->gameObject()->AddComponent<GoalsList>();
    startGoals->CopyGoals(goals);
    start->Bind(*startGoals);
    window->mainGoalsContent = panel;
  }
  panel->SetLevel(levelId);
  IGoalFlights::SetInstance(panel);
  Show();
  return panel;
}

void MainGameScreen::BindFinalBlast(FinalBlast& blast) {
  blast.levelCompleteMessage = levelCompleteMessage;
  blast.tapToContinueText = tapToContinueText;
  GoalsPanel* panel = goalsList.Get();
  GoalsList* goals = panel ? panel->Goals() : nullptr;
  // With no panel or no goals bound yet, the blast still has its banner and label, but no coin
  // counter or start position for its moves.
  if (!goals) return;
  panel->hiddenOnStart = false;
  panel->Bind(*goals, &blast);
  // The callback holds a Ref instead of the raw pointer, so a panel destroyed before the blast
  // asks gives the zero vector.
  engine::Ref<GoalsPanel> target(panel);
  blast.movesStart = [target] { return target ? target->MovesPosition() : engine::Vector3{}; };
}

void MainGameScreen::ShowWinStackDog() {
  if (engine::GameObject* dog = winStackDog.Get()) dog->SetActive(true);
}

// Both looks are written in full on each call, so switching back and forth leaves nothing of the
// other look behind. Unassigned parts are skipped.
void MainGameScreenLevelTypeImageChanger::ChangeImages(bool hard) {
  if (engine::Image* i = leftPanel.Get()) i->sprite = hard ? panelBgHard : panelBgDefault;
  if (engine::Image* i = rightPanel.Get()) i->sprite = hard ? rightPanelBgHard : rightPanelBgDefault;
  if (engine::Image* i = leftPanelLevelNumber.Get()) i->sprite = hard ? panelLevelNumberHard : panelLevelNumberDefault;
  if (engine::Text* t = levelNumberText.Get()) t->color = hard ? levelNumberHardColor : levelNumberDefaultColor;
  for (auto& o : startGoalsDefault)
    if (engine::GameObject* go = o.Get()) go->SetActive(!hard);
  for (auto& o : startGoalsHard)
    if (engine::GameObject* go = o.Get()) go->SetActive(hard);
}

void UIController::ShowNoMovesHint() {
  // Counted before the hint is looked up, so the counter goes up even when the screen has no hint
  // object.
  if (counters) GameCounters::Add(counters->noMoreMoves);
  if (engine::GameObject* hint = noMoves.Get()) {
    hint->SetActive(false);  // hidden and shown again: its animation starts over
    hint->SetActive(true);
  }
}

void UIController::ShowBoosterUnavailableHint(int openLevel, engine::Vector3 buttonPosition) {
  // An unset levelOver counts as a level still running.
  if (levelOver && levelOver()) return;
  engine::GameObject* hint = boosterUnavailableHint.Get();
  if (!hint) return;
  hint->SetActive(false);
  hint->SetActive(true);
  engine::Vector3 p = hint->transform()->position();
  // Only the height follows the button; x and z stay as they were.
  hint->transform()->SetPosition({p.x, buttonPosition.y, p.z});
  std::string text = localize ? localize("BoosterUnavailableHint116") : "BoosterUnavailableHint116";
  // Replaces the first "{0}" only: "Level {0}" with openLevel 12 gives "Level 12". A text without
  // the mark is shown unchanged.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(openLevel));
  if (engine::Text* t = boosterUnavailableHintText.Get()) t->SetText(text);
}

void InGameScreenPlayButton::OnClick() {
  LevelLaunch* launch = LevelLaunch::Installed();
  // Taken before the request goes out, since WatchStart compares against it to tell whether a new
  // level was set.
  std::shared_ptr<GameFieldSaveData> before = launch ? launch->LevelToPlay() : nullptr;
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::None, std::any{}, true);
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->SetState(SceneLoaderCanvas::State::Close);
  // No request was made, so there is nothing to watch and the screen and curtain are put back at
  // once.
  if (!LevelLaunch::PlayProfileLevel()) {
    BackToStartScreen();
    return;
  }
  StartCoroutine(WatchStart(std::move(before)));
}

engine::Task InGameScreenPlayButton::WatchStart(std::shared_ptr<GameFieldSaveData> levelBefore) {
  // The start is over once no request runs; only a start that goes on to the game scene sets a
  // new level to play.
  for (;;) {
    co_await engine::NextFrame();
    LevelStartRequestManager* starter = engine::SceneManager::FindObjectOfType<LevelStartRequestManager>();
    // A starter that no longer exists counts as finished, just like one that is idle.
    if (starter && starter->startRequestInProcess) continue;
    LevelLaunch* launch = LevelLaunch::Installed();
    // Compares pointers, not contents: the same level loaded again into a new record counts as a
    // successful start, while an unchanged pointer means the start failed.
    if (!launch || launch->LevelToPlay() == levelBefore) BackToStartScreen();
    co_return;
  }
}

// Undoes both steps of OnClick: the curtain opens and the start screen replaces the empty one.
void InGameScreenPlayButton::BackToStartScreen() {
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->SetState(SceneLoaderCanvas::State::Open);
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::PlayMeta, std::any{}, false);
}
