/*
 * Flies a picture from the board to its goal and reports the landing. Launch builds the object,
 * attaches the picture, prepares a spline if the path needs one, and starts the flight at once or
 * after a delay. Update then advances the timer and sets position, rotation, height and scale from
 * curves until the time is up, when Land runs the callback and destroys the object.
 */
#include "level/MoveToGoalEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "field/GameParameters.h"
#include "match/views/ItemView.h"
#include "match/views/ShadowView.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(MoveToGoalEffect, "MoveToGoalEffect");

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void MoveToLayer(engine::GameObject& root) {
  for (engine::SpriteRenderer* r : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->sortingLayerName = MoveToGoalEffect::kLayer;
}
}  // namespace

engine::Vector3 MoveToGoalEffect::PlaidGoal(const ItemView& plaid) { return plaid.transform()->position(); }

MoveToGoalEffect::MoveToGoalEffect() {
  // Launch starts a delayed flight by this name through Invoke, so the two strings must match.
  RegisterMethod("Fly", [this] { Fly(); });
}

// Gives the spline's middle point: a fraction f along the way, pushed sideways by b. From (0,0) to
// (4,0) with f 0.25, b 1 and up set, the normal is (0,-1) and the result (1,-1); with backCurve it
// is (-1,-1), behind the start.
engine::Vector3 MoveToGoalEffect::BendPoint(engine::Vector3 start, engine::Vector3 goal, float b, float f, bool up,
                                            bool backCurve) {
  engine::Vector3 d{goal.x - start.x, goal.y - start.y, 0};
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // When start and goal coincide there is no direction, and the zero normal avoids a division by
  // zero.
  engine::Vector3 n = length > 0 ? engine::Vector3{d.y / length, -d.x / length, 0} : engine::Vector3{0, 0, 0};
  engine::Vector3 middle = backCurve ? start - d * f : start + d * f;
  middle = up ? middle + n * b : middle - n * b;
  middle.z = start.z;
  return middle;
}

// With positive offsets the bend lies near the goal, on the side the flight comes from. Start
// (0,5), goal (3,1) and offsets 1 and 2 give (2,3).
engine::Vector3 MoveToGoalEffect::PlaidBendPoint(engine::Vector3 start, engine::Vector3 goal) {
  const GameParameters& p = GameParameters::Instance();
  float s = start.x > goal.x ? 1.0f : -1.0f;
  float u = goal.y < start.y ? 1.0f : -1.0f;
  return {goal.x + s * p.plaidGoalXOffset, goal.y + u * p.plaidGoalYOffset, goal.z};
}

MoveToGoalEffect* MoveToGoalEffect::Launch(const GoalFlight& flight, std::function<void()> landed) {
  engine::GameObject* go = engine::GameObject::Create("MoveToGoalEffect");
  go->transform()->SetPosition(flight.start);
  MoveToGoalEffect* e = go->AddComponent<MoveToGoalEffect>();
  e->flight = flight;
  e->landed = std::move(landed);

  engine::GameObject* picture = nullptr;
  if (!flight.pictureTemplate.empty()) {
    picture = engine::Instantiate(flight.pictureTemplate, go->transform());
  } else if (ShadowView* own = flight.picture) {
    // With copySprite the board's view stays where it is and a clone flies; otherwise the view's
    // own object is taken and reparented below.
    picture = flight.copySprite ? engine::Instantiate(own->gameObject(), go->transform()) : own->gameObject();
  }
  if (picture) {
    picture->transform()->SetParent(go->transform(), false);
    picture->transform()->localPosition = {0, 0, 0};
    MoveToLayer(*picture);
    e->view = picture->GetComponent<ShadowView>();
  }

  if (flight.path == GoalFlight::Path::Spline) {
    engine::Vector3 middle;
    if (flight.target) {
      middle = PlaidBendPoint(flight.start, flight.goal);
    } else {
      float b = flight.up ? engine::Random::EffectRange(1.5f, 2.0f) : engine::Random::EffectRange(0.5f, 1.0f);
      float f = engine::Random::EffectRange(0.05f, 0.3f);
      middle = BendPoint(flight.start, flight.goal, b, f, flight.up, flight.backCurve);
    }
    // The goal has to be the last point, because Update overwrites that one while following a
    // moving target.
    e->spline = engine::CatmullRomSpline({flight.start, middle, flight.goal});
  }
  // Until Fly runs, Update returns early and the picture waits at the start.
  if (flight.flyDelay > 0) e->Invoke("Fly", flight.flyDelay);
  else e->Fly();
  return e;
}

void MoveToGoalEffect::Fly() { flying = true; }

engine::Vector3 MoveToGoalEffect::PositionAt(float t) const {
  const GameConfiguration& c = *GameConfiguration::Get();
  // The clamp keeps a curve that overshoots 0 to 1 from carrying the picture beyond the ends of
  // the path.
  if (flight.path == GoalFlight::Path::Spline) return spline.Point(Clamp01(c.flyToGoalAnimationCurve.Evaluate(t)));
  float p = Clamp01(c.flyToGoalAnimationCurve.Evaluate(t));
  engine::Vector3 d = flight.goal - flight.start;
  return flight.start + d * p +
         engine::Vector3{c.flyToGoalOffsetXCurve.Evaluate(t), c.flyToGoalOffsetYCurve.Evaluate(t), 0};
}

void MoveToGoalEffect::Update() {
  if (!flying) return;
  timer += engine::Time::DeltaTime();
  // A zero or negative flight time would break the division; the tiny value makes the flight land
  // on the first update in which time has passed.
  float time = flight.flyToGoalTime > 0 ? flight.flyToGoalTime : 1e-6f;
  float t = timer / time;
  if (flight.path == GoalFlight::Path::Spline && flight.target) {
    // The end follows the plaid's badge.
    if (!spline.points.empty()) spline.points.back() = goalOf(*flight.target);
  }
  const GameConfiguration& c = *GameConfiguration::Get();
  // Position uses t capped at 1, so a long last frame still ends at the goal. The curves below get
  // the uncapped t.
  transform()->SetPosition(PositionAt(std::min(t, 1.0f)));
  transform()->SetLocalEulerAngles({0, 0, -c.flyToGoalAnimationRotationCurve.Evaluate(t)});
  if (ShadowView* v = view.Get()) {
    if (flight.heightCurve) v->SetZ(flight.heightCurve->Evaluate(t));
    if (flight.target && flight.scaleCurve) {
      // Blends from full size to the goal scale: with a goal scale of 0.5 and a curve value of
      // 0.4, the result is 1 - 0.5 * 0.4 = 0.8.
      float scale =
          1 + (GameParameters::Instance().chipFlyToPlaidGoalScale - 1) * Clamp01(flight.scaleCurve->Evaluate(t));
      transform()->localScale = {scale, scale, 1};
    }
  }
  if (t >= 1) Land();
}

void MoveToGoalEffect::Land() {
  flying = false;
  // The callback is moved to a local first, because it may destroy this object and with it the
  // member it would be running from.
  auto done = std::move(landed);
  landed = nullptr;
  // The Ref tells after the callback whether this effect still exists, so it is not destroyed
  // twice.
  engine::Ref<MoveToGoalEffect> self(this);
  if (done) done();  // sees the flight at its goal; may destroy it
  if (MoveToGoalEffect* e = self.Get()) engine::Destroy(e->gameObject());
}
