// Helpers shared by the live board's sources.
#pragma once

#include "board/CellData.h"
#include "board/FieldData.h"
#include "board/GameField.h"
#include "board/GameParameters.h"
#include "board/ItemData.h"
#include "engine/core/Object.h"
#include "items/ItemView.h"

namespace liveboard {
// A field reached from a callback: still alive and still holding the data the callback saw.
struct FieldRef {
  engine::Ref<GameField> field;
  const FieldData* data = nullptr;
  explicit FieldRef(GameField& f) : field(&f), data(f.fieldData.get()) {}
  GameField* Get() const {
    GameField* f = field.Get();
    return f && f->fieldData.get() == data && data ? f : nullptr;
  }
};

inline float SwipeTime() { return GameParameters::Instance().swipeTime; }

inline ItemView* ViewOf(const CellData* cell) {
  return cell && cell->itemData && !cell->itemData->placeholder ? cell->itemData->itemView.Get() : nullptr;
}
}  // namespace liveboard
