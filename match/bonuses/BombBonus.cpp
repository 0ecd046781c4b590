/*
 * Animates the bomb and colour bomb pieces and starts their blasts. An animation is just a name
 * and a clock: SetAnimation sets both, Update advances the clock, and Pose computes angle and
 * scale from them for the sprite, while separate tweens scale the whole object. Activation passes
 * the blast to the field's BonusesActivator and ends in Die for a plain bomb. The colour bomb
 * shares the clock but has its own poses, glow and sounds.
 */
#include "match/bonuses/BombBonus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "shell/SoundSheduler.h"
#include "shell/SoundsUtils.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(BombBonus, "BombBonus");
ENGINE_COMPONENT(ColorBombBonus, "ColorBombBonus");

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kIdleStart = 0.5f;
void Sound(const char* name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}
}  // namespace

void BombBonus::Init(ItemData* itemData) {
  BonusView::Init(itemData);
  // An empty name means waiting: Update starts the idle sway half a second later.
  animation.clear();
  animationTime = 0;
}

// The first sprite not tagged as a shadow is the one posed, so a shadow sprite never gets the
// angle and scale written to it directly. Null when there is none, and Pose then does nothing.
engine::Transform* BombBonus::SpriteTransform() const {
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get())
      if (r->gameObject()->tag != "Shadow") return r->transform();
  return nullptr;
}

void BombBonus::HideShadow() {
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get())
      if (r->gameObject()->tag == "Shadow") r->SetEnabled(false);
}

// The clock restarts even when the same name is set again.
void BombBonus::SetAnimation(const std::string& name, bool loop, float timeScale) {
  animation = name;
  animationLoop = loop;
  animationSpeed = timeScale;
  animationTime = 0;
}

void BombBonus::SetIdleAnimation() { SetAnimation("Idle_1", true); }

void BombBonus::SetBigBombAnimation() {
  HideShadow();
  const GameParameters& p = GameParameters::Instance();
  engine::Ref<BombBonus> self(this);
  float extra = p.bombsComboAdditionalScale;
  // Two tweens writing the same scale would fight, so the earlier one ends first. With an extra
  // scale of 0.5 the bomb grows from 1 to 1.5.
  scaleTween.Kill();
  scaleTween = TweenUtil::CreateTween(
      gameObject(), p.bombsComboScaleTime, 0,
      [self, extra](float f) {
        if (BombBonus* b = self.Get()) b->transform()->localScale = {1 + f * extra, 1 + f * extra, 1};
      },
      nullptr, nullptr, engine::Ease::InOutQuad);
  SetAnimation("Activation", false, p.bombsComboTimeScale);
}

void BombBonus::Update() {
  BonusView::Update();
  float dt = engine::Time::DeltaTime();
  if (animation.empty()) {
    // During the wait the clock counts plain seconds, without the animation speed; SetAnimation
    // then sets it back to zero.
    animationTime += dt;
    if (animationTime >= kIdleStart) SetIdleAnimation();
    return;
  }
  animationTime += dt * animationSpeed;
  Pose();
}

// Idle_1: the fuse end sways the bomb a little; Activation: it shakes ever harder as it swells.
void BombBonus::Pose() {
  engine::Transform* t = SpriteTransform();
  if (!t) return;
  // These defaults are the rest pose, which a name not handled below also gets.
  float a = 0, k = 1;
  if (animation == "Idle_1") {
    // Sways up to 4 degrees each way, one full swing in 2 seconds of animation time.
    a = 4 * std::sin(animationTime * kPi);
  } else if (animation == "Activation") {
    // The strength climbs for one second and then holds. At 0.25 the factor is 0.25 and the sine
    // is -1, so the angle is -2.5 degrees.
    float f = std::min(animationTime / 1.0f, 1.0f);
    a = 10 * f * std::sin(animationTime * kPi * 14);
    k = 1 + 0.06f * f * std::sin(animationTime * kPi * 10);
  }
  t->SetLocalEulerAngles({0, 0, a});
  t->localScale = {k, k, 1};
}

void BombBonus::ActivateBonus() {
  CellData* cell = OwnCell();
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  // Without a cell, hub or field data nothing fires and the piece stays alive.
  if (!cell || !hub || !field || !field->fieldData) return;
  SoundsUtils::PlayBombSound(data->gameItem);
  hub->ActivateBomb(cell, explosionRadius, wallExplosionRadiusOffset, &ignoredCells, false);
  const GameParameters& p = GameParameters::Instance();
  // The wave's time for one unit of distance.
  float d = 1 / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay;
  // The bomb's own cell gets its plate, block and highlight hits here, all after the same time d.
  // A speed of 10 with delays of 0.05 and 0.1 gives 0.1 + 0.05 + 0.1 = 0.25.
  BonusHits& hits = hub->Hits();
  hits.HitPlate(*field, *cell, d);
  hits.HitBlock(*field, *cell, d);
  hits.Highlight(*field, *cell, d);
  field->fieldData->RemoveItem(data);
  // The delayed clearing is requested only while the cell still holds this very piece, so another
  // piece that has taken the cell isn't cleared by it.
  CellView* cellView = cell->cellView.Get();
  if (cell->itemData == data && cellView)
    cellView->RemoveItemDataWithDelay(p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay);
  Die();
}

void ColorBombBonus::ActivateWithCombo(ItemData& other) {
  if (!data || data->killed) return;
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  if (!hub || !field) return;
  // Carpet under either of the two pieces is enough, and the flag is set before the hub starts the
  // run.
  if ((data->cellData && data->cellData->IsCarpet()) || (other.cellData && other.cellData->IsCarpet()))
    data->activateOnCarpet = true;
  hub->ActivateColorBombCombo(*data, other.gameItem);
  // The partner is killed only after its kind has been handed to the hub.
  hub->Hits().KillItem(*field, &other, 0, 0, true);
}

