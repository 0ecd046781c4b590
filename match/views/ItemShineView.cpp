#include "match/views/ItemShineView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "match/views/ItemView.h"
#include "match/views/LivesComponent.h"

ENGINE_COMPONENT(ItemShineView, "ItemShineView");

ItemShineView::ItemShineView() { RegisterMethod("DisableParticles", &ItemShineView::DisableParticles); }

void ItemShineView::ShowIdleAnimation() {
  if (showed) return;
  ItemView* view = itemView.Get();
  if (!view || view->Alpha() < 0.9f) return;
  if (LivesComponent* lives = livesComponent.Get(); lives && lives->Lives() <= 0) return;
  if (engine::GameObject* p = animationParticles.Get()) p->SetActive(true);
  showed = true;
  Invoke("DisableParticles", disableParticklesDelay);
}

void ItemShineView::DisableParticles() {
  if (engine::GameObject* p = animationParticles.Get()) p->SetActive(false);
}
