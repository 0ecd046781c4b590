// Helpers shared by the live board's sources.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"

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

// Runs `fn` on the field after `delay` seconds of game time, unless the field is gone or holds
// other data by then.
template <class F>
void After(GameField& field, float delay, F fn) {
  FieldRef ref(field);
  engine::Tweens::CreateSequence()
      .AppendInterval(delay > 0 ? delay : 0.0f)
      .AppendCallback([ref, fn] {
        if (GameField* f = ref.Get()) fn(*f);
      })
      .SetLink(field.gameObject());
}

inline float SwipeTime() { return GameParameters::Instance().swipeTime; }

inline ItemView* ViewOf(const CellData* cell) {
  return cell && cell->itemData && !cell->itemData->placeholder ? cell->itemData->itemView.Get() : nullptr;
}
}  // namespace liveboard
