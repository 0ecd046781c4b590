/*
 * Turns pointer events into selections, swipes, bonus taps and booster use on the field.
 * PointerDown picks a cell and records where the touch began; PointerDrag spends that touch on a
 * swipe once it has moved far enough; PointerUp settles a tap. The selected cell outlives a touch,
 * so a second tap on a neighbour can swap the two, while `_touchBeginCellView` serves a single
 * touch. Each of these steps first asks InputAvailable.
 */
#include "match/live/InputManager.h"

#include <cstdlib>

#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/HitArea.h"
#include "field/BoardTutorial.h"
#include "field/BoosterInput.h"
#include "field/CellData.h"
#include "field/ILiveBoard.h"
#include "field/ItemData.h"
#include "match/live/CellView.h"
#include "match/live/GameDeveloperTools.h"
#include "match/live/GameField.h"
#include "match/live/InputHandler.h"
#include "match/views/ItemView.h"
#include "shell/BuildConfiguration.h"
#include "shell/SoundSheduler.h"
#include "shell/UIUtils.h"

ENGINE_COMPONENT(InputManager, "InputManager");

namespace {
void Play(const char* name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}
}  // namespace

void InputManager::Start() {
  // The configuration can only switch `mobile` on; a value already set to true is kept on other
  // platforms.
  if (BuildConfiguration::Current().platformMode == PlatformMode::MOBILE) mobile = true;
  InputHandler* h = mobile ? static_cast<InputHandler*>(gameObject()->AddComponent<MobileInputHandler>())
                           : static_cast<InputHandler*>(gameObject()->AddComponent<DefaultInputHandler>());
  // The callbacks live in another component, so they hold a checked reference rather than a bare
  // `this` and do nothing once the manager is gone.
  engine::Ref<InputManager> self(this);
  h->OnPointerDown = [self] {
    if (InputManager* m = self.Get()) m->PointerDown();
  };
  h->OnPointerDrag = [self] {
    if (InputManager* m = self.Get()) m->PointerDrag();
  };
  h->OnPointerUp = [self] {
    if (InputManager* m = self.Get()) m->PointerUp();
  };
  _inputHandler = h;
}

void InputManager::OnDestroy() {
  if (InputHandler* h = _inputHandler.Get()) {
    h->OnPointerDown = nullptr;
    h->OnPointerDrag = nullptr;
    h->OnPointerUp = nullptr;
  }
}

GameField* InputManager::Field() const {
  if (GameField* f = gameField.Get()) return f;
  return engine::SceneManager::FindObjectOfType<GameField>();
}

void InputManager::SetInteractable(bool value) {
  interactable = value;
  // Dropping the touch as well means that a finger still down cannot finish its swipe, even if
  // input is switched on again before it lifts.
  if (!value) {
    UnselectCell();
    _touchBeginCellView = nullptr;
  }
}

bool InputManager::InputAvailable() const {
  if (!interactable) return false;
  GameField* f = Field();
  if (!f) return false;
  // A field without a live board accepts input; otherwise the board decides.
  return !f->liveBoard || f->liveBoard->InputAvailable(*f);
}

void InputManager::SelectCell(CellView* cellView) {
  if (!cellView || _selectedCellView.Get() == cellView) return;
  // Clears the old selection and its hand hint first, so at most one cell is selected, and resets
  // `mouseWasUp` so that the coming release counts as the first tap.
  UnselectCell();
  _selectedCellView = cellView;
  cellView->Select();
  if (boosters && boosters->SelectedBooster() == BoosterType::Hand)
    if (GameField* f = Field()) f->ShowBoosterHandHelp(cellView);
}

void InputManager::UnselectCell() {
  if (CellView* s = _selectedCellView.Get()) {
    s->Unselect();
    _selectedCellView = nullptr;
    if (GameField* f = Field()) f->BreakBoosterHandHelp();
  }
  // Runs even with nothing selected. PointerUp reads this flag to tell the second tap on a cell
  // from the first.
  mouseWasUp = false;
}

engine::Vector3 InputManager::PointerWorld() const {
  engine::Camera* cam = engine::Camera::main();
  InputHandler* h = _inputHandler.Get();
  if (!cam || !h) return {};
  return cam->ScreenPointToRay({h->PointerPosition.x, h->PointerPosition.y}).origin;
}

