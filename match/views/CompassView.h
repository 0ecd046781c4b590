// The compass: a body with an arrow that shows the direction the board gave it.
#pragma once

#include "match/views/ArrowDirectionComponent.h"
#include "match/views/ItemView.h"

class CompassView : public ItemView {
 public:
  // The arrow of the template; Init makes a plain one when the template has none.
  engine::Ref<ArrowDirectionComponent> arrowDirectionComponent;
  engine::Ref<engine::Component> animator;  // the body's, with the trigger "Tap"

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("arrowDirectionComponent", arrowDirectionComponent);
    v("animator", animator);
  }

  bool isTurnInProcess() const;
  // The arrow takes the record's direction at once.
  void Init(ItemData* itemData) override;
  void Select() override;
  // Swings the arrow to `direction` over `duration`.
  void TurnArrow(CompassArrowDirection direction, float duration);
};
