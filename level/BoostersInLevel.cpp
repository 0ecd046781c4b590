/*
 * Wires the boosters and start bonuses of a level to the objects found in its scene. Install
 * creates the controller on the game controller's own object and hands it to the input manager and
 * the board; StopInput and AutoUse later fetch it from that same object. Start bonuses take two
 * steps: QueueStartBonuses fills the queue of the active field, then PlaceStartBonuses has it
 * placed after a delay.
 */
#include "level/BoostersInLevel.h"

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "level/Boosters.h"
#include "level/BoostersFieldMask.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/LevelLaunch.h"
#include "level/MainGameScreen.h"
#include "level/StartBonuses.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "match/live/LiveBoard.h"

std::array<bool, 3> BoostersInLevel::SelectedPacks() {
  std::array<bool, 3> selected{};
  // Without an installed launch all three stay false, so no pack is queued.
  if (LevelLaunch* launch = LevelLaunch::Installed())
    for (int i = 0; i < 3; ++i) selected[i] = launch->StartBoosterSelected(i);
  return selected;
}

GameBoostersController* BoostersInLevel::Install(GameController& game, LiveBoard& board) {
  auto* boosters = game.gameObject()->AddComponent<GameBoostersController>();
  boosters->game = &game;
  // Inactive buttons are included, so one hidden at this moment is bound as well.
  for (auto* button : engine::SceneManager::FindObjectsOfType<GameBoosterActivationButton>(true))
    boosters->AddButton(button);
  // The cover waits hidden in the scene, so it is looked up among inactive objects too.
  if (auto* mask = engine::SceneManager::FindObjectOfType<BoostersFieldMask>(true)) {
    boosters->fieldMask = mask->gameObject();
    mask->gameObject()->SetActive(false);
  }
  if (auto* camera = engine::GameObject::Find("UICamera")) boosters->UICamera = camera->GetComponent<engine::Camera>();
  if (auto* ui = engine::SceneManager::FindObjectOfType<UIController>()) {
    engine::Ref<UIController> hint(ui);
    // The lambda may outlive the interface controller, so it holds a Ref and looks it up at each
    // call instead of keeping the raw pointer.
    boosters->showUnavailableHint = [hint](int level, engine::Vector3 at) {
      if (UIController* u = hint.Get()) u->ShowBoosterUnavailableHint(level, at);
    };
  }
  if (InputManager* input = engine::SceneManager::FindObjectOfType<InputManager>()) {
    input->boosters = boosters;
    boosters->input = input;
  }
  board.boosters = boosters;
  return boosters;
}

void BoostersInLevel::QueueStartBonuses(GameController& game, const std::array<bool, 3>& selected,
                                        MainGameScreen* screen) {
  GameField* field = game.ActiveGameField();
  UserDataManager* users = UserDataManager::Instance();
  // Queuing needs both a field and a loaded profile, as the profile is read just below; otherwise
  // nothing is queued and no callback is set.
  if (!field || !users || !users->HasProfile()) return;
  StartBonusRules::QueueLevelStart(*field, UserDataManager::UserData(), selected, game.Counters(), game.editorPlayMode);
  StartBonusPlacer* placer = StartBonusPlacer::For(*field);
  if (screen) {
    engine::Ref<MainGameScreen> shown(screen);
    // Set before PlaceStartBonuses runs, so the placer already has the callback when it starts
    // placing. Without a screen the placer's callback is left as it was.
    placer->showWinStackDog = [shown] {
      if (MainGameScreen* s = shown.Get()) s->ShowWinStackDog();
    };
  }
}

void BoostersInLevel::PlaceStartBonuses(GameController& game, float delay) {
  if (GameField* field = game.ActiveGameField()) StartBonusPlacer::For(*field)->CreateStartBonusesInvoke(delay);
}

// Each of the three steps is skipped on its own when its object is absent, so this can be called
// with no controller or field.
void BoostersInLevel::StopInput(GameController& game) {
  if (auto* boosters = game.GetComponent<GameBoostersController>()) boosters->BoosterCancel();
  if (InputManager* input = engine::SceneManager::FindObjectOfType<InputManager>()) input->UnselectCell();
  if (GameField* field = game.ActiveGameField()) field->BreakMoveHelp();
}

bool BoostersInLevel::AutoUse(GameController& game, GameField& field, unsigned long long pick) {
  auto* boosters = game.GetComponent<GameBoostersController>();
  return boosters && boosters->AutoUse(field, pick);
}
