/*
 * Spawns blast visuals from templates named in the configuration and sets them up through the
 * effect component found on each instance. Line and explosion effects start within the call. A
 * colour bomb bolt is a tween sequence instead: it waits, checks its target again, spawns the
 * bolt, flies it and then disposes of it.
 */
#include "match/bonuses/EffectsController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "field/CellData.h"
#include "field/GameParameters.h"
#include "match/bonuses/BombEffect.h"
#include "match/bonuses/FishEyeEffect.h"
#include "match/bonuses/LineEffect.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(EffectsController, "EffectsController");

// A `seconds` of zero or less schedules no destruction, so something else has to end the instance:
// the ripple goes by itself, and the bolt is destroyed by its sequence.
engine::GameObject* EffectsController::Spawn(const std::string& name, engine::Vector3 position, float seconds) {
  if (name.empty()) return nullptr;
  engine::GameObject* go = engine::Instantiate(name);
  if (!go) return nullptr;
  go->transform()->SetPosition(position);
  if (seconds > 0) engine::Destroy(go, seconds);
  return go;
}

// Looks for the component before adding one, so repeated calls for a field share the same
// instance.
EffectsController* EffectsController::For(GameField& field) {
  auto* effects = field.GetComponent<EffectsController>();
  return effects ? effects : field.gameObject()->AddComponent<EffectsController>();
}

void EffectsController::CreateLineEffect(engine::Vector3 position, bool horizontal, CellData* first, CellData* second,
                                         bool crossBonus) {
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  engine::GameObject* go = Spawn(horizontal ? config->lineEffectHorizontal : config->lineEffectVertical, position, 2);
  auto* effect = go ? go->GetComponent<LineEffect>() : nullptr;
  if (!effect) return;
  effect->InitBlockCells(first, second);
  if (crossBonus) effect->OverridePositionsForCross();
}

void EffectsController::CreateExplosion(engine::Vector3 position, float radius) {
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  if (engine::GameObject* circle = Spawn(config->newBombEffect, position, 2))
    if (auto* bomb = circle->GetComponent<BombEffect>()) bomb->SetRadius(radius);
  engine::Vector3 lens = position;
  // The ripple sits two units further along z than the circle and starts growing only after
  // explosionWaveDelay; the circle gets no delay here.
  lens.z += 2;
  if (engine::GameObject* ripple = Spawn(config->fishEyeEffect, lens, 0))
    if (auto* fishEye = ripple->GetComponent<FishEyeEffect>())
      fishEye->Activate(radius, GameParameters::Instance().explosionWaveDelay);
}

void EffectsController::CreateColorBombBoltEffect(engine::Vector3 start, ItemView* target, float delay,
                                                  std::function<bool()> ready) {
  if (!target) return;
  // The end point is fixed now, not at take-off, so a target that moves during the delay is not
  // followed.
  const engine::Vector3 end = target->transform()->position();
  engine::Ref<ItemView> view(target);
  // The object does not exist until the delay has passed, so the steps share one reference through
  // this pointer. Separate copies captured now would stay empty in the flight and cleanup steps.
  auto bolt = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Tweens::CreateSequence()
      .AppendInterval(delay)
      .AppendCallback([view, bolt, start, ready = std::move(ready)] {
        ItemView* v = view.Get();
        // Returning here leaves the shared reference empty, which turns the flight and the cleanup
        // into no-ops. An empty `ready` counts as yes, and so does a view without data.
        if (!v || (v->data && v->data->killed) || (ready && !ready())) return;
        if (v->data && v->data->cellData)
          if (CellView* cv = v->data->cellData->cellView.Get()) cv->HelpHighlight(0);
        *bolt = Spawn(GameConfiguration::Get()->colorBombParticlesEffect, start, 0);
        if (SoundSheduler* s = SoundSheduler::Instance())
          s->PlayOneShotSound(
              "m3_final_blast_flying_lights_0" + std::to_string(engine::Random::RangeInclusive(1, 4)) + "_snd", 0.8f);
      })
      .Append(engine::Tweens::Custom(GameParameters::Instance().colorBombEffectFlyTime,
                                     [bolt, start, end](float f) {
                                       // Moves in a straight line: from x 0 to x 4, f = 0.25 puts
                                       // the bolt at x 1. The clamp keeps it from passing either
                                       // end.
                                       if (engine::GameObject* b = bolt->Get())
                                         b->transform()->SetPosition(start + (end - start) * std::clamp(f, 0.0f, 1.0f));
                                     })
                  .SetEase(engine::Ease::Linear))
      .AppendCallback([bolt] {
        // The bolt stays one second at its end point. With a delay of 0.5 and a fly time of 0.4 it
        // appears at 0.5, arrives at 0.9 and goes at 1.9.
        if (engine::GameObject* b = bolt->Get()) engine::Destroy(b, 1);
      })
      .SetLink(gameObject());
}
