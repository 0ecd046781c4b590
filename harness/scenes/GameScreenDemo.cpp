/*
 * Runs a level's game screen over the board from a frame counter: Setup creates the goals and
 * panel, and the demo flights and final blast later use them through goals_ and panel_. Both later
 * steps are tried on one exact frame and return quietly if Setup found no level or screen, so
 * their frames must not come before it.
 */
#include "harness/scenes/GameScreenDemo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "level/FinalBlast.h"
#include "level/GoalsList.h"
#include "level/GoalsPanel.h"
#include "level/MainGameScreen.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "match/views/GoalFlights.h"
#include "match/views/ItemView.h"
#include "match/views/ShadowView.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(GameScreenDemo, "GameScreenDemo");

void GameScreenDemo::Setup() {
  // Set before the checks, so a missing level or screen is logged once and not on each frame.
  ready_ = true;
  const GameFieldSaveData* level = BoardScene::PreparedLevel();
  if (!level) {
    engine::Log("GameScreen scene: no level");
    return;
  }
  MainGameScreen* screen = engine::SceneManager::FindObjectOfType<MainGameScreen>();
  if (!screen) {
    engine::Log("GameScreen scene: no game screen");
    return;
  }
  GoalsList* goals = gameObject()->AddComponent<GoalsList>();
  goals->SetupGoals(*level);
  goals->CheckMovesCountAnimation();
  goals_ = goals;
  // A levelNumber above 0 wins; otherwise the prepared number is used, raised to at least 1, so 0
  // and 0 show "1".
  panel_ = screen->ShowLevel(
      *goals, std::to_string(levelNumber > 0 ? levelNumber : std::max(BoardScene::PreparedLevelNumber(), 1)));
}

// Three pieces of the first goal's kind (or any chips) fly to its entry, 0.15 s apart; each
// lowers the count when it lands, as the board's own removals do.
void GameScreenDemo::LaunchDemoFlights() {
  GoalsList* goals = goals_.Get();
  GoalsPanel* panel = panel_.Get();
  BoardScene* board = engine::SceneManager::FindObjectOfType<BoardScene>();
  if (!goals || !panel || !board || board->fields.empty() || goals->items().empty()) return;
  GameField* field = board->fields.front().Get();
  if (!field || !field->fieldData) return;
  // Copied, because the UpdateGoal calls below may change the list's entry.
  const GoalsListItem goal = goals->items().front();
  int launched = 0;
  for (CellData& cell : field->fieldData->cellsData) {
    ItemData* item = cell.itemData;
    if (launched == 3 || !item || !item->itemView) continue;
    // A goal with colour None accepts the item in any colour.
    bool fits =
        item->gameItem == goal.gameItem && (goal.itemColor == ItemColor::None || item->itemColor == goal.itemColor);
    if (!fits) continue;
    ItemView* view = item->itemView.Get();
    // The delays are 0, 0.15 and 0.3 s for the three pieces; a piece may plan several flights, and
    // each of them lowers the goal by 1.
    for (GoalFlight f : GoalFlights::Plan(*view, *panel, view->transform()->position(), true, 0.15f * launched)) {
      panel->Fly(f);
      goals->UpdateGoal(item->gameItem, item->itemColor, 1, f.Arrival());
    }
    ++launched;
  }
}

void GameScreenDemo::StartFinalBlast() {
  GoalsList* goals = goals_.Get();
  GoalsPanel* panel = panel_.Get();
  BoardScene* board = engine::SceneManager::FindObjectOfType<BoardScene>();
  if (!goals || !panel || !board || board->fields.empty() || !board->fields.front()) return;
  // The moves and the screen's binding come before Run, so the blast starts with both in place.
  goals->SetMovesLeft(finalBlastMoves);
  FinalBlast* blast = gameObject()->AddComponent<FinalBlast>();
  if (MainGameScreen* screen = engine::SceneManager::FindObjectOfType<MainGameScreen>()) screen->BindFinalBlast(*blast);
  blast->Run(*goals, board->OwnBoard(), *board->fields.front().Get(), finalBlastCoins,
             [] { engine::Log("GameScreen scene: the final blast is over"); });
}

void GameScreenDemo::Update() {
  ++frames_;
  if (!ready_ && frames_ >= 2) Setup();  // the Board scene has built its fields by then
  if (demoFlights && frames_ == demoFlightsFrame) LaunchDemoFlights();
  if (finalBlastFrame > 0 && frames_ == finalBlastFrame) StartFinalBlast();
}
