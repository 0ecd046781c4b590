/*
 * Components that scale, shake or replace an item's look as it appears, dies or is active. Frame
 * updates turn a timer into progress and then into a scale or an angle, while the Die methods
 * spawn effect templates through Effect and destroy their own object. Curves and several effect
 * names come from the shared GameConfiguration.
 */
#include "match/views/SpecialDeformations.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/views/BoardItemViews.h"
#include "match/views/ItemView.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(SuperAppearanceDeformation, "SuperAppearanceDeformation");
ENGINE_COMPONENT(DieDeformationCustomCurves, "DieDeformationCustomCurves");
ENGINE_COMPONENT(ColorChipDieDeformation, "ColorChipDieDeformation");
ENGINE_COMPONENT(BombDieDeformation, "BombDieDeformation");
ENGINE_COMPONENT(ColorBombDeformation, "ColorBombDeformation");
ENGINE_COMPONENT(ShakeRotationDeformation, "ShakeRotationDeformation");

namespace {
const GameConfiguration& Config() { return *GameConfiguration::Get(); }

// An effect template at `position`, gone after 2 s; nothing (and a log line) when it cannot be
// built.
void Effect(const std::string& name, engine::Vector3 position) {
  if (name.empty()) return;
  // A failed effect is only logged, so the callers still go on to destroy their object.
  try {
    engine::GameObject* go = engine::Instantiate(name);
    go->transform()->SetPosition(position);
    engine::Destroy(go, 2);
  } catch (const std::exception& e) {
    engine::Log("Effect " + name + ": " + e.what());
  }
}
}  // namespace

const engine::AnimationCurve& SuperAppearanceDeformation::scaleCurve() const {
  return Config().ItemSuperAppearanceScaleCurve;
}

void SuperAppearanceDeformation::Start() {
  AppearanceDeformation::Start();
  // The negative start holds the effect back: with time = 0.5 it waits until timer has passed 0.2.
  timer = -0.2f;
}

void SuperAppearanceDeformation::Update() {
  // A time of 0 counts as finished, which avoids the division and lets the effect appear on the
  // first update.
  float t = time > 0 ? timer / time : 1;
  if (!effectCreated && t > 0.4f) {
    effectCreated = true;
    Effect(Config().startBonusAppearanceEffect, transform()->position());
  }
  AppearanceDeformation::Update();  // may destroy this component
}

ColorChipDieDeformation::ColorChipDieDeformation() {
  // The name must equal the string given to Invoke in Die.
  RegisterMethod("CreateDieParticles", &ColorChipDieDeformation::CreateDieParticles);
}

void ColorChipDieDeformation::Die() {
  DieDeformation::Die();
  auto* chip = GetComponent<ChipView>();
  if (!chip || !chip->dieWithParticles) return;
  if (chip->noDeformationDie) CreateDieParticles();
  else Invoke("CreateDieParticles", GameParameters::Instance().colorChipParticlesDelay);
}

// Ends by destroying the object, so Die may delay it to leave the chip visible for a while.
// Another item or a chip without a colour returns early and is not destroyed here.
void ColorChipDieDeformation::CreateDieParticles() {
  auto* view = GetComponent<ItemView>();
  const ItemData* data = view ? view->data : nullptr;
  if (!data || data->gameItem != GameItem::ColorChip || data->itemColor == ItemColor::None) return;
  auto index = static_cast<size_t>(data->itemColor);
  engine::Vector3 at = transform()->position();
  // A colour beyond the list loses only its particles; the light effect still plays.
  if (index < dieParticles.size()) Effect(dieParticles[index], at);
  Effect(Config().colorChipDieLightEffect, at);
  engine::Destroy(gameObject());
}

void BombDieDeformation::Die() {
  auto* view = GetComponent<ItemView>();
  if (!view || !view->data || view->data->gameItem != GameItem::Bomb) return;
  Effect(dieParticles, transform()->position());
  engine::Destroy(gameObject());
}

void ColorBombDeformation::Activate() {
  timer = 0;
  active = true;
}

void ColorBombDeformation::Update() {
  if (!active) return;
  // Progress is taken before the timer advances, so the first frame shows the curve at 0, and the
  // frame that reaches 1 still sets the scale before the updates stop.
  float t = duration > 0 ? timer / duration : 1;
  timer += engine::Time::DeltaTime() * speed;
  if (t >= 1) active = false;
  float s = Config().ItemColorBombScaleCurve.Evaluate(t);
  if (auto* view = GetComponent<ItemView>()) view->transform()->localScale = {s, s, s};
}

void ShakeRotationDeformation::Update() {
  float dt = engine::Time::DeltaTime();
  // A frame that ends a swing turns its remainder the other way, so the sprite never passes the
  // ends of its swing, whatever the frame time.
  for (int guard = 0; dt > 0 && guard < 64; ++guard) {
    // With changeTimer 0.2, timer 0.15 and a frame of 0.12, the first pass turns for 0.05 and
    // reverses, the second turns back for 0.07.
    float step = changeTimer > 0 ? std::min(dt, changeTimer - timer) : dt;
    step = std::max(step, 0.0f);
    timer += step;
    dt -= step;
    engine::Vector3 e = transform()->localEulerAngles();
    e.z += speed * step;
    transform()->SetLocalEulerAngles(e);
    // The first swing lasts as long as changeTimer says at the start, later ones 0.2 s.
    if (changeTimer <= 0 || timer / changeTimer >= 1) {
      speed = -speed;
      timer = 0;
      changeTimer = 0.2f;
    }
  }
}

void ShakeRotationDeformation::OnDestroy() {
  auto* view = GetComponentInParent<ItemView>();
  // A killed item keeps its present scale and angle; any other returns to rest when the shaking is
  // removed.
  if (!view || (view->data && view->data->killed)) return;
  view->transform()->localScale = {1, 1, 1};
  transform()->SetLocalEulerAngles({0, 0, 0});
}
