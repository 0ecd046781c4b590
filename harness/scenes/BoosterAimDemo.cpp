/*
 * Counts frames to stage a hammer strike on an existing board: the profile on frame 1, then the
 * controller, goals and pressed hammer button at selectFrame, then the strike at aimFrame. The
 * profile comes first so the buttons have counts to show, and aimFrame must not be earlier than
 * selectFrame, or no hammer has been selected when the aim is made.
 */
#include "harness/scenes/BoosterAimDemo.h"

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "harness/scenes/BoosterPopupDemo.h"
#include "level/Boosters.h"
#include "level/BoostersInLevel.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "protocol/UserData.h"

ENGINE_COMPONENT(BoosterAimDemo, "BoosterAimDemo");

namespace {
void DemoProfile() {
  UserData p;
  p.GameLevel = 30;
  p.Boosters = UserBoosters{};
  p.Boosters->HammerBooster = 3;
  p.Boosters->HandBooster = 2;
  p.Boosters->VerticalLineBooster = 1;
  p.Boosters->HorizontalLineBooster = 4;
  UseBoosterDemoProfile(p);
}

// The middle cell holding a piece, or null.
CellData* MiddleCell(GameField& field) {
  if (!field.fieldData) return nullptr;
  long sx = 0, sy = 0, n = 0;
  for (const CellData& c : field.fieldData->cellsData)
    if (c.exist) sx += c.x, sy += c.y, ++n;
  if (n == 0) return nullptr;
  // The average position of the existing cells, with the fraction dropped: a full 9 by 9 board
  // numbered from 0 sums to 324 over 81 cells, giving 4 in each direction.
  const long cx = sx / n, cy = sy / n;
  CellData* best = nullptr;
  long bestDistance = 0;
  for (CellData& c : field.fieldData->cellsData) {
    // The centre cell itself may be empty, so the nearest cell whose piece has a view is taken; a
    // tie keeps the earlier one.
    if (!c.exist || !c.itemData || !c.itemData->itemView.Get()) continue;
    const long d = (c.x - cx) * (c.x - cx) + (c.y - cy) * (c.y - cy);
    if (!best || d < bestDistance) best = &c, bestDistance = d;
  }
  return best;
}
}  // namespace

void BoosterAimDemo::Update() {
  ++frame_;
  if (frame_ == 1) DemoProfile();
  BoardScene* board = engine::SceneManager::FindObjectOfType<BoardScene>();
  GameField* field = board && !board->fields.empty() ? board->fields.front().Get() : nullptr;
  if (!field) return;
  // Tested for equality, so the board must have its field by this frame; the setup is not tried
  // later.
  if (frame_ == selectFrame) {
    auto* game = gameObject()->AddComponent<GameController>();
    if (const GameFieldSaveData* level = BoardScene::PreparedLevel()) game->SetupGoals(*level);
    game->AddFieldPart(0, field, &board->OwnBoard());
    game->levelAppearanceComplete = game->fieldAppearanceComplete = true;
    GameBoostersController* boosters = BoostersInLevel::Install(*game, board->OwnBoard());
    for (auto& b : boosters->boostersButtons)
      if (GameBoosterActivationButton* button = b.Get(); button && button->boosterType == BoosterType::Hammer)
        boosters->ButtonPressed(*button);
  }
  if (aimFrame > 0 && frame_ == aimFrame)
    if (auto* input = engine::SceneManager::FindObjectOfType<InputManager>())
      if (CellData* cell = MiddleCell(*field)) input->AimBooster(*field, *cell);
}
