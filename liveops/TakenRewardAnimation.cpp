/*
 * Shows each reward as an icon that pops up, rises and fades, with the caller's own views ahead of
 * the new ones. ShowRewards builds the list and hands it to MoveItems, which gives every item two
 * chains of tweens: one appears and then rises, the other fades and destroys the item. The shared
 * count in left falls as fades end, and the last one destroys the component, so an instance serves
 * one showing.
 */
#include "liveops/TakenRewardAnimation.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "liveops/RewardPlans.h"
#include "liveops/RewardsResources.h"
#include "shell/ChestRewardItem.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(TakenRewardAnimation, "TakenRewardAnimation");

void TakenRewardAnimation::ShowRewards(const std::vector<RewardData>& rewards, engine::Transform* parent,
                                       engine::Vector3 startPosition,
                                       const std::vector<engine::RectTransform*>& additionalItems) {
  std::vector<engine::RectTransform*> items = additionalItems;
  auto resources = RewardsResources::Get();
  for (const RewardData& r : rewards) {
    std::string name = resources ? resources->GetRewardTemplate(r.reward) : "";
    // A reward with no template is skipped and the rest close up, since the grid is laid out from
    // the items really made.
    if (name.empty()) continue;
    engine::GameObject* made = nullptr;
    try {
      made = engine::Instantiate(name, parent);
    } catch (const std::exception& e) {
      engine::Log("Taken reward " + name + ": " + e.what());
      continue;
    }
    if (ChestRewardItem* item = made->GetComponent<ChestRewardItem>()) {
      item->Init(r, kScale, kScale);
      // The view stays; its fly-to-place behaviour goes.
      engine::Destroy(item);
    }
    if (auto* rect = made->GetComponent<engine::RectTransform>()) items.push_back(rect);
  }
  MoveItems(items, startPosition);
}

void TakenRewardAnimation::MoveItems(const std::vector<engine::RectTransform*>& items, engine::Vector3 startPosition) {
  const int n = static_cast<int>(items.size());
  // With no items no fade would ever bring the count down to 0, so the component goes at once.
  if (n == 0) {
    engine::Destroy(this);
    return;
  }
  // The start is a world position but the grid works in anchored ones: the first item is moved
  // there only to read the anchored point back.
  items[0]->SetPosition(startPosition);
  const std::vector<engine::Vector2> rest = reward_plans::TakenRewardPositions(n, items[0]->anchoredPosition());
  left = n;
  engine::Ref<TakenRewardAnimation> self(this);
  for (int i = 0; i < n; ++i) {
    engine::RectTransform* rect = items[static_cast<size_t>(i)];
    engine::Ref<engine::RectTransform> ref(rect);
    const engine::Vector2 at = rest[static_cast<size_t>(i)];
    engine::CanvasGroup* group = rect->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Ref<engine::CanvasGroup> alpha(group);
    rect->SetAnchoredPosition(at);
    rect->localScale = {0, 0, 1};
    group->alpha = 0;
    const float delay = kStep * static_cast<float>(i);
    TweenUtil::CreateTween(
        rect->gameObject(), kAppear, delay,
        [ref, alpha](float p) {
          if (auto* r = ref.Get()) r->localScale = {kScale * p, kScale * p, 1};
          if (auto* g = alpha.Get()) g->alpha = p;
        },
        [ref, at] {
          if (auto* r = ref.Get())
            TweenUtil::CreateTween(
                r->gameObject(), kRise, 0,
                [ref, at](float p) {
                  if (auto* r = ref.Get()) r->SetAnchoredPosition({at.x, at.y + kRiseBy * p});
                },
                nullptr, nullptr, engine::Ease::InOutQuad);
        },
        [] {
          if (SoundSheduler* s = SoundSheduler::Instance())
            s->PlayOneShotSound("m3_item_fly_out_0" + std::to_string(engine::Random::EffectRange(1, 5)) + "_snd", 1);
        },
        engine::Ease::InOutQuad);
    // The fade writes scale and alpha and the rise writes position, so the two can overlap. Icon 2
    // appears from 0.2 to 0.45 s, then rises; its fade runs from 1.0 to 1.25 s and destroys it
    // before the 1 s rise is over, which is why the rise holds a ref.
    TweenUtil::CreateTween(
        rect->gameObject(), kAppear, delay + kFadeAfter,
        [ref, alpha](float p) {
          if (auto* r = ref.Get()) r->localScale = {kScale * (1 - p), kScale * (1 - p), 1};
          if (auto* g = alpha.Get()) g->alpha = 1 - p;
        },
        [self, ref] {
          if (auto* r = ref.Get()) engine::Destroy(r->gameObject());
          if (TakenRewardAnimation* me = self.Get())
            if (--me->left == 0) engine::Destroy(me);
        },
        nullptr, engine::Ease::InOutQuad);
  }
}
