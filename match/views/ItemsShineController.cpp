/*
 * Counts frame time up to a period, then gathers the shine views active below this object and lets
 * a tween widen a circle from one corner over them. The tween's callbacks read the gathered list
 * from the member, not from a copy, so a StartEffect call during a sweep replaces the list under
 * the running tween.
 */
#include "match/views/ItemsShineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "match/views/ItemShineView.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ItemsShineController, "ItemsShineController");

using engine::Vector3;

void ItemsShineController::Update() {
  timer += engine::Time::DeltaTime();
  if (timer >= kPeriod) {
    timer = 0;
    StartEffect();
  }
}

void ItemsShineController::StartEffect() {
  sweep_.clear();
  // The live shine views on active objects below this one.
  const engine::GameObject* board = gameObject();
  if (!board->activeInHierarchy()) return;
  for (ItemShineView* v : ItemShineView::All()) {
    engine::GameObject* g = v->gameObject();
    if (!v->IsAlive() || !g || !g->activeInHierarchy()) continue;
    const engine::GameObject* up = g;
    while (up && up != board) up = up->IsAlive() ? up->parent() : nullptr;
    // The climb stops at the board for a view below it and at null for any other, which is left
    // out.
    if (up) sweep_.push_back(v);
  }
  if (sweep_.empty()) return;
  Vector3 c = transform()->position();
  Vector3 start = c + Vector3{-6, -5, 0};
  float length = Vector3::Distance(start, c + Vector3{6, 5, 0});
  engine::Ref<ItemsShineController> self(this);
  TweenUtil::CreateTween(
      gameObject(), kSweepTime, 0,
      [self, start, length](float f) {
        ItemsShineController* me = self.Get();
        if (!me) return;
        // The diagonal is about 15.6 units, so a view 10 units from the corner starts once f
        // passes 0.64, about 1.9 s into the sweep.
        float r = length * f;
        for (auto& ref : me->sweep_)
          if (ItemShineView* v = ref.Get(); v && !v->showed && Vector3::Distance(v->transform()->position(), start) < r)
            v->ShowIdleAnimation();
      },
      [self] {
        ItemsShineController* me = self.Get();
        if (!me) return;
        for (auto& ref : me->sweep_)
          if (ItemShineView* v = ref.Get()) v->ResetShow();
      },
      nullptr, engine::Ease::Linear);
}
