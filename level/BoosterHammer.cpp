#include "level/BoosterHammer.h"

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

ENGINE_COMPONENT(GameBoosterHammer, "GameBoosterHammer");
ENGINE_COMPONENT(GameBoosterHand, "GameBoosterHand");

void GameBoosterHammer::Init(std::function<void()> onHit, float hitTime) {
  onHitAction = std::move(onHit);
  if (engine::Transform* s = swing.Get()) {
    s->SetLocalEulerAngles({0, 0, raisedAngle});
    // Down in the first four fifths, so that the head rests on the cell when it strikes.
    engine::Tweens::LocalRotateZ(s, 0, hitTime * 0.8f).SetEase(engine::Ease::InQuad);
  }
  engine::Ref<GameBoosterHammer> self(this);
  engine::Engine::Get().Invokes().ScheduleCallback(this, hitTime, [self] {
    if (GameBoosterHammer* h = self.Get()) h->Hit();
  });
}

void GameBoosterHammer::Hit() {
  // The callback may end the level or destroy the field; the hammer goes either way.
  std::function<void()> hit = std::move(onHitAction);
  onHitAction = nullptr;
  onReleased = nullptr;
  engine::Destroy(gameObject());
  if (hit) hit();
}

void GameBoosterHammer::OnDestroy() {
  if (!onHitAction) return;
  onHitAction = nullptr;
  std::function<void()> release = std::move(onReleased);
  onReleased = nullptr;
  if (release) release();
}