CellView* InputManager::HitTest(bool counting) const {
  engine::Camera* cam = engine::Camera::main();
  InputHandler* h = _inputHandler.Get();
  if (!cam || !h) return nullptr;
  engine::Ray ray = cam->ScreenPointToRay({h->PointerPosition.x, h->PointerPosition.y});
  for (engine::HitArea* hit : engine::Physics2DPickAll({ray.origin.x, ray.origin.y})) {
    CellView* cell = hit->gameObject()->GetComponent<CellView>();
    if (!cell || !cell->data) continue;
    // A counting test ends at the first cell with data: if that cell does not exist or is a plaid,
    // the press hits nothing, and cells further down the list are not tried.
    if (counting && (!cell->data->exist || cell->data->IsPlaid())) return nullptr;
    return cell;
  }
  return nullptr;
}

// True only for cells sharing a side: (2,2) and (3,2) pass, while (2,2) and (3,3) differ in both
// axes and fail, as does a cell with itself.
bool InputManager::Neighbours(const CellView& a, const CellView& b) {
  int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  return (dx == 1 && dy == 0) || (dx == 0 && dy == 1);
}

void InputManager::PointerDown() {
  if (!InputAvailable()) return;
  GameField* field = Field();
  if (UIUtils::MouseOnUI()) {
    CancelBooster(*field);
    return;
  }
  _touchBeginCellView = nullptr;
  CellView* cell = HitTest(true);
  // While a tutorial step holds the board only its own cells take presses.
  if (cell && !BoardTutorial::PressAllowed(*cell->data)) return;
  bool touched = false;
  if (!cell) {
    CancelBooster(*field);
  } else if (DeveloperPlacement::PlaceOnPress(developerTools.Get(), *field, *cell)) {
    // Developer placement comes before the boosters. Either one uses up the press, and since the
    // touch start was cleared above, the drag and release that follow make no move.
    return;
  } else if (AimBooster(*field, *cell->data)) {
    return;
  } else {
    CellData* data = cell->data;
    ItemData* item = data->itemData;
    if (item && item->Movable()) {
      // A movable item starts a touch even when its cell is blocked or its view is not
      // interactable; the stricter test below guards only the selection. A drag from such a cell
      // therefore still reaches SwipeCell.
      touchBeginPosition = PointerWorld();
      _touchBeginCellView = cell;
      touched = true;
      ItemView* view = item->itemView.Get();
      if (!data->Blocked() && view && view->Interactable()) {
        CellView* selected = _selectedCellView.Get();
        // A press beside the selected cell falls through both branches on purpose: the old
        // selection must stay for PointerUp to swap the pair. A press further away moves the
        // selection.
        if (!selected) {
          SelectCell(cell);
          Play("m3_click_01_snd", 0.6f);
        } else if (selected != cell && !Neighbours(*selected, *cell)) {
          UnselectCell();
          SelectCell(cell);
          Play("m3_click_01_snd", 0.6f);
        }
      }
    }
    // Touch feedback: the topmost thing in the cell pulses.
    ItemView* feedback = nullptr;
    if (data->shutter) feedback = data->shutter->itemView.Get();
    else if (data->cloud) feedback = data->cloud->itemView.Get();
    else if (data->snail && data->IsCellBlockedBySnail()) feedback = data->snail->itemView.Get();
    if (feedback) {
      feedback->Select();
    } else if (item && item->IsColumn()) {
      if (ItemView* v = item->itemView.Get()) v->Select();
    } else if (item) {
      ItemView* v = item->itemView.Get();
      // Logs, snails and items in blocked cells do not pulse themselves, but a chain or ice over
      // them still does.
      if (v && !item->IsLog() && !item->IsSnail() && !data->Blocked()) v->Select();
      if (data->chain)
        if (ItemView* c = data->chain->itemView.Get()) c->Select();
      if (data->ice)
        if (ItemView* i = data->ice->itemView.Get()) i->Select();
    }
  }
  // A press that started no touch, such as one beside the board or on a fixed item, drops the
  // selection.
  if (!touched && _selectedCellView) {
    UnselectCell();
    Play("m3_click_02_snd", 1);
  } else if (!touched && cell && cell->data->exist && !cell->data->cloud) {
    Play("map_click_snd", 1);
  }
}

void InputManager::Update() {
  // Developer removal: the right mouse button, in a developer build off the phone.
  if (!engine::Input::GetMouseButtonDown(1) || !DeveloperPlacement::RightClickAllowed(mobile)) return;
  if (!DeveloperPlacement::RightClickRemoves(developerTools.Get())) return;
  // Forgets the touch start, so a left button still held cannot swipe the cell after the removal.
  _touchBeginCellView = nullptr;
  if (InputHandler* h = _inputHandler.Get()) {
    engine::Vector2 m = engine::Input::mousePosition();
    // HitTest reads the handler's position, so the mouse's is written there first. The test is a
    // non-counting one and can also return plaid cells and cells that do not exist.
    h->PointerPosition = {m.x, m.y, 0};
  }
  GameField* field = Field();
  CellView* cell = HitTest(false);
  if (field && cell && cell->data && field->liveBoard) field->liveBoard->DestroyItemByRightClick(*field, *cell->data);
}

