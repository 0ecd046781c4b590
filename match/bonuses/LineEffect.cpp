/*
 * Plays the rocket of a line blast in two stages. LineEffect first scales the whole object along
 * two curves taken from the configuration, then removes itself and switches on its two halves.
 * From then on each half moves itself every frame and ends its own flight once it is past its
 * block cell. The block cells are handed from LineEffect to the halves through InitBlockCells, so
 * they have to be set before a half reaches its box.
 */
#include "match/bonuses/LineEffect.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Particles.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/GameParameters.h"
#include "match/live/CellView.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(LineEffect, "LineEffect");
ENGINE_COMPONENT(LineEffectMoveComponent, "LineEffectMoveComponent");

// The comparisons are strict: flying right at a block at x 2, a half at 2.0 has not passed and one
// at 2.1 has. An axis with zero direction has no say, so a horizontal half ignores any difference
// in y.
bool LineEffectMoveComponent::Passed(engine::Vector3 p, engine::Vector3 dir, engine::Vector3 block) {
  return (dir.x > 0 && p.x > block.x) || (dir.x < 0 && p.x < block.x) || (dir.y > 0 && p.y > block.y) ||
         (dir.y < 0 && p.y < block.y);
}

void LineEffectMoveComponent::Update() {
  float dt = engine::Time::DeltaTime();
  engine::Transform* t = transform();
  t->SetPosition(t->position() + moveDirection * (dt * GameParameters::Instance().rocketSpeed));
  engine::Vector3 target{3, 1.2f, 0};
  // Closes a share of the remaining gap each frame: 20% at a 0.01 s frame, the whole gap from 0.05
  // s on. Without the clamp a long frame would overshoot the target scale.
  t->localScale = t->localScale + (target - t->localScale) * std::clamp(dt * 20, 0.0f, 1.0f);
  CellView* block = blockCell ? blockCell->cellView.Get() : nullptr;
  if (block && Passed(t->position(), moveDirection, block->transform()->position())) Stop();
}

void LineEffectMoveComponent::Stop() {
  // Switching the component off ends its updates, so the burst is made once.
  SetEnabled(false);
  for (auto* particles : GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Stop();
  for (auto* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(false);
  const std::string& burst = GameConfiguration::Get()->rocketBrokenEffect;
  if (burst.empty()) return;
  if (engine::GameObject* go = engine::Instantiate(burst)) {
    // The half is already beyond the block when it stops, so the burst is set half a unit back:
    // flying right and stopped at x 3.1, it bursts at 2.6.
    go->transform()->SetPosition(transform()->position() - moveDirection * 0.5f);
    engine::Destroy(go, 2);
  }
}

void LineEffect::InitBlockCells(CellData* first, CellData* second) {
  if (auto* m = firstLineMove.Get()) m->blockCell = first;
  if (auto* m = secondLineMove.Get()) m->blockCell = second;
}

void LineEffect::OverridePositionsForCross() {
  crossBonusLine = true;
  const engine::Vector3 right = engine::Vector3::right();
  int side = -1;
  for (auto* half : {firstLineMove.Get(), secondLineMove.Get()}) {
    if (half) {
      engine::Transform* t = half->transform();
      // Each half jumps 0.075 outward and then glides 0.3 more in 0.2 s. From x 0 the first ends
      // at -0.375 and the second at 0.375.
      t->localPosition += right * (0.075f * static_cast<float>(side));
      engine::Vector3 from = t->localPosition;
      engine::Vector3 to = from + right * (0.3f * static_cast<float>(side));
      engine::Ref<engine::Transform> ref(t);
      engine::Tweens::Custom(0.2f,
                             [ref, from, to](float f) {
                               if (engine::Transform* tt = ref.Get()) tt->localPosition = from + (to - from) * f;
                             })
          .SetEase(engine::Ease::Linear)
          .SetLink(half->gameObject());
    }
    // Set outside the null check, so the second half keeps its own side even when the first is
    // missing.
    side = 1;
  }
}

void LineEffect::EnableMoveEffect() {
  if (auto* m = firstLineMove.Get()) m->SetEnabled(true);
  if (auto* m = secondLineMove.Get()) m->SetEnabled(true);
  if (auto* p = firstLineParticles.Get()) p->SetActive(true);
  if (auto* p = secondLineParticles.Get()) p->SetActive(true);
}

void LineEffect::Start() {
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  xScaleCurve_ = config->LineEffectXScaleCurve;
  yScaleCurve_ = config->LineEffectYScaleCurve;
}

void LineEffect::Update() {
  const GameParameters& p = GameParameters::Instance();
  if (p.lineEffectScale) {
    timer += engine::Time::DeltaTime();
    // A growth time of zero or less counts as finished, which also avoids the division.
    float t = p.lineEffectScaleTime > 0 ? timer / p.lineEffectScaleTime : 1;
    // A cross line is drawn at three quarters of its height while it grows; the step that reaches
    // t = 1 gives it the full height.
    float y = yScaleCurve_.Evaluate(t) * (crossBonusLine && t < 1 ? 0.75f : 1);
    transform()->localScale = {xScaleCurve_.Evaluate(t), y, 1};
    if (t < 1) return;
  }
  // EnableMoveEffect still reads this component's members after this call, so the removal must not
  // take effect at once.
  engine::Destroy(this);
  EnableMoveEffect();
}
