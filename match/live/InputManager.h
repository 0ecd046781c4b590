// Turns the board pointer into the moves of a level: selecting a cell, a swipe by a drag past
// 0.4 world units (horizontal wins), a swap by two taps on neighbours, a second tap that
// deselects, and a tap that fires a bonus. Moves go to the field's live board.
//
// While a tutorial step holds the board (BoardTutorial) only the step's own move is taken. In a
// developer build a kind chosen in the developer palette is placed by the next press, and the
// right mouse button drops that choice or removes what lies in the cell under the pointer.
// With a booster controller (`boosters`) a press aims the hammer or a line booster and a
// selected cell shows the hand's hint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CellData;
class CellView;
class GameDeveloperTools;
class GameField;
class IBoosterInput;
class InputHandler;

class InputManager : public engine::Component {
 public:
  static constexpr float SWIPE_THRESHOLD = 0.4f;

  engine::Ref<GameField> gameField;   // the active field part
  IBoosterInput* boosters = nullptr;  // not owned; the level's booster controller
  engine::Vector3 touchBeginPosition{};
  engine::Ref<CellView> _touchBeginCellView;
  engine::Ref<CellView> _selectedCellView;
  bool interactable = true;
  bool mouseWasUp = false;
  // Use touches (phones) rather than the mouse; true on the mobile platform.
  bool mobile = false;
  // The developer palette: a chosen kind is placed by the next press (see GameDeveloperTools).
  engine::Ref<GameDeveloperTools> developerTools;

  template <class V>
  void Fields(V& v) {
    v("gameField", gameField);
    v("mobile", mobile);
    v("developerTools", developerTools);
  }

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  bool InputAvailable() const;
  void SelectCell(CellView* cellView);
  void UnselectCell();

  // The hammer or a line booster took the press on `cell` (true also for a refused strike);
  // false lets the press select as usual.
  bool AimBooster(GameField& field, CellData& cell);

  void PointerDown();
  void PointerDrag();
  void PointerUp();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  InputHandler* handler() const { return _inputHandler.Get(); }

 private:
  // The cell view under the pointer; with `counting`, only an existing cell outside plaids.
  CellView* HitTest(bool counting) const;
  engine::Vector3 PointerWorld() const;
  GameField* Field() const;
  static bool Neighbours(const CellView& a, const CellView& b);
  void CancelBooster(GameField& field);
  engine::Ref<InputHandler> _inputHandler;
};