void InputManager::CancelBooster(GameField& field) {
  if (field.liveBoard) field.liveBoard->BoosterCancel(field);
  if (boosters) boosters->BoosterCancel();
}

// True means the press is used up and must not select. The hand booster gets false because it
// works through the normal selection, with its hint shown by SelectCell.
bool InputManager::AimBooster(GameField& field, CellData& cell) {
  if (!boosters || boosters->BoosterActivated()) return false;
  const BoosterType selected = boosters->SelectedBooster();
  if (selected == BoosterType::Hammer) {
    // An empty cell without plate or cover is no target: the press selects as usual.
    ItemData* item = cell.itemData;
    if (!(item && item->itemView.Get()) && !cell.IsPlate() && !cell.Blocked()) return false;
    // The press is consumed with only a sound: no strike is made and the cell is not selected
    // either.
    if (cell.IsSnailTarget()) {
      Play("m3_wrong_match_snd", 1);
      return true;
    }
    boosters->StrikeHammer(field, cell);
    return true;
  }
  if (selected == BoosterType::HorizontalLine || selected == BoosterType::VerticalLine) {
    boosters->SweepLine(field, cell);
    return true;
  }
  return false;
}

void InputManager::PointerDrag() {
  if (!InputAvailable()) return;
  CellView* touched = _touchBeginCellView.Get();
  if (!touched) return;
  engine::Vector3 p = PointerWorld();
  float dx = touchBeginPosition.x - p.x, dy = touchBeginPosition.y - p.y;
  SwipeDirection direction;
  // The horizontal axis is tested first, so a diagonal drag past the threshold both ways becomes a
  // left or right swipe. World y grows upwards here, unlike the cell rows in PointerUp.
  if (std::abs(dx) > SWIPE_THRESHOLD)
    direction = p.x > touchBeginPosition.x ? SwipeDirection::SWIPE_RIGHT : SwipeDirection::SWIPE_LEFT;
  else if (std::abs(dy) > SWIPE_THRESHOLD)
    direction = p.y > touchBeginPosition.y ? SwipeDirection::SWIPE_UP : SwipeDirection::SWIPE_DOWN;
  else return;
  // One touch makes at most one swipe, whatever the swap does with it.
  UnselectCell();
  _touchBeginCellView = nullptr;
  if (GameField* f = Field(); f && touched->data) f->SwipeCell(*touched->data, direction);
}

void InputManager::PointerUp() {
  if (!InputAvailable()) return;
  CellView* touched = _touchBeginCellView.Get();
  CellView* selected = _selectedCellView.Get();
  if (touched && selected) {
    GameField* field = Field();
    // Neighbours differ in exactly one axis, so the last branch can only mean up. Rows count
    // downwards: from a selected (3,4) to a touched (3,5) is SWIPE_DOWN.
    if (Neighbours(*selected, *touched)) {
      SwipeDirection direction;
      if (touched->x < selected->x) direction = SwipeDirection::SWIPE_LEFT;
      else if (touched->x > selected->x) direction = SwipeDirection::SWIPE_RIGHT;
      else if (touched->y > selected->y) direction = SwipeDirection::SWIPE_DOWN;
      else direction = SwipeDirection::SWIPE_UP;
      if (field && selected->data) field->SwipeCell(*selected->data, direction);
    }
    if (touched != selected) {
      UnselectCell();
    } else {
      CellData* data = touched->data;
      ItemData* item = data ? data->itemData : nullptr;
      ItemView* view = item ? item->itemView.Get() : nullptr;
      const bool hand = boosters && boosters->SelectedBooster() == BoosterType::Hand;
      // With the hand booster chosen, a tap on a bonus does not set it off, so the bonus can be
      // selected for a swap.
      if (item && item->IsBonus() && !data->Blocked() && view && view->Interactable() && !hand) {
        if (field && !item->activated && BoardTutorial::BonusTapAllowed(*data)) field->ActivateBonus(*data);
        // Set even when the activation was refused, so a tapped bonus loses its selection on the
        // first release.
        mouseWasUp = true;
      } else if (data && BoardTutorial::TapWithoutBonus(*data)) {
        mouseWasUp = true;
      }
      // For an ordinary chip the first release finds false and leaves it selected; the line at the
      // end then sets true, and a second tap on the same cell unselects it here.
      if (mouseWasUp) {
        UnselectCell();
        Play("m3_click_02_snd", 1);
      }
    }
  }
  // Must come after the tap handling, since UnselectCell resets the flag and the test above needs
  // its value from before this release.
  mouseWasUp = true;
  _touchBeginCellView = nullptr;
}
