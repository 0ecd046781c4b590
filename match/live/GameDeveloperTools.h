// The in-level developer palette's selection, as board input reads it: the kind the next press
// on a cell places there (None: nothing chosen), and the right mouse button of a developer
// build, which drops a selection or removes what lies in the cell under the pointer.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "field/BoardEnums.h"

class CellView;
class GameField;
class InputManager;

class GameDeveloperTools : public engine::Component {
 public:
  GameItem selectedItem = GameItem::None;
  ItemColor selectedColor = ItemColor::None;
  engine::Ref<InputManager> inputManager;  // drops its selected cell when a kind is chosen
  // Refreshes the palette's highlights; set by the palette view.
  std::function<void()> onSelectionChanged;

  template <class V>
  void Fields(V& v) {
    v("inputManager", inputManager);
  }

  // The palette's choice: the next press places `item`.
  void ItemSelected(GameItem item, ItemColor color);
  void UpdateSelection();
  void ResetSelectedItem();
};

namespace DeveloperPlacement {
// A press on `cell` (existing, not under a plaid) while `tools` has a kind chosen: that kind is
// created there in place of what the cell holds and the choice is dropped. True when it did,
// and the press then does nothing else.
bool PlaceOnPress(GameDeveloperTools* tools, GameField& field, CellView& cell);
// A right click of a developer build: drops a choice when one is made, else true (the caller
// then removes what lies under the pointer).
bool RightClickRemoves(GameDeveloperTools* tools);
// Whether the right mouse button acts here: a DEVELOPER build, not on a phone.
bool RightClickAllowed(bool mobile);
}  // namespace DeveloperPlacement
