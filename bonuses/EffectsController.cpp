/*
 * Spawns the visual effects of bonuses at a position on the board. Effect names come from the game
 * configuration, and Spawn turns each into an object, timed for removal if asked. An effect that
 * cannot be made is skipped, so play goes on without it.
 */
#include "bonuses/EffectsController.h"

#include <memory>
#include <string>

#include "board/GameConfiguration.h"
#include "board/GameField.h"
#include "board/GameParameters.h"
#include "bonuses/BombEffect.h"
#include "bonuses/FishEyeEffect.h"
#include "bonuses/LineEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(EffectsController, "EffectsController");

engine::GameObject* EffectsController::Spawn(const std::string& name, engine::Vector3 position, float seconds) {
  if (name.empty()) return nullptr;
  engine::GameObject* go = engine::Instantiate(name);
  if (!go) return nullptr;
  go->transform()->SetPosition(position);
  // Zero seconds sets no timer here, as for the ripple of an explosion.
  if (seconds > 0) engine::Destroy(go, seconds);
  return go;
}

EffectsController* EffectsController::For(GameField& field) {
  auto* effects = field.GetComponent<EffectsController>();
  // The component is added on first use and found again afterwards, so a field needs no setup for
  // effects.
  return effects ? effects : field.gameObject()->AddComponent<EffectsController>();
}

void EffectsController::CreateLineEffect(engine::Vector3 position, bool horizontal, CellData* first, CellData* second,
                                         bool crossBonus) {
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  engine::GameObject* go = Spawn(horizontal ? config->lineEffectHorizontal : config->lineEffectVertical, position, 2);
  auto* effect = go ? go->GetComponent<LineEffect>() : nullptr;
  // An object without a LineEffect is left as spawned and still goes after its 2 seconds.
  if (!effect) return;
  effect->InitBlockCells(first, second);
  if (crossBonus) effect->OverridePositionsForCross();
}

void EffectsController::CreateExplosion(engine::Vector3 position, float radius) {
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  if (engine::GameObject* circle = Spawn(config->newBombEffect, position, 2))
    if (auto* bomb = circle->GetComponent<BombEffect>()) bomb->SetRadius(radius);
  engine::Vector3 lens = position;
  // The ripple gets its own depth: a blast at (3, 4, 0) puts the circle there and the ripple at
  // (3, 4, 2).
  lens.z += 2;
  if (engine::GameObject* ripple = Spawn(config->fishEyeEffect, lens, 0))
    if (auto* fishEye = ripple->GetComponent<FishEyeEffect>())
      fishEye->Activate(radius, GameParameters::Instance().explosionWaveDelay);
}
