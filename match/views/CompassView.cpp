/*
 * Keeps a compass item's arrow in step with the direction held in its item data. Init reuses the
 * wired arrow or builds one under this view, and TurnArrow later swings that same arrow. Both set
 * the direction first and call RotateArrow after it. While the arrow reference is empty, TurnArrow
 * does nothing and isTurnInProcess answers false.
 */
#include "match/views/CompassView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "field/SpecialItemData.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(CompassView, "CompassView");

bool CompassView::isTurnInProcess() const {
  const ArrowDirectionComponent* arrow = arrowDirectionComponent.Get();
  return arrow && arrow->isTurnInProgress;
}

void CompassView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  ArrowDirectionComponent* arrow = arrowDirectionComponent.Get();
  // A second Init finds the reference filled in below and reuses that arrow, so no second child is
  // made.
  if (!arrow) {
    engine::GameObject* go = engine::GameObject::Create("Arrow", transform());
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "CompassArrow";
    sprite->sortingLayerName = "Chips";
    sprite->sortingOrder = 45;
    arrow = go->AddComponent<ArrowDirectionComponent>();
    arrowDirectionComponent = arrow;
  }
  // For data of another type, or null, the cast gives null and the arrow keeps the direction it
  // had.
  if (const auto* compass = dynamic_cast<const CompassData*>(itemData)) arrow->SetDirection(compass->arrowDirection);
  arrow->RotateArrow(0);
}

void CompassView::TurnArrow(CompassArrowDirection direction, float duration) {
  ArrowDirectionComponent* arrow = arrowDirectionComponent.Get();
  if (!arrow) return;
  arrow->SetDirection(direction);
  arrow->RotateArrow(duration);
}

void CompassView::Select() {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("m3_obstacle_cookie_tap_snd", 1);
  if (auto* a = dynamic_cast<engine::Animator*>(animator.Get())) a->SetTrigger("Tap");
}
