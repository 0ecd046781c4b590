/*
 * Keeps one shared list of the living shine views and runs their particle bursts. A view joins the
 * list when constructed and leaves it when destroyed; ShowIdleAnimation turns the particles on,
 * and a delayed DisableParticles turns them off.
 */
#include "match/views/ItemShineView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "match/views/ItemView.h"
#include "match/views/LivesComponent.h"

ENGINE_COMPONENT(ItemShineView, "ItemShineView");

namespace {
std::vector<ItemShineView*>& Listed() {
  static std::vector<ItemShineView*> all;
  return all;
}
}  // namespace

ItemShineView::ItemShineView() {
  RegisterMethod("DisableParticles", &ItemShineView::DisableParticles);
  listed_ = Listed().size();
  Listed().push_back(this);
}

ItemShineView::~ItemShineView() {
  std::vector<ItemShineView*>& all = Listed();
  // The last view moves into the freed place and learns its new index, so removal needs no search:
  // taking out index 1 of 4 moves the view at 3 to 1.
  all[listed_] = all.back();
  all[listed_]->listed_ = listed_;
  all.pop_back();
}

const std::vector<ItemShineView*>& ItemShineView::All() { return Listed(); }

void ItemShineView::ShowIdleAnimation() {
  if (showed) return;
  ItemView* view = itemView.Get();
  if (!view || view->Alpha() < 0.9f) return;
  if (LivesComponent* lives = livesComponent.Get(); lives && lives->Lives() <= 0) return;
  if (engine::GameObject* p = animationParticles.Get()) p->SetActive(true);
  // Set only after the checks pass, so a view turned away can try again; it then stays set until
  // ResetShow, even after the particles are off.
  showed = true;
  Invoke("DisableParticles", disableParticklesDelay);
}

void ItemShineView::DisableParticles() {
  if (engine::GameObject* p = animationParticles.Get()) p->SetActive(false);
}
