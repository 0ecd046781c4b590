/*
 * Replaces a hidden, still flying airplane with two display pieces that spread apart and then
 * circle it. Init hides the real piece and creates the pair. Update feeds the airplane's place,
 * height and flight progress into Step, which works out the pair's places, and then applies the
 * result. The timer and the ready flag carry the phase from frame to frame, so Init must come
 * before the first Update and Step may run only once a frame.
 */
#include "match/bonuses/AirplaneBonusRotateEffect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/GameParameters.h"
#include "match/bonuses/AirplaneBonus.h"
#include "match/live/GameField.h"
#include "match/views/ShadowView.h"
#include "match/views/ViewDeformationController.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(AirplaneBonusRotateEffect, "AirplaneBonusRotateEffect");

using engine::Vector3;

namespace {
// One turn per unit of time: 1, 0, -1, 0, 1.
engine::AnimationCurve DefaultRotate() {
  // A full turn in radians, the steepest slope of a cosine with period 1; used as the tangent at
  // the zero crossings it makes the five keys follow that cosine.
  const float s = 6.2831853f;
  return {{0, 1, 0, 0}, {0.25f, 0, -s, -s}, {0.5f, -1, 0, 0}, {0.75f, 0, s, s}, {1, 1, 0, 0}};
}

void SetZ(ItemView* view, float z) {
  if (ShadowView* s = view ? view->shadowView.Get() : nullptr) s->SetZ(z);
}
}  // namespace

// Subtracting the floor also wraps negative times, which the circling needs because its timer
// counts down: -0.25 reads the curve at 0.75.
float AirplaneBonusRotateEffect::Rotate(float t) const { return rotateCurve.Evaluate(t - std::floor(t)); }

void AirplaneBonusRotateEffect::Init(AirplaneBonus& airplane, AirplaneMode mode) {
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  rotateCurve = config->airplaneBonusRotateCurve.keys.empty() ? DefaultRotate() : config->airplaneBonusRotateCurve;
  airplaneScaleCurve = config->airplaneBonusScaleCurve.keys.empty() ? engine::AnimationCurve::Constant(0, 1, 1)
                                                                    : config->airplaneBonusScaleCurve;
  airplaneView = &airplane;
  // Only the drawing is hidden; the transform keeps moving and Update reads it as the centre of
  // the pair.
  airplane.SetAlpha(0);
  airplane.willRemoved = true;
  if (ViewDeformationController* d = airplane.deformation.Get()) d->SetEnabled(false);
  GameField* field = airplane.gameField();
  if (!field) return;
  GameItem partner = mode == AirplaneMode::WithHorizontalLine ? GameItem::LineHorizontal
                     : mode == AirplaneMode::WithVerticalLine ? GameItem::LineVertical
                                                              : GameItem::Bomb;
  const Vector3 at = airplane.transform()->position();
  fakeAirplaneView = field->InstantiateItemView(GameItem::Airplane, field->transform());
  fakeSecondBonusView = field->InstantiateItemView(partner, field->transform());
  // The airplane starts in front at 20 and the partner behind at 0, the same two values Update
  // later swaps.
  int order = 20;
  for (ItemView* v : {fakeAirplaneView.Get(), fakeSecondBonusView.Get()}) {
    if (!v) continue;
    v->DisableGravity();
    if (ViewDeformationController* d = v->deformation.Get()) d->SetEnabled(false);
    v->SetSpritesLayer("Effects", order);
    v->transform()->SetPosition(at);
    order = 0;
  }
}

AirplaneBonusRotateEffect::Frame AirplaneBonusRotateEffect::Step(Vector3 centre, float z, float flyProgress, float dt) {
  const GameParameters& p = GameParameters::Instance();
  const Vector3 right{1, 0, 0};
  // The gap widens with the flight height when the multiplier is positive.
  const float d = p.airplaneComboBonusDistance + z * p.airplaneComboDistanceZMult;
  Frame f;
  if (!readyForRotate) {
    timer += dt * p.airplaneComboStartSpeed;
    f.airplaneZ = f.partnerZ = z;
    // The frame that completes the spread does not return early: it clamps the timer, restarts it
    // at 0 and falls through, so its spread positions are overwritten by circling ones.
    if (timer >= 1) {
      timer = 1;
      readyForRotate = true;
      f.startedCircling = true;
    }
    f.airplane = centre - right * (timer * d) + Vector3{0.35f * timer, 0, 0};
    f.partner = centre + right * (timer * d);
    if (!readyForRotate) return f;
    timer = 0;
  }
  timer -= dt * p.airplaneComboBonusRotateSpeed;
  // The two heights are read half a turn apart, and a quarter turn from the sideways offsets. With
  // the default curve one piece is at +1 while the other is at -1, just as both cross the centre.
  f.airplaneZ = z + Rotate(timer + 0.25f);
  f.partnerZ = z + Rotate(timer + 0.75f);
  f.scale = airplaneScaleCurve.Evaluate(flyProgress);
  // In the second half of the flight the centre drifts left, by 0.1 at progress 0.75 and 0.2 at
  // the end.
  if (flyProgress > 0.5f) centre = centre - right * ((flyProgress - 0.5f) * 2 * 0.2f);
  f.airplane = centre + right * (d * Rotate(timer)) + Vector3{0.35f, 0, 0};
  f.partner = centre + right * (d * Rotate(timer + 0.5f));
  return f;
}

void AirplaneBonusRotateEffect::Update() {
  AirplaneBonus* airplane = airplaneView.Get();
  if (!airplane) return;
  const Frame f =
      Step(airplane->transform()->position(), airplane->Height(), airplane->FlyProgress(), engine::Time::DeltaTime());
  ItemView* a = fakeAirplaneView.Get();
  ItemView* b = fakeSecondBonusView.Get();
  if (a) {
    a->transform()->SetPosition(f.airplane);
    SetZ(a, f.airplaneZ);
  }
  if (b) {
    b->transform()->SetPosition(f.partner);
    SetZ(b, f.partnerZ);
  }
  // Scale is left alone during the spread and on the frame that starts the circling.
  if (readyForRotate && !f.startedCircling) {
    for (ItemView* v : {a, b})
      if (v) v->transform()->localScale = {f.scale, f.scale, 1};
  }
  // Orders change only when they disagree with the heights; equal heights keep the current order.
  if (a && b) {
    // The higher one is drawn in front.
    if (f.airplaneZ > f.partnerZ && a->currentSpritesOrder < b->currentSpritesOrder) {
      a->SetSpritesOrder(20);
      b->SetSpritesOrder(0);
    } else if (f.airplaneZ < f.partnerZ && a->currentSpritesOrder > b->currentSpritesOrder) {
      a->SetSpritesOrder(0);
      b->SetSpritesOrder(20);
    }
  }
}

// The display pieces are objects of their own, so they have to be destroyed here or they would
// stay on the field.
void AirplaneBonusRotateEffect::OnDestroy() {
  for (ItemView* v : {fakeAirplaneView.Get(), fakeSecondBonusView.Get()})
    if (v) engine::Destroy(v->gameObject());
}