void ColorBombBonus::ActivateBonus() {
  if (!data || data->killed) return;
  if (BonusesActivator* hub = Hub()) hub->ActivateColorBomb(*data);
}

void ColorBombBonus::StartGlow() {
  // The old glow goes first, so repeated starts don't stack glows. If the new one can't be
  // created, the exception ends here and the activation goes on without it.
  if (engine::GameObject* old = activeParticles.Get()) engine::Destroy(old);
  try {
    engine::GameObject* glow = engine::Instantiate("Effects/MergeLight", transform());
    glow->transform()->localPosition = {0, 0, 0};
    glow->transform()->localScale = {0.9f, 0.9f, 1};
    activeParticles = glow;
  } catch (const std::exception&) {}
}

void ColorBombBonus::ScaleBomb() {
  engine::Ref<ColorBombBonus> self(this);
  scaleTween.Kill();
  scaleTween = TweenUtil::CreateTween(
      gameObject(), 0.5f, 0,
      [self](float f) {
        if (ColorBombBonus* b = self.Get()) b->transform()->localScale = {1 + 0.4f * f, 1 + 0.4f * f, 1};
      },
      nullptr, nullptr, engine::Ease::InOutQuad);
}

void ColorBombBonus::ScaleBombFromZero() {
  engine::Ref<ColorBombBonus> self(this);
  scaleTween.Kill();
  // Starts invisible and ends at 1.4, the same final size as ScaleBomb, which starts from 1.
  transform()->localScale = {0, 0, 1};
  scaleTween = TweenUtil::CreateTween(
      gameObject(), 0.5f, 0,
      [self](float f) {
        if (ColorBombBonus* b = self.Get()) b->transform()->localScale = {1.4f * f, 1.4f * f, 1};
      },
      nullptr, nullptr, engine::Ease::InOutQuad);
}

void ColorBombBonus::SetActivateAnimation() {
  SetEffectsLayer();
  ScaleBomb();
  StartGlow();
  HideShadow();
  SetAnimation("Rotate_and_scale", true);
  Sound("m3_booster_rainbowBall_spin_start_snd", 0.35f);
  // Die reads this flag to play the closing sound.
  spinSoundLooped = true;
}

void ColorBombBonus::SetMergeAnimation() {
  ActivateFake();
  SetEffectsLayer();
  ScaleBombFromZero();
  StartGlow();
  HideShadow();
  SetAnimation("Two_balss_rotate", false);
}

void ColorBombBonus::SetActivateAnimationIdle() { SetAnimation("Aktivation_2", true); }

void ColorBombBonus::SetEndActivateAnimationWithDelay(float delay) {
  engine::Ref<ColorBombBonus> self(this);
  // A tween of zero length serves as a timer here; the reference guards against the piece being
  // gone when it ends.
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self] {
    if (ColorBombBonus* b = self.Get()) b->SetEndActivateAnimation();
  });
}

void ColorBombBonus::SetEndActivateAnimation() { SetAnimation("End_4", false); }

void ColorBombBonus::Die() {
  if (engine::GameObject* glow = activeParticles.Get()) {
    // Detached from the piece, the glow can outlast it by a second. Clearing the reference keeps a
    // later StartGlow from destroying it early.
    glow->transform()->SetParent(nullptr, true);
    engine::Destroy(glow, 1);
    activeParticles = {};
  }
  // The name has to be tested before the next call replaces it with End_4.
  if (spinSoundLooped || animation == "Two_balss_rotate") Sound("m3_booster_rainbowBall_spin_end_snd", 0.35f);
  SetEndActivateAnimation();
  BonusView::Die();
}

// Rotate_and_scale spins ever faster and breathes; Two_balss_rotate spins once round and then
// idles (Idle_3); Aktivation_2 spins steadily; End_4 flares and shrinks.
void ColorBombBonus::Pose() {
  engine::Transform* t = SpriteTransform();
  if (!t) return;
  float time = animationTime, a = 0, k = 1;
  if (animation == "Rotate_and_scale") {
    // The speed starts at 180 degrees a second and gains 480 each second; after one second the
    // bomb has turned 420 degrees.
    a = -(180 * time + 240 * time * time);
    k = 1 + 0.08f * std::sin(time * kPi * 4);
  } else if (animation == "Two_balss_rotate") {
    float f = std::min(time / 0.8f, 1.0f);
    // The turn reaches 720 degrees at 0.8 seconds, 180 of them in the first half. Being whole
    // turns, it joins Idle_3, which starts at angle 0, without a jump.
    a = -720 * f * f;
    if (f >= 1) SetAnimation("Idle_3", true);
  } else if (animation == "Idle_3" || animation == "Aktivation_2") {
    a = -(animation == "Idle_3" ? 120 : 360) * time;
    k = 1 + 0.05f * std::sin(time * kPi * 3);
  } else if (animation == "End_4") {
    float f = std::min(time / 0.3f, 1.0f);
    // Peaks at 1.35 after 0.15 seconds and is back to 1 at 0.3, where the clamp holds it.
    k = 1 + 0.35f * std::sin(f * kPi);
  } else if (animation == "Idle_1") {
    a = 4 * std::sin(time * kPi);
  }
  t->SetLocalEulerAngles({0, 0, a});
  t->localScale = {k, k, 1};
}
